#include "platform/io/arabic_shaper.h"

#include <vector>

#include <fribidi.h>

namespace platform {

namespace {

using Chars = std::vector<FriBidiChar>;

// Strict UTF-8 decoding; a bad sequence becomes U+FFFD.
Chars Decode(std::string_view text) {
  Chars out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    FriBidiChar cp = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = length > 0 && i + length <= text.size();
    for (int k = 1; ok && k < length; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are invalid too.
    static const FriBidiChar kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMinimum[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)) ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(length);
  }
  return out;
}

void Encode(FriBidiChar cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Vowel signs and Quranic marks. Maddah and hamza above/below (U+0653..U+0655)
// stay: in decomposed text they are part of the letter.
bool IsDiacritic(FriBidiChar c) {
  return (c >= 0x064B && c <= 0x0652) || (c >= 0x0656 && c <= 0x065F) || c == 0x0670 ||
         (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 ||
         (c >= 0x06EA && c <= 0x06ED);
}

// Characters that only steer joining or direction; once the text is shaped
// and ordered, a plain drawer would show them as boxes. U+FEFF is also what
// the shaper leaves where a lam-alef ligature swallowed the alef.
bool IsControl(FriBidiChar c) {
  return c == 0xFEFF || c == 0x200C || c == 0x200D || c == 0x200E || c == 0x200F || c == 0x061C ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

void ShapeLine(std::string_view line, const ArabicShaperOptions& options, std::string& out) {
  Chars chars;
  for (FriBidiChar c : Decode(line)) {
    if (!options.keepDiacritics && IsDiacritic(c)) continue;
    if (options.hinduDigits && c >= '0' && c <= '9') c = 0x0660 + (c - '0');
    chars.push_back(c);
  }
  if (chars.empty()) return;
  const auto length = static_cast<FriBidiStrIndex>(chars.size());

  std::vector<FriBidiCharType> types(chars.size());
  std::vector<FriBidiBracketType> brackets(chars.size());
  std::vector<FriBidiLevel> levels(chars.size());
  std::vector<FriBidiArabicProp> joining(chars.size());
  fribidi_get_bidi_types(chars.data(), length, types.data());
  fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_RTL;
  bool ordered =
      fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) != 0;

  if (ordered) {
    fribidi_get_joining_types(chars.data(), length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    // Mirroring too: a bracket inside right-to-left text must face the other way when drawn left to right.
    fribidi_shape(FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_ARAB_LIGA,
                  levels.data(), length, joining.data(), chars.data());
    // Marks are kept after their letter so a left-to-right drawer stacks them on it.
    ordered = fribidi_reorder_line(FRIBIDI_FLAG_REORDER_NSM, types.data(), length, 0, direction, levels.data(),
                                   chars.data(), nullptr) != 0;
  }
  // On a FriBidi failure (out of memory) the text is shown as it came.
  for (FriBidiChar c : chars)
    if (!ordered || !IsControl(c)) Encode(c, out);
}

}  // namespace

std::string ArabicShaper::Shape(std::string_view utf8, ArabicShaperOptions options) {
  std::string out;
  out.reserve(utf8.size() * 3 / 2);
  size_t start = 0;
  while (true) {
    size_t newline = utf8.find('\n', start);
    std::string_view line = utf8.substr(start, newline == std::string_view::npos ? newline : newline - start);
    bool carriageReturn = !line.empty() && line.back() == '\r';
    if (carriageReturn) line.remove_suffix(1);
    ShapeLine(line, options, out);
    if (carriageReturn) out += '\r';
    if (newline == std::string_view::npos) break;
    out += '\n';
    start = newline + 1;
  }
  return out;
}

}  // namespace platform
