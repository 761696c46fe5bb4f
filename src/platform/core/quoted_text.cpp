#include "platform/core/quoted_text.h"

#include <cstdint>
#include <cstring>

namespace platform {

std::string QuotedText(const std::string& text) {
  std::string out;
  AppendQuotedText(out, text);
  return out;
}

namespace {

// True when one of the eight bytes of word is b.
bool HasByte(uint64_t word, unsigned char b) {
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  const uint64_t x = word ^ (kOnes * b);
  return ((x - kOnes) & ~x & kHighs) != 0;
}

}  // namespace

void AppendQuotedText(std::string& out, std::string_view text) {
  out += '"';
  // Runs without anything to escape are copied whole, looked through eight
  // bytes at a time.
  size_t plain = 0;
  for (size_t at = 0; at < text.size();) {
    if (text.size() - at >= 8) {
      uint64_t word;
      std::memcpy(&word, text.data() + at, 8);
      if (!HasByte(word, '\n') && !HasByte(word, '\r') && !HasByte(word, '"') && !HasByte(word, '\\')) {
        at += 8;
        continue;
      }
    }
    const char c = text[at];
    if (c == '\n' || c == '\r' || c == '"' || c == '\\') {
      out.append(text, plain, at - plain);
      out += '\\';
      out += c == '\n' ? 'n' : c == '\r' ? 'r' : c;
      plain = at + 1;
    }
    ++at;
  }
  out.append(text, plain);
  out += '"';
}

}  // namespace platform
