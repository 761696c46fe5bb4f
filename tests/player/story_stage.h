#pragma once
// A story scene screen for the player's tests: the story-scene nodes the
// code finds, built from a string, over a tiny story package (two chapters:
// lines and a Choices item with its responses, a hair/clothes choice, the
// end line). A fixed 1/60 s clock, an in-memory store, the play events
// recorded, and every screen "scene_<id>" built from the same string.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/play_events.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/host_activity.h"
#include "platform/io/screen_loader.h"

namespace TemplateStory {
class TextBox;
}

namespace TemplateStory::testing {

class StoryStageTest : public ::testing::Test {
 protected:
  StoryStageTest();
  ~StoryStageTest() override;

  // The story screen's text (also the text of every "Screens/scene_*").
  static std::string StoryScreenXml();
  // Replaces the screen with the story screen named `name` and runs a frame.
  void Open(const std::string& name = "scene_1");
  void Run(int frames) { runtime.Run(frames); }
  void RunSeconds(double seconds) { runtime.Run(static_cast<int>(seconds * 60 + 0.5)); }
  static platform::Node* Find(std::string_view path) { return platform::SceneManager::Find(path); }
  template <class T>
  static T* Get(std::string_view path) {
    platform::Node* n = Find(path);
    return n ? n->GetComponent<T>() : nullptr;
  }
  // Whether the node is there and shown.
  static bool Shown(std::string_view path);
  // Presses the button at the path; a hidden button fails the test.
  void Press(std::string_view path);
  // Runs until the Next button shows (at most two seconds).
  void TypeOut();
  // The speech bubble, and what it shows now.
  static TextBox* Bubble();
  static std::string BubbleText();
  // The recorded events of a kind, each as its fields' values joined by "|".
  std::vector<std::string> Events(const std::string& kind) const;
  // The adverts asked of the host ("startAction" calls), in order.
  std::vector<std::string> Adverts() const;

  platform::Runtime runtime;
  platform::ScreenLoader loader;
  std::vector<platform::PlayEvent> events;
  platform::RecordingHost* host = nullptr;
};

}  // namespace TemplateStory::testing
