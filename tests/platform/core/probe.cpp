/*
 * Holds the call list shared by all probes and registers Probe's fields and methods under the
 * names that tests use to set, call and bind them.
 */
#include "probe.h"

namespace probe {

std::vector<std::string>& Calls() {
  // Created on the first call, so it is ready whenever a probe first records something.
  static std::vector<std::string> calls;
  return calls;
}

namespace {
const bool registered = platform::RegisterType<Probe>("Test.Probe", [](platform::TypeBuilder<Probe>& t) {
  t.Field("label", &Probe::label);
  t.Field("count", &Probe::count);
  t.Field("speed", &Probe::speed);
  t.Field("target", &Probe::target);
  t.Field("partner", &Probe::partner);
  t.Field("items", &Probe::items);
  t.Field("onFire", &Probe::onFire);
  t.Method("Bump", &Probe::Bump);
  t.Method("Add", &Probe::Add);
  t.Method("Say", &Probe::Say);
  t.Method("Aim", &Probe::Aim);
});
}  // namespace

}  // namespace probe
