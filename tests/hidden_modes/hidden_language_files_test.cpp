/*
 * Feeds texts straight to the two parsers of HiddenLanguageFiles, ParseTextList for the JSON lists
 * and ParseReducedWords for the XML object names, without touching the disk. The path passed along
 * only labels the messages. Two outcomes are kept apart: a file that can be read keeps its
 * entries, with a line for each, even if some are faulty, while a broken one is Malformed and
 * gives a fault with its line.
 */
#include "hidden_modes/hidden_language_files.h"

#include <gtest/gtest.h>

#include <string>

using Hidden::HiddenLanguageFiles;
using Hidden::LanguageFileStatus;

namespace {

const std::string kFile = "Hidden/Languages/Interface/Interface_xx.json";

TEST(HiddenLanguageFilesTest, TextListEntriesKeepTheirOrderAndLines) {
  // Brackets, commas and an escaped quote inside texts do not move the lines;
  // a second "xml" member counts, as it does for the parser.
  const std::string text =
      "{\n"
      " \"fields\": [\"a\", \"b\"],\n"
      " \"xml\": [\"old\"],\n"
      " \"xml\": [\n"
      "  \"Pause, [or] \\\"stop\\\"\",\n"
      "  \"\",\n"
      "  7, \"after a number\",\n"
      "  {\"x\": [1, 2]},\n"
      "  \"last\"\n"
      " ]\n"
      "}\n";
  const auto file = HiddenLanguageFiles::ParseTextList(text, kFile);
  ASSERT_EQ(file.status, LanguageFileStatus::Read);
  ASSERT_EQ(file.entries.size(), 6u);
  // Entries that are no text keep their place with an empty text and isText false. Dropping the 7
  // would move "after a number" from position 3 to 2, and words are found by position.
  const struct {
    std::string text;
    int line;
    bool isText;
  } expected[] = {{"Pause, [or] \"stop\"", 5, true}, {"", 6, true},  {"", 7, false},
                  {"after a number", 7, true},       {"", 8, false}, {"last", 9, true}};
  for (size_t i = 0; i < file.entries.size(); ++i) {
    EXPECT_EQ(file.entries[i].text, expected[i].text) << i;
    EXPECT_EQ(file.entries[i].line, expected[i].line) << i;
    EXPECT_EQ(file.entries[i].isText, expected[i].isText) << i;
  }
  ASSERT_EQ(file.faults.size(), 2u);
  EXPECT_EQ(file.faults[0].ToString(), kFile + ":7: entry 2 is not a text");
  EXPECT_EQ(file.faults[1].ToString(), kFile + ":8: entry 4 is not a text");
}

TEST(HiddenLanguageFilesTest, BrokenTextListsAreRefusedWithTheirLine) {
  const struct {
    std::string text;
    int line;
    std::string message;
  } cases[] = {
      {"{\n \"xml\": [\n  \"a\"\n  \"b\"\n ]\n}", 4, "parse error"},
      {"{\"xml\": \"not a list\"}", 1, "has no \"xml\" array of texts"},
      {"[\"a\", \"b\"]", 1, "has no \"xml\" array of texts"},
      {"", 1, "parse error"},
  };
  for (const auto& c : cases) {
    const auto file = HiddenLanguageFiles::ParseTextList(c.text, kFile);
    EXPECT_EQ(file.status, LanguageFileStatus::Malformed) << c.text;
    EXPECT_TRUE(file.entries.empty()) << c.text;
    // An ASSERT, because the lines below index faults[0].
    ASSERT_EQ(file.faults.size(), 1u) << c.text;
    EXPECT_EQ(file.faults[0].file, kFile);
    EXPECT_EQ(file.faults[0].line, c.line) << c.text;
    EXPECT_NE(file.faults[0].message.find(c.message), std::string::npos) << file.faults[0].message;
  }
}

TEST(HiddenLanguageFilesTest, ReducedWordsKeepDocumentOrderAndReportDuplicates) {
  const std::string file = "Hidden/Languages/ReducedWords/Language_xx.xml";
  const auto words = HiddenLanguageFiles::ParseReducedWords(
      "<?xml version=\"1.0\"?>\n"
      "<objectNames>\n"
      "  <old_lamp>\n    Old <b>lamp</b>\n  </old_lamp>\n"
      "  <!-- a comment -->\n"
      "  <cat><![CDATA[Cat & co]]></cat>\n"
      "  <old_lamp>Second lamp</old_lamp>\n"
      "</objectNames>\n",
      file);
  // The repeated "old_lamp" stays among the entries and is also listed in duplicates; choosing the
  // first is left to the caller.
  ASSERT_EQ(words.status, LanguageFileStatus::Read);
  EXPECT_EQ(words.rootLine, 2);
  ASSERT_EQ(words.entries.size(), 3u);
  EXPECT_EQ(words.entries[0].key, "old_lamp");
  // Text inside nested tags is joined and the surrounding line breaks and spaces are trimmed. The
  // entry's line is that of its opening tag, 3, not that of the text, 4.
  EXPECT_EQ(words.entries[0].text, "Old lamp");
  EXPECT_EQ(words.entries[0].line, 3);
  EXPECT_EQ(words.entries[1].text, "Cat & co");
  EXPECT_EQ(words.entries[2].text, "Second lamp");
  ASSERT_EQ(words.duplicates.size(), 1u);
  EXPECT_EQ(words.duplicates[0].ToString(), file + ":8: a second name for \"old_lamp\" (the first, line 3, counts)");
}

TEST(HiddenLanguageFilesTest, BrokenReducedWordsAreRefusedWithTheirLine) {
  const std::string file = "Hidden/Languages/ReducedWords/Language_xx.xml";
  const auto words = HiddenLanguageFiles::ParseReducedWords("<objectNames>\n  <cat>Cat</dog>\n</objectNames>\n", file);
  EXPECT_EQ(words.status, LanguageFileStatus::Malformed);
  ASSERT_EQ(words.faults.size(), 1u);
  EXPECT_EQ(words.faults[0].file, file);
  EXPECT_EQ(words.faults[0].line, 2);
  // An empty file has no root element, so it counts as broken and not as a list without names.
  EXPECT_EQ(HiddenLanguageFiles::ParseReducedWords("", file).status, LanguageFileStatus::Malformed);
}

}  // namespace
