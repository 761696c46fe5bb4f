#include "platform/core/quoted_text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Escapes found wherever they fall in the text, in a run of eight bytes or
// at its edges, as the tools print them.
TEST(QuotedTextTest, EscapesQuotesBackslashesAndLineBreaksAnywhere) {
  struct Case {
    std::string text, quoted;
  };
  const Case cases[] = {
      {"", "\"\""},
      {"plain", "\"plain\""},
      {"a \"long\" line\nwith C:\\path\r", "\"a \\\"long\\\" line\\nwith C:\\\\path\\r\""},
      {"0123456789abcdef\"", "\"0123456789abcdef\\\"\""},
      {"\n0123456789abcdef", "\"\\n0123456789abcdef\""},
      {"01234567\\", "\"01234567\\\\\""},
      {"\"\"\"\"\"\"\"\"\"", "\"\\\"\\\"\\\"\\\"\\\"\\\"\\\"\\\"\\\"\""},
      {"tab\tand \xC3\xA9 stay", "\"tab\tand \xC3\xA9 stay\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QuotedText(c.text), c.quoted) << c.text;
    std::string out = "x ";
    AppendQuotedText(out, c.text);
    EXPECT_EQ(out, "x " + c.quoted);
  }
}

}  // namespace
}  // namespace platform
