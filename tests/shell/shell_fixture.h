#pragma once
// The shell's screens over a tiny package (fixtures/package): three
// chapters (two open ones of two scenes, a locked one), hidden games on
// scenes 1 to 3, and small screen files with the nodes the shell code
// finds: the main menu, the end menu, the editor and scenes 1 to 5 (no
// level screen). A fixed 1/60 s clock, an in-memory store, a recording
// host, the play events kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/play_events.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/host_activity.h"
#include "platform/io/screen_loader.h"

class ScenaControler;

namespace shell_testing {

class ShellTest : public ::testing::Test {
 protected:
  ShellTest();
  ~ShellTest() override;

  // Replaces the screen and runs one frame.
  void Open(const std::string& screen);
  void Run(int frames) { runtime.Run(frames); }
  static platform::Node* Find(std::string_view path) { return platform::SceneManager::Find(path); }
  template <class T>
  static T* Get(std::string_view path) {
    platform::Node* n = Find(path);
    return n ? n->GetComponent<T>() : nullptr;
  }
  static bool Shown(std::string_view path);
  // The "IsOpen" of the animator at the path (false when there is none).
  static bool IsOpen(std::string_view path);
  static ScenaControler* Scena();
  static std::string Screen() { return platform::SceneManager::ActiveSceneName(); }
  // A press of the back key, one frame long.
  void PressBack();
  // The cursor on the first line of scene `scene` of chapter `chapter`.
  static void PutCursor(int chapter, int scene);
  // Each event of a kind as its fields' values joined by "|".
  std::vector<std::string> Events(const std::string& kind) const;
  // The arguments of the host calls of that method, in order.
  std::vector<std::string> HostCalls(const std::string& method) const;

  platform::Runtime runtime;
  platform::ScreenLoader loader;
  std::vector<platform::PlayEvent> events;
  platform::RecordingHost* host = nullptr;
};

}  // namespace shell_testing
