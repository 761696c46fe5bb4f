// The Arabic shaper on arbitrary bytes: the first byte picks the options, the
// rest is the text. The result is well-formed UTF-8 with the same line breaks.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "platform/io/arabic_shaper.h"

using namespace platform;

namespace {

bool IsUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length: 0xD8 shifted right by 5 is 6, so two bytes. A stray
    // continuation byte such as 0xA9 matches no pattern and gives 0, which is refused.
    const int n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    // Keeps the lead byte's payload bits; each later byte adds six. 0xD8 0xA7 gives 0x18, then
    // 0x627.
    uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n; ++k) {
      const unsigned char next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (next & 0x3F);
    }
    // Smallest code point per sequence length, to refuse overlong forms: 0xC0 0x80 decodes to 0,
    // below 0x80.
    static const uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    i += n;
  }
  return true;
}

size_t Count(const std::string& s, char c) {
  size_t n = 0;
  for (char x : s) n += x == c;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  ArabicShaperOptions options;
  // Bits above the lowest two are ignored.
  options.keepDiacritics = data[0] & 1;
  options.hinduDigits = data[0] & 2;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string shaped = ArabicShaper::Shape(text, options);
  FUZZ_CHECK(IsUtf8(shaped), "the result is well-formed UTF-8");
  FUZZ_CHECK(Count(shaped, '\n') == Count(text, '\n'), "line breaks are kept");
  return 0;
}
