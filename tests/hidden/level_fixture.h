#pragma once
// The demo's real level screen ("Level") over the demo package: a hidden
// scene is selected as the story (or the map) selects it, the screen opens,
// and the test plays it on the fixed 1/60 s clock through the raw input or
// the level's own operations. An in-memory store, a seeded random source,
// a recording host, the play events kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/play_events.h"
#include "platform/core/runtime.h"
#include "platform/io/host_activity.h"
#include "platform/io/screen_loader.h"

namespace platform {
class Node;
}

namespace Hidden {
class GameplayManager;
class HiddenObjectManager;
class LevelControler;
class ObjectProperties;
}  // namespace Hidden

namespace level_testing {

class LevelTest : public ::testing::Test {
 protected:
  LevelTest();
  ~LevelTest() override;

  // Stores every mode's tutorial as seen, so the levels play at once.
  static void MarkTutorialsSeen();
  // Selects the hidden scene as the story launches it (a map replay with
  // `replay`), with the story cursor in its scene, opens the level screen
  // and runs until play has started.
  void OpenLevel(int hiddenScene, bool replay = false);
  void Run(int frames) { runtime.Run(frames); }
  void RunSeconds(double seconds) { runtime.Run(static_cast<int>(seconds * 60 + 0.5)); }

  static Hidden::GameplayManager& Level();
  static Hidden::LevelControler& Controls();
  static Hidden::HiddenObjectManager& Manager();
  // The touch area of the i-th offered object.
  static platform::Node& OfferedArea(int i);
  // Finds the i-th offered object as a tap on it would.
  static void Find(int i);
  // Finds every object still to find, one a frame.
  void FindAll();
  // A point (reference pixels, y down) where the object's picture shows.
  static platform::Vec2 VisiblePoint(const Hidden::ObjectProperties& object);
  // A tap through the raw input: down in one frame, up in the next.
  void Tap(platform::Vec2 topLeft);
  void PressBack();
  // Presses a button of the screen as a tap on it would.
  static void Press(const std::string& path);
  static bool Shown(const std::string& path);

  // Each event of a kind as its fields' values joined by "|".
  std::vector<std::string> Events(const std::string& kind) const;
  // One field of the last event of a kind.
  std::string Last(const std::string& kind, const std::string& field) const;

  platform::Runtime runtime;
  platform::ScreenLoader loader;
  std::vector<platform::PlayEvent> events;
  platform::RecordingHost* host = nullptr;
};

}  // namespace level_testing
