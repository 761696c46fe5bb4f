/*
 * Puts one shared flag between the game and the engine's raw input. The key, button and touch
 * queries ask Open() first and reach RawInput only when it says yes, while mousePosition goes
 * straight through. CloseGate and OpenGate flip the flag and switch the engine's event system with
 * it. They do not count: two closes are undone by a single open.
 */
#include "bridge/input.h"

#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/ui/event_system.h"

using platform::RawInput;

namespace {

struct Gate {
  bool overRideNeeded = false;
  platform::Ref<platform::EventSystem> last;
};

// A function-local static is built on first use, so the gate is ready whichever code asks first.
Gate& State() {
  static Gate gate;
  return gate;
}

bool Open() { return !State().overRideNeeded; }

}  // namespace

bool Input::GetKey(platform::Key key) { return Open() && RawInput::GetKey(key); }
bool Input::GetKeyDown(platform::Key key) { return Open() && RawInput::GetKeyDown(key); }
bool Input::GetKeyUp(platform::Key key) { return Open() && RawInput::GetKeyUp(key); }
bool Input::GetMouseButton(int button) { return Open() && RawInput::GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return Open() && RawInput::GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return Open() && RawInput::GetMouseButtonUp(button); }

platform::Touch Input::GetTouch(int index) {
  const auto& list = touches();
  if (index >= 0 && index < static_cast<int>(list.size())) return list[static_cast<size_t>(index)];
  platform::Touch none;
  none.fingerId = -1;
  none.phase = platform::TouchPhase::Canceled;
  return none;
}

int Input::touchCount() { return static_cast<int>(touches().size()); }

// GetTouch and touchCount both go through here, so this one check gates them too.
const std::vector<platform::Touch>& Input::touches() {
  static const std::vector<platform::Touch> none;
  return Open() ? RawInput::touches() : none;
}

platform::Vec2 Input::mousePosition() { return RawInput::mousePosition(); }

bool Input::overRideNeeded() { return State().overRideNeeded; }

void Input::CloseGate() {
  Gate& g = State();
  // A second close must not replace the event system remembered by the first.
  if (g.overRideNeeded) return;
  g.overRideNeeded = true;
  g.last = platform::EventSystem::current();
  if (g.last) g.last->SetEnabled(false);
}

void Input::OpenGate() {
  Gate& g = State();
  if (!g.overRideNeeded) return;
  g.overRideNeeded = false;
  if (platform::EventSystem* es = g.last.get()) es->SetEnabled(true);
  g.last = nullptr;
}

void Input::Reset() { State() = Gate{}; }
