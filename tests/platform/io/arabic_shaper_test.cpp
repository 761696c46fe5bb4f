#include "platform/io/arabic_shaper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace platform {
namespace {

// Code points to UTF-8, so expectations can be written as Unicode values.
std::string U(std::initializer_list<char32_t> cps) {
  std::string out;
  for (char32_t c : cps) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// "salaam" written logically: seen, lam, alef, meem.
const std::string kSalaam = U({0x0633, 0x0644, 0x0627, 0x0645});
// Its shaped visual form: meem isolated (the alef does not join forwards),
// lam-alef final ligature, seen initial.
const std::string kSalaamShaped = U({0xFEE1, 0xFEFC, 0xFEB3});

TEST(ArabicShaperTest, JoinsLettersAndOrdersThemForLeftToRightDrawing) {
  struct Case {
    const char* what;
    std::string input;
    ArabicShaperOptions options;
    std::string expected;
  };
  const Case cases[] = {
      {"salaam", kSalaam, {}, kSalaamShaped},
      {"lam-alef alone", U({0x0644, 0x0627}), {}, U({0xFEFB})},
      // gaf initial, reh final, beh initial (reh does not join forwards), heh final
      {"Persian gorbeh", U({0x06AF, 0x0631, 0x0628, 0x0647}), {}, U({0xFEEA, 0xFE91, 0xFEAE, 0xFB94})},
      // peh, tcheh, jeh, gaf, farsi yeh, keheh: init, medial, final | init, medial, final
      {"Persian letters", U({0x067E, 0x0686, 0x0698, 0x06AF, 0x06CC, 0x06A9}), {},
       U({0xFB8F, 0xFBFF, 0xFB94, 0xFB8B, 0xFB7D, 0xFB58})},
      // fatha on the seen: dropped by default; kept, it follows its letter
      {"diacritic dropped", U({0x0633, 0x064E, 0x0644, 0x0627, 0x0645}), {}, kSalaamShaped},
      {"diacritic kept", U({0x0633, 0x064E, 0x0644, 0x0627, 0x0645}), {true, false},
       U({0xFEE1, 0xFEFC, 0xFEB3, 0x064E})},
      {"western digits kept", kSalaam + " 123", {}, "123 " + kSalaamShaped},
      {"hindu digits", kSalaam + " 1230", {false, true}, U({0x0661, 0x0662, 0x0663, 0x0660}) + " " + kSalaamShaped},
      {"latin words keep their order", kSalaam + " abc def", {}, "abc def " + kSalaamShaped},
      {"latin inside arabic", kSalaam + " OK " + U({0x0644, 0x0627}), {}, U({0xFEFB}) + " OK " + kSalaamShaped},
      {"brackets face the right way", "(" + kSalaam + ")", {}, "(" + kSalaamShaped + ")"},
      {"each line on its own", kSalaam + "\n" + kSalaam + " abc\r\n", {},
       kSalaamShaped + "\nabc " + kSalaamShaped + "\r\n"},
      {"empty", "", {}, ""},
      {"invalid bytes", "\xFF", {}, U({0xFFFD})},
  };
  for (const Case& c : cases) EXPECT_EQ(ArabicShaper::Shape(c.input, c.options), c.expected) << c.what;
}

TEST(ArabicShaperTest, JoiningControlsDoNotReachTheDrawer) {
  // A zero-width non-joiner keeps beh and seen apart and then disappears.
  std::string text = U({0x0628, 0x200C, 0x0633});
  EXPECT_EQ(ArabicShaper::Shape(text), U({0xFEB1, 0xFE8F}));
}

}  // namespace
}  // namespace platform
