/*
 * Runs HiddenLanguageCheck over a small content tree written to a temporary folder, and once over
 * the demo's own content. The fixture gives its tests two level templates and a complete _usa; a
 * test then adds or spoils languages through Write and WriteLanguage, calls Run with a list of
 * language codes, and compares the report's faults and warnings as printed lines. The content root
 * is shared by the whole process, so it has to be set before Run. The messages carry line numbers,
 * so the layout of the written files is part of what is tested.
 */
#include "hidden_modes/hidden_language_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/process_state.h"
#include "platform/io/resources.h"

using namespace platform;
using Hidden::HiddenLanguageCheck;
using Hidden::HiddenLanguageReport;
namespace fs = std::filesystem;

namespace {

std::string TextList(int count, const std::string& prefix) {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < count; ++i) list.push_back(prefix + std::to_string(i));
  return nlohmann::json{{"xml", list}}.dump(1);
}

// Compared as printed lines, the errors are checked for file, line, message and order at once.
std::vector<std::string> Lines(const std::vector<ContentError>& errors) {
  std::vector<std::string> lines;
  for (const ContentError& error : errors) lines.push_back(error.ToString());
  return lines;
}

class HiddenLanguageCheckTest : public ::testing::Test {
 protected:
  HiddenLanguageCheckTest() {
    // The process id keeps test processes that run at the same time out of each other's folder.
    root = fs::temp_directory_path() / ("storyhunt_hidden_check_" + std::to_string(::getpid()));
    fs::remove_all(root);
    ResetProcessState();
    Resources::SetRoot(root);
    // Two templates; "lamp" is in both.
    Write("Hidden/Levels/Attic/objects.json",
          "{\n \"template\": \"Attic\",\n \"objects\": [\n  {\"id\": \"old_lamp\"},\n  {\"id\": \"cat\"}\n ],\n"
          " \"decoys\": [{\"id\": \"dust\"}]\n}\n");
    Write("Hidden/Levels/Cellar/objects.json", "{\"objects\": [{\"id\": \"old_lamp\"}, {\"id\": \"barrel\"}]}");
    WriteLanguage("_usa");
  }
  ~HiddenLanguageCheckTest() override {
    ResetProcessState();
    // The overload with an error code does not throw when the removal fails, which a destructor
    // must not do.
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  void Write(const std::string& path, const std::string& text) {
    // An ofstream creates no folders, so the parents have to exist first.
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path, std::ios::binary) << text;
  }
  void WriteLanguage(const std::string& code) {
    Write("Hidden/Languages/Interface/Interface" + code + ".json", TextList(117, code));
    Write("Hidden/Languages/Tutorials/Tutorials" + code + ".json", TextList(21, code));
    Write("Hidden/Languages/ReducedWords/Language" + code + ".xml",
          "<objectNames>\n <old_lamp>Lamp</old_lamp>\n <cat>Cat</cat>\n <barrel>Barrel</barrel>\n</objectNames>\n");
  }

  fs::path root;
};

// The decoy "dust" has no entry in the names files, so an empty report also shows that decoys need
// no name.
TEST_F(HiddenLanguageCheckTest, CompleteFilesPassForEveryLanguage) {
  WriteLanguage("_ko");
  const HiddenLanguageReport report = HiddenLanguageCheck::Run({"_usa", "_ko"});
  EXPECT_TRUE(report.faults.empty()) << testing::PrintToString(Lines(report.faults));
  EXPECT_TRUE(report.warnings.empty()) << testing::PrintToString(Lines(report.warnings));
  // The report lists the languages sorted, not in the order they were passed.
  EXPECT_EQ(report.languages, (std::vector<std::string>{"_ko", "_usa"}));
}

