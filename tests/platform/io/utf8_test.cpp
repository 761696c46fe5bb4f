// UTF-8 checks of outside text, and fault lines that are safe to print.
#include <gtest/gtest.h>

#include "platform/io/utf8.h"
#include "platform/io/xml.h"

namespace platform {
namespace {

// The expected value is the byte offset where the bad sequence starts, not where it breaks:
// "ab\xe2\x82" gives 2, the position of the lead byte.
TEST(Utf8Test, OnlyWellFormedSequencesPass) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<size_t> firstBad;
  };
  // The limits are tested from both sides: F4 8F BF BF is U+10FFFF and passes, while F4 90 80 80
  // would be U+110000 and fails.
  const Case cases[] = {
      {"ascii", "plain", std::nullopt},
      {"two, three and four bytes", "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\x8a", std::nullopt},
      {"last code point", "\xf4\x8f\xbf\xbf", std::nullopt},
      {"Latin-1 byte", "caf\xe9", 3},
      {"lone continuation", "a\x80", 1},
      {"overlong slash", "\xc0\xaf", 0},
      {"overlong three bytes", "\xe0\x80\xaf", 0},
      {"surrogate", "x\xed\xa0\x80", 1},
      {"past U+10FFFF", "\xf4\x90\x80\x80", 0},
      {"cut short at the end", "ab\xe2\x82", 2},
      {"lead byte F8", "\xf8\x88\x80\x80\x80", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(FindInvalidUtf8(c.text), c.firstBad) << c.name;
}

TEST(Utf8Test, ControlCharactersAreFoundAndEscaped) {
  struct Case {
    std::string text;
    bool lineBreaks;
    std::optional<char32_t> control;
    std::string escaped;
  };
  // The csi literal is split because a hex escape takes every hex digit that follows, so \x9b2
  // would be read as one value. The flag lets tab, line feed and carriage return pass the search,
  // but escaping replaces them regardless.
  const Case cases[] = {
      {"Caf\xc3\xa9 \xd8\xa3", false, std::nullopt, "Caf\xc3\xa9 \xd8\xa3"},
      {"a\tb\nc\r", true, std::nullopt, "a\\x09b\\x0ac\\x0d"},
      {"a\tb", false, U'\t', "a\\x09b"},
      {"\x1b]0;title\x07", true, U'\x1b', "\\x1b]0;title\\x07"},
      {"del\x7f", false, U'\x7f', "del\\x7f"},
      {"csi \xc2\x9b"
       "2J",
       true, U'\x9b', "csi \\u009b2J"},
      {"bad \xff byte", false, std::nullopt, "bad \\xff byte"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindControlCharacter(c.text, c.lineBreaks), c.control) << c.escaped;
    EXPECT_EQ(EscapeControlCharacters(c.text), c.escaped);
  }
  EXPECT_EQ(CodePointName(U'\x1b'), "U+001B");
}

// File name, message and attribute each carry a control character, so escaping only the message
// would not be enough.
TEST(Utf8Test, FaultLinesQuoteOutsideTextEscaped) {
  ContentError fault;
  fault.file = "Story\x1b[2J.xml";
  fault.line = 3;
  fault.elementPath = "book/actor";
  fault.attribute = "tex\x07";
  fault.message = "texture \"\x1b]0;pwned\x07\" is not a plain resource name";
  EXPECT_EQ(fault.ToString(),
            "Story\\x1b[2J.xml:3: texture \"\\x1b]0;pwned\\x07\" is not a plain resource name "
            "(at book/actor, attribute \"tex\\x07\")");
}

}  // namespace
}  // namespace platform
