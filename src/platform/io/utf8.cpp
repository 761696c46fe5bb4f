/*
 * Validates UTF-8 by strict decoding and writes control characters and malformed bytes as visible
 * escapes. Utf8SequenceLength decides what is well formed; the other functions step through text
 * by the length it returns and decode a sequence only once it is accepted. The two searches pass
 * over plain ASCII eight bytes at a time. Nothing is kept between calls.
 */
#include "platform/io/utf8.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

unsigned char Byte(std::string_view text, size_t at) { return static_cast<unsigned char>(text[at]); }

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The code point of a sequence that Utf8SequenceLength accepted.
char32_t Decode(std::string_view text, size_t at, size_t length) {
  const unsigned char lead = Byte(text, at);
  if (length == 1) return lead;
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
  // For E2 82 AC it leaves 2, and the loop makes 0x82, then 0x20AC.
  char32_t c = lead & (0xFF >> (length + 1));
  for (size_t i = 1; i < length; ++i) c = (c << 6) | (Byte(text, at + i) & 0x3F);
  return c;
}

// The length of the run of ASCII bytes from at, eight bytes at a time:
// content is mostly ASCII, and a byte at a time is most of a file's check.
size_t AsciiRun(std::string_view text, size_t at) {
  const size_t start = at;
  while (text.size() - at >= 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    if (word & 0x8080808080808080ull) break;
    at += 8;
  }
  while (at < text.size() && Byte(text, at) < 0x80) ++at;
  return at - start;
}

// True when the eight bytes hold one below 0x20 or a 0x7F (the ASCII controls).
bool HasAsciiControl(uint64_t word) {
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  // Subtracting 0x20 sets the top bit of a byte below 0x20, and ~word drops bytes that had it
  // already. A borrow can only start at such a byte, so it may mark a neighbour wrongly but never
  // changes the yes-or-no answer.
  const uint64_t below20 = (word - kOnes * 0x20) & ~word & kHighs;
  const uint64_t is7f = ((word ^ (kOnes * 0x7F)) - kOnes) & ~(word ^ (kOnes * 0x7F)) & kHighs;
  return (below20 | is7f) != 0;
}

std::string Hex(const char* format, unsigned value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

size_t Utf8SequenceLength(std::string_view text, size_t at) {
  const unsigned char lead = Byte(text, at);
  if (lead < 0x80) return 1;
  size_t length = 0;
  char32_t min = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    min = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if (!IsContinuation(Byte(text, at + i))) return 0;
  }
  const char32_t c = Decode(text, at, length);
  // The minimum refuses overlong forms: C0 80 decodes to 0, below 0x80. ED A0 80 gives the
  // surrogate 0xD800, and F4 90 80 80 gives 0x110000.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

std::optional<size_t> FindInvalidUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    at += AsciiRun(text, at);
    if (at == text.size()) break;
    const size_t length = Utf8SequenceLength(text, at);
    if (length == 0) return at;
    at += length;
  }
  return std::nullopt;
}

bool IsControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::optional<char32_t> FindControlCharacter(std::string_view text, bool lineBreaks) {
  for (size_t at = 0; at < text.size();) {
    // Eight plain ASCII bytes without a control among them at a time.
    if (text.size() - at >= 8) {
      uint64_t word;
      std::memcpy(&word, text.data() + at, 8);
      if ((word & 0x8080808080808080ull) == 0 && !HasAsciiControl(word)) {
        at += 8;
        continue;
      }
    }
    if (const unsigned char b = Byte(text, at); b < 0x80) {
      ++at;
      if (lineBreaks && (b == '\t' || b == '\n' || b == '\r')) continue;
      if (IsControlCharacter(b)) return b;
      continue;
    }
    const size_t length = Utf8SequenceLength(text, at);
    // A malformed byte is stepped over, not reported, so the search still advances on text that is
    // not valid UTF-8.
    if (length == 0) {
      ++at;
      continue;
    }
    const char32_t c = Decode(text, at, length);
    at += length;
    if (lineBreaks && (c == '\t' || c == '\n' || c == '\r')) continue;
    if (IsControlCharacter(c)) return c;
  }
  return std::nullopt;
}

std::string EscapeControlCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const size_t length = Utf8SequenceLength(text, at);
    if (length == 0) {
      out += Hex("\\x%02x", Byte(text, at));
      ++at;
      continue;
    }
    const char32_t c = Decode(text, at, length);
    if (c < 0x80 && IsControlCharacter(c)) {
      out += Hex("\\x%02x", static_cast<unsigned>(c));
    } else if (IsControlCharacter(c)) {
      out += Hex("\\u%04x", static_cast<unsigned>(c));
    } else {
      out.append(text.substr(at, length));
    }
    at += length;
  }
  return out;
}

std::string CodePointName(char32_t c) { return Hex("U+%04X", static_cast<unsigned>(c)); }

}  // namespace platform