TEST_F(HiddenLanguageCheckTest, EachGapIsReportedAtItsFileAndLine) {
  WriteLanguage("_ru");
  nlohmann::json words = nlohmann::json::parse(TextList(117, "_ru"));
  // Emptied in place: the count stays 117 and the later entries keep their lines, so this is the
  // file's only fault.
  words["xml"][90] = "";
  Write("Hidden/Languages/Interface/Interface_ru.json", words.dump(1));
  Write("Hidden/Languages/Tutorials/Tutorials_ru.json", TextList(20, "_ru"));
  Write("Hidden/Languages/ReducedWords/Language_ru.xml",
        "<objectNames>\n <cat>Cat</cat>\n <cat>Kitty</cat>\n <barrel></barrel>\n</objectNames>\n");
  Write("Hidden/Languages/Interface/Interface_xx.json", TextList(117, "_xx"));
  // "_srb" is a story language without any file; "_ar" has only a broken one.
  Write("Hidden/Languages/Interface/Interface_ar.json", "{\"xml\": [\n\"a\",\n}");

  // "_ar" is not passed here; its file on disk is enough to have all three of its files checked.
  const HiddenLanguageReport report = HiddenLanguageCheck::Run({"_usa", "_ru", "_srb"});
  const std::string dir = "Hidden/Languages/";
  // Faults go by language, and within one by interface, tutorials and names. "old_lamp" is in both
  // templates but is reported once, with its place in Attic; having no entry of its own, it gets
  // the line of the root element.
  EXPECT_EQ(
      Lines(report.faults),
      (std::vector<std::string>{
          dir + "Interface/Interface_ar.json:3: parse error at line 3, column 1: syntax error while parsing value"
                " - unexpected '}'; expected '[', '{', or a literal",
          dir +
              "Tutorials/Tutorials_ar.json: missing: the hidden game's tutorial sentences are shown in English in _ar",
          dir + "ReducedWords/Language_ar.xml: missing: the hidden game's object names are shown in English in _ar",
          dir + "Interface/Interface_ru.json:93: the word ok (entry 90) is empty",
          dir + "Tutorials/Tutorials_ru.json:22: has 20 sentences of 21",
          dir + "ReducedWords/Language_ru.xml:1: no name for object \"old_lamp\" (Hidden/Levels/Attic/objects.json:4)",
          dir + "ReducedWords/Language_ru.xml:4: the name of object \"barrel\" is empty"
                " (Hidden/Levels/Cellar/objects.json:1)",
          dir + "Interface/Interface_srb.json: missing: the hidden game's words are shown in English in _srb",
          dir + "Tutorials/Tutorials_srb.json: missing: the hidden game's tutorial sentences are shown in English in "
                "_srb",
          dir + "ReducedWords/Language_srb.xml: missing: the hidden game's object names are shown in English in _srb",
      }));
  // Neither of these is a fault: the _xx file is complete but has an unknown code, and the second
  // "cat" is merely ignored.
  EXPECT_EQ(Lines(report.warnings),
            (std::vector<std::string>{
                dir + "Interface/Interface_xx.json: \"_xx\" is not a language code: the file is never read",
                dir + "ReducedWords/Language_ru.xml:3: a second name for \"cat\" (the first, line 2, counts)",
            }));
}

TEST_F(HiddenLanguageCheckTest, AShortInterfaceFileNamesTheFirstMissingWord) {
  Write("Hidden/Languages/Interface/Interface_usa.json", TextList(56, "_usa"));
  const HiddenLanguageReport report = HiddenLanguageCheck::Run({"_usa"});
  ASSERT_EQ(report.faults.size(), 1u);
  EXPECT_EQ(report.faults[0].ToString(),
            "Hidden/Languages/Interface/Interface_usa.json:58: has 56 entries of 116: "
            "the word rate (entry 56) and those after it are missing");
}

TEST(HiddenLanguageCheckDemoTest, TheDemoHasEveryWordNameAndSentenceInEachLanguage) {
  ResetProcessState();
  Resources::SetRoot(STORYHUNT_CONTENT_DIR);
  const HiddenLanguageReport report = HiddenLanguageCheck::Run({"_usa", "_srb", "_ru", "_ar", "_ko"});
  EXPECT_TRUE(report.faults.empty()) << testing::PrintToString(Lines(report.faults));
  EXPECT_TRUE(report.warnings.empty()) << testing::PrintToString(Lines(report.warnings));
  EXPECT_EQ(report.languages, (std::vector<std::string>{"_ar", "_ko", "_ru", "_srb", "_usa"}));
  ResetProcessState();
}

}  // namespace
