// The story's interface language file on arbitrary text. First byte: bit 0
// reads it as the Arabic file (shaped, right to left), else as the Russian
// one. The rest: the file, read by LanguageFile and then applied by the
// language manager; every interface text is then the file's, at its
// position, or the one it had before.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_check.h"
#include "locale_sound/language_file.h"
#include "locale_sound/language_manager.h"
#include "platform/core/log.h"
#include "platform/io/resources.h"
#include "platform/io/arabic_shaper.h"

using namespace platform;
using namespace TemplateStory;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const fs::path& root = FuzzTempRoot("story_language");
  fs::create_directories(root / fs::path(LanguageFile::PathOf("_ru")).parent_path());
  Resources::SetRoot(root);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool arabic = data[0] & 1;
  const std::string code = arabic ? "_ar" : "_ru";
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const fs::path file = FuzzTempRoot("") / (LanguageFile::PathOf(code) + ".xml");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

  const LanguageFile::Result result = LanguageFile::Read(code);
  FUZZ_CHECK(result.status != LanguageFile::Status::Missing, "a file that is there is read");
  if (result.status == LanguageFile::Status::Malformed) {
    FuzzNote(result.detail);
    FUZZ_CHECK(result.texts.empty(), "a malformed file gives no texts");
    FUZZ_CHECK(result.detail.starts_with(LanguageFile::PathOf(code)), "a malformed file's fault names it");
  } else {
    FUZZ_CHECK(result.detail.empty(), "a file that reads has no fault");
  }

  LogCapture quiet;
  LanguageManager::ResetToDefaults();
  const LanguageTexts before = LanguageManager::texts;
  LanguageManager::chosenLanguage = code;
  LanguageManager::RefreshTexts();
  const auto sameOrFile = [&](const std::string LanguageTexts::*word, int position) {
    const std::string& shown = LanguageManager::texts.*word;
    if (shown == before.*word) return true;
    if (position >= static_cast<int>(result.texts.size())) return false;
    const std::string& own = result.texts[static_cast<size_t>(position)];
    return shown == (arabic ? ArabicShaper::Shape(own) : own);
  };
  FUZZ_CHECK(sameOrFile(&LanguageTexts::soundOn, 0), "the first text is the file's first or stays");
  FUZZ_CHECK(sameOrFile(&LanguageTexts::chooseLanguage, 7), "text 7 is the file's or stays");
  FUZZ_CHECK(sameOrFile(&LanguageTexts::skinTones, 25), "the last text is the file's last or stays");
  FUZZ_CHECK(LanguageManager::texts.noVideoAvailable == before.noVideoAvailable, "a text not in the file stays");
  LanguageManager::ResetToDefaults();
  fs::remove(file);
  return 0;
}
