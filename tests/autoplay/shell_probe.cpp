/*
 * Replays a test's prepared play events when a screen starts and records what that screen's
 * controls do. Both lists live for the whole process, so a test fills one before loading, reads
 * the other after the run and clears them itself. Markup creates the type and binds its methods by
 * the names registered at the end.
 */
#include "shell_probe.h"

#include "platform/core/registry.h"

namespace autoplaytest {

std::vector<platform::PlayEvent>& ShellProbe::Tells() {
  static std::vector<platform::PlayEvent> tells;
  return tells;
}

std::vector<std::string>& ShellProbe::Did() {
  static std::vector<std::string> did;
  return did;
}

void ShellProbe::Start() {
  // Read once at the start: events added later are not told on this screen.
  for (const platform::PlayEvent& e : Tells()) {
    // Emit takes its fields as a list; the test's come one by one.
    if (e.fields.size() == 2)
      platform::PlayEvents::Emit(e.kind, {e.fields[0], e.fields[1]});
    else if (e.fields.size() == 3)
      platform::PlayEvents::Emit(e.kind, {e.fields[0], e.fields[1], e.fields[2]});
  }
}

void ShellProbe::Press(const std::string& name) {
  Did().push_back(name);
  platform::PlayEvents::Emit("pressed", {{"button", name}});
}

void ShellProbe::Typed(const std::string& text) { Did().push_back("typed:" + text); }

void ShellProbe::Named(const std::string& text) { Did().push_back("named:" + text); }

namespace {
const bool registered = platform::RegisterType<ShellProbe>("AutoplayTest.ShellProbe", [](auto& t) {
  t.template Method<void, const std::string&>("Press", &ShellProbe::Press);
  t.template Method<void, const std::string&>("Typed", &ShellProbe::Typed);
  t.template Method<void, const std::string&>("Named", &ShellProbe::Named);
});
}  // namespace

}  // namespace autoplaytest
