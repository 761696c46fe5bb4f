#pragma once
// A text on one line for the command-line tools' output: in double quotes,
// with quotes, backslashes and line breaks escaped.
#include <string>

namespace platform {

std::string QuotedText(const std::string& text);

}  // namespace platform
