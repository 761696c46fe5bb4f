#pragma once
// Prepares Arabic and Persian text for a left-to-right text drawer: letters
// take their joined presentation forms (initial, medial, final, isolated,
// lam-alef ligatures) and the line is put in visual order.
#include <string>
#include <string_view>

namespace platform {

struct ArabicShaperOptions {
  bool keepDiacritics = false;   // harakat kept (true) or dropped (false)
  bool hinduDigits = false;      // Western digits turned into Arabic-Indic ones
};

class ArabicShaper {
 public:
  // UTF-8 in, UTF-8 out. Line breaks are kept; each line is ordered on its own.
  static std::string Shape(std::string_view utf8, ArabicShaperOptions options = {});
};

}  // namespace platform
