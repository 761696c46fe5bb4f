#pragma once
// Upper case of single letters, for the languages the hidden game is
// written in: Latin (with the Latin-1 and Extended-A letters), Greek and
// Cyrillic. Scripts without case (Arabic, Korean, Chinese ...) are left as
// they are. Turkish and Azeri dotted i becomes a dotted capital I.
#include <string>
#include <string_view>
#include <vector>

namespace Hidden {

// The code points of UTF-8 text, each as its own string; a byte that does
// not start a well-formed sequence is kept as a one-byte string.
std::vector<std::string> SplitCodePoints(std::string_view text);

// One code point (UTF-8) in upper case under the rules of `language` (a
// language suffix such as "_tr"); anything else is returned unchanged.
std::string UpperCaseLetter(std::string_view letter, std::string_view language);

}  // namespace Hidden
