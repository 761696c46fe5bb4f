/*
 * Holds a single process-wide listener and calls it synchronously with each emitted event; without
 * one, the event is dropped.
 */
#include "platform/core/play_events.h"

namespace platform {

namespace {
PlayEvents::Listener& CurrentListener() {
  static PlayEvents::Listener listener;
  return listener;
}
}  // namespace

const std::string& PlayEvent::Field(const std::string& name) const {
  // Static because the result is a reference and must outlive the call. If a name occurs twice,
  // the first value is returned.
  static const std::string kEmpty;
  for (const auto& [key, value] : fields)
    if (key == name) return value;
  return kEmpty;
}

void PlayEvents::SetListener(Listener listener) { CurrentListener() = std::move(listener); }

bool PlayEvents::Listening() { return static_cast<bool>(CurrentListener()); }

void PlayEvents::Emit(std::string kind, std::initializer_list<std::pair<std::string, std::string>> fields) {
  Listener& listener = CurrentListener();
  if (!listener) return;
  PlayEvent event{std::move(kind), {fields.begin(), fields.end()}};
  listener(event);
}

}  // namespace platform
