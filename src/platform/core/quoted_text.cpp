#include "platform/core/quoted_text.h"

#include <array>

namespace platform {

std::string QuotedText(const std::string& text) {
  std::string out;
  AppendQuotedText(out, text);
  return out;
}

void AppendQuotedText(std::string& out, std::string_view text) {
  out += '"';
  // Runs without anything to escape are copied whole.
  static constexpr auto kEscaped = [] {
    std::array<bool, 256> escaped{};
    for (unsigned char c : {'\n', '\r', '"', '\\'}) escaped[c] = true;
    return escaped;
  }();
  size_t plain = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (!kEscaped[static_cast<unsigned char>(c)]) continue;
    out.append(text, plain, at - plain);
    out += '\\';
    out += c == '\n' ? 'n' : c == '\r' ? 'r' : c;
    plain = at + 1;
  }
  out.append(text, plain);
  out += '"';
}

}  // namespace platform
