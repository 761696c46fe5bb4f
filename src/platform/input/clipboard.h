#pragma once
// The system clipboard: SDL's while SDL video runs (a window is open), and a
// copy in memory always, so headless runs and tests read back what was set.
#include <string>

namespace platform {

class Clipboard {
 public:
  // Puts the text on the clipboard. False when the system clipboard refused
  // it (the copy in memory is kept either way).
  static bool SetText(const std::string& text);
  // The text set last in this process (empty at start and after a reset).
  static const std::string& Text();
};

}  // namespace platform
