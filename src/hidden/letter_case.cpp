#include "hidden/letter_case.h"

#include "platform/io/utf8.h"

namespace Hidden {

namespace {

char32_t Decode(std::string_view s) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  switch (s.size()) {
    case 1: return b(0);
    case 2: return ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
    case 3: return ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
    default: return ((b(0) & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) | (b(3) & 0x3Fu);
  }
}

std::string Encode(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

char32_t Upper(char32_t c, std::string_view language) {
  if (c == U'i' && (language == "_tr" || language == "_az")) return U'\u0130';
  if (c >= U'a' && c <= U'z') return c - 32;
  if (c == U'\u00FF') return U'\u0178';
  // Latin-1: à..þ except the division sign.
  if (c >= U'\u00E0' && c <= U'\u00FE' && c != U'\u00F7') return c - 32;
  // Latin Extended-A: pairs, the capital first, apart from the two runs
  // that start on an odd code point and the few letters without a pair.
  if (c >= U'\u0100' && c <= U'\u017F') {
    if (c == U'\u0131') return U'I';  // dotless i
    if (c == U'\u0138' || c == U'\u0149' || c == U'\u017F') return c;
    const bool oddRun = (c >= U'\u0139' && c <= U'\u0148') || (c >= U'\u0179' && c <= U'\u017E');
    if (oddRun) return (c % 2 == 0) ? c - 1 : c;
    return (c % 2 == 1) ? c - 1 : c;
  }
  // Greek.
  if (c >= U'\u03B1' && c <= U'\u03C9' && c != U'\u03C2') return c - 32;
  if (c == U'\u03C2') return U'\u03A3';  // final sigma
  if (c == U'\u03AC') return U'\u0386';
  if (c >= U'\u03AD' && c <= U'\u03AF') return c - 37;
  if (c == U'\u03CC') return U'\u038C';
  if (c == U'\u03CD' || c == U'\u03CE') return c - 63;
  // Cyrillic: а..я, then ѐ..џ (the Serbian and Ukrainian letters).
  if (c >= U'\u0430' && c <= U'\u044F') return c - 32;
  if (c >= U'\u0450' && c <= U'\u045F') return c - 80;
  // Extended Cyrillic pairs (ґ, ғ, қ ...), the capital on the even code point.
  const bool cyrillicPair = (c >= U'\u0490' && c <= U'\u04BF') || (c >= U'\u04D0' && c <= U'\u04FF');
  if (cyrillicPair && c % 2 == 1) return c - 1;
  return c;
}

}  // namespace

std::vector<std::string> SplitCodePoints(std::string_view text) {
  std::vector<std::string> out;
  for (size_t at = 0; at < text.size();) {
    size_t length = platform::Utf8SequenceLength(text, at);
    if (length == 0) length = 1;
    out.emplace_back(text.substr(at, length));
    at += length;
  }
  return out;
}

std::string UpperCaseLetter(std::string_view letter, std::string_view language) {
  if (letter.empty() || platform::Utf8SequenceLength(letter, 0) != letter.size()) return std::string(letter);
  return Encode(Upper(Decode(letter), language));
}

}  // namespace Hidden
