#pragma once
// A text on one line for the command-line tools' output: in double quotes,
// with quotes, backslashes and line breaks escaped.
#include <string>
#include <string_view>

namespace platform {

std::string QuotedText(const std::string& text);
// The same, added to the end of out.
void AppendQuotedText(std::string& out, std::string_view text);

}  // namespace platform
