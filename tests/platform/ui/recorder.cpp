/*
 * Holds the single log that every recorder writes to, and registers the type so screen XML can
 * bind listeners to it.
 */
#include "ui_fixture.h"

namespace uitest {

std::vector<std::string>& Recorder::Log() {
  static std::vector<std::string> log;
  return log;
}

namespace {
const bool registered = platform::RegisterType<Recorder>("UiTest.Recorder", [](platform::TypeBuilder<Recorder>& t) {
  t.Field("label", &Recorder::label);
  t.Method("Say", &Recorder::Say);
  t.Method("Page", &Recorder::Page);
});
}  // namespace

}  // namespace uitest
