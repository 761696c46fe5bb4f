/*
 * Drives UI screens in tests by posting finger changes and stepping the runtime after each, then
 * reading back what the listeners wrote. A test loads its XML first, then finds nodes by path and
 * sends input. All recorders share one static log, cleared for each test, so entries stand in call
 * order whichever recorder wrote them.
 */
#pragma once
// A runtime with raw input stepped each frame, screens from inline XML, and
// a recorder component the screens bind listeners to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/node.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/input/raw_input.h"
#include "platform/io/screen_loader.h"
#include "platform/ui/pointer_events.h"

namespace uitest {

// Records what listeners and pointer events reach it: "<label>:<what>".
class Recorder : public platform::Behaviour,
                 public platform::IPointerDownHandler,
                 public platform::IPointerUpHandler,
                 public platform::IPointerClickHandler {
 public:
  std::string label = "r";
  static std::vector<std::string>& Log();
  void Say(const std::string& what) { Log().push_back(label + ":" + what); }
  // With the default label, Page(2) logs "r:page 2".
  void Page(int page) { Log().push_back(label + ":page " + std::to_string(page)); }
  void OnPointerDown(const platform::PointerEventData&) override { Say("down"); }
  void OnPointerUp(const platform::PointerEventData&) override { Say("up"); }
  void OnPointerClick(const platform::PointerEventData&) override { Say("click"); }
};

class UiTest : public ::testing::Test {
 protected:
  // The callback returns nothing for any request, so the loader gets no outside text through it.
  UiTest() : loader([](std::string_view) -> std::optional<std::string> { return std::nullopt; }) {
    platform::ResetProcessState();
    runtime.AddSystem(platform::FramePhase::RawInput, [] { platform::RawInput::BeginFrame(); });
    Recorder::Log().clear();
  }
  // The body runs before the runtime and loader members are destroyed.
  ~UiTest() override { platform::ResetProcessState(); }

  bool Load(const std::string& xml) {
    std::string error;
    const bool ok = loader.LoadFromString(xml, error);
    // EXPECT, because ASSERT macros need a void function; callers wrap Load in ASSERT_TRUE to stop
    // there.
    EXPECT_TRUE(ok) << error;
    return ok;
  }
  static platform::Node* Find(std::string_view path) { return platform::SceneManager::Find(path); }
  template <class T>
  static T* Get(std::string_view path) {
    // Null when either the node or the component is missing.
    platform::Node* n = Find(path);
    return n ? n->GetComponent<T>() : nullptr;
  }
  void Tap(platform::Vec2 p, int finger = 1) {
    platform::RawInput::FingerDown(finger, p);
    // Stepping here puts press and release in separate frames.
    runtime.Step();
    platform::RawInput::FingerUp(finger, p);
    runtime.Step();
  }
  // Presses at from, moves in steps to `to` (one step per frame), and holds.
  void DragTo(platform::Vec2 from, platform::Vec2 to, int steps, int finger = 1) {
    platform::RawInput::FingerDown(finger, from);
    runtime.Step();
    for (int i = 1; i <= steps; ++i) {
      // Reaches 1 on the last step: 450 units in 30 steps is 15 a frame. The finger stays down
      // until Release.
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      platform::RawInput::FingerMove(finger, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      runtime.Step();
    }
  }
  void Release(platform::Vec2 at, int finger = 1) {
    platform::RawInput::FingerUp(finger, at);
    runtime.Step();
  }
  std::vector<std::string>& log() { return Recorder::Log(); }

  platform::Runtime runtime;
  platform::ScreenLoader loader;
};

}  // namespace uitest
