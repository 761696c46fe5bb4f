/*
 * Filters log messages through one set of exact texts, shared by warnings and errors, so a text
 * logged as one is not logged again as the other.
 */
#include "player/log_once.h"

#include <set>

#include "platform/core/log.h"
#include "platform/core/process_state.h"

namespace TemplateStory {

namespace {
// A function-local static is built on first use, so the order in which files are initialised does
// not matter.
std::set<std::string>& Reported() {
  static std::set<std::string> reported;
  return reported;
}
const bool reset = platform::AddProcessReset(&LogOnce::Forget);
}  // namespace

void LogOnce::Warning(const std::string& text) {
  if (Reported().insert(text).second) platform::Log::Warning(text);
}

void LogOnce::Error(const std::string& text) {
  if (Reported().insert(text).second) platform::Log::Error(text);
}

void LogOnce::Forget() { Reported().clear(); }

}  // namespace TemplateStory
