#pragma once
// UTF-8 checks for text that comes from outside: content files and the
// fault lines that quote them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Length of the well-formed UTF-8 sequence starting at text[at] (1 to 4), or
// 0 when the bytes there are not one (overlong forms, surrogates and values
// past U+10FFFF included). at must be inside text.
size_t Utf8SequenceLength(std::string_view text, size_t at);

// Offset of the first byte that does not start a well-formed sequence.
std::optional<size_t> FindInvalidUtf8(std::string_view text);

// C0 controls, DEL and C1 controls.
bool IsControlCharacter(char32_t c);

// The first control character of well-formed text, other than tab, line
// feed and carriage return when lineBreaks is set.
std::optional<char32_t> FindControlCharacter(std::string_view text, bool lineBreaks);

// The text with every control character and every byte that is not UTF-8
// written as an escape (\x1b, \u009b), safe to print on a terminal.
std::string EscapeControlCharacters(std::string_view text);

// "U+001B".
std::string CodePointName(char32_t c);

}  // namespace platform
