#pragma once
// Missing content is reported once per run, then the story goes on quietly.
#include <string>

namespace TemplateStory {

class LogOnce {
 public:
  // Logs the text unless exactly this text was logged before.
  static void Warning(const std::string& text);
  static void Error(const std::string& text);
  // Everything may be reported again (part of the process-state reset).
  static void Forget();
};

}  // namespace TemplateStory
