#pragma once
// A runtime with raw input stepped each frame, screens from inline XML that
// may instance the shipped prefabs, a recording host, an in-memory store and
// the bridge's static state reset around each test.
#include <gtest/gtest.h>

#include <string>

#include "bridge/desktop_ad_plugin.h"
#include "bridge/input.h"
#include "bridge/parvane_cms.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/runtime.h"
#include "platform/input/raw_input.h"
#include "platform/io/host_activity.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "story/global_variables.h"

namespace bridgetest {

class BridgeTest : public ::testing::Test {
 protected:
  BridgeTest() : host(Fresh()) {
    auto store = std::make_unique<platform::MemoryPrefsBackend>();
    saved = store.get();
    platform::PlayerPrefs::Use(std::move(store));
    runtime.AddSystem(platform::FramePhase::RawInput, [] { platform::RawInput::BeginFrame(); });
  }
  ~BridgeTest() override {
    platform::HostActivity::Use(nullptr);
    platform::PlayerPrefs::UseMemory();
    platform::RawInput::Reset();
  }

  bool Load(const std::string& xml) {
    std::string error;
    const bool ok = loader.LoadFromString(xml, error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }
  static platform::Node* Find(std::string_view path) { return platform::SceneManager::Find(path); }
  void Step(int frames = 1) { runtime.Run(frames); }
  void Tap(platform::Vec2 at) {
    platform::RawInput::MouseButton(0, true, at);
    Step();
    platform::RawInput::MouseButton(0, false, at);
    Step();
  }
  // The methods and text arguments the host received, "method(arg)".
  std::vector<std::string> HostCalls() const {
    std::vector<std::string> out;
    for (const auto& c : host.calls) {
      const auto* text = std::get_if<std::string>(&c.arg);
      out.push_back(c.method + (text ? "(" + *text + ")" : "()"));
    }
    return out;
  }

  // Runs before the members below are made, so their set-up sees clean state.
  static platform::RecordingHost& Fresh() {
    Input::Reset();
    ParvaneCMS::ResetToDefaults();
    TemplateStory::GlobalVariables::getCoins = false;
    platform::RawInput::Reset();
    platform::Resources::SetRoot(STORYHUNT_CONTENT_DIR);
    return platform::HostActivity::UseRecorder();
  }

  platform::RecordingHost& host;
  platform::MemoryPrefsBackend* saved = nullptr;
  platform::LogCapture log;
  platform::Runtime runtime;
  platform::ScreenLoader loader;
};

}  // namespace bridgetest
