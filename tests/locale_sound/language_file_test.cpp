#include "locale_sound/language_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "locale_sound/language_manager.h"
#include "platform/io/resources.h"
#include "story/global_variables.h"
#include "story/language_codes.h"

using TemplateStory::LanguageFile;
using TemplateStory::LanguageManager;
namespace fs = std::filesystem;

// Every language file the demo ships is read whole: a known code, well-formed
// XML and a text at every position, the ones a file may leave out too.
TEST(ShippedLanguageFiles, HaveATextAtEveryPosition) {
  platform::Resources::SetRoot(STORYHUNT_CONTENT_DIR);
  TemplateStory::GlobalVariables::ResetToDefaults();
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(STORYHUNT_CONTENT_DIR) / "TemplateStory/XML/Language")) {
    const std::string stem = entry.path().stem().string();
    ASSERT_EQ(stem.rfind("Language", 0), 0u) << entry.path();
    const std::string code = stem.substr(8);
    ASSERT_TRUE(TemplateStory::LanguageCodes::IsKnown(code)) << entry.path();
    const LanguageFile::Result file = LanguageFile::Read(code);
    ASSERT_EQ(file.status, LanguageFile::Status::Read) << file.detail;
    EXPECT_GE(file.texts.size(), static_cast<size_t>(LanguageManager::kAllTextCount)) << code;
    for (size_t i = 0; i < file.texts.size(); ++i) EXPECT_FALSE(file.texts[i].empty()) << code << " position " << i;
    ++files;
  }
  EXPECT_GT(files, 0) << "the demo has language files";
}
