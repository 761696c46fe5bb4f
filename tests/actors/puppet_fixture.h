#pragma once
// A stage for the puppet tests: a fixed 1/60 s clock, an in-memory store,
// story globals at their defaults, and screens built from strings.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "actors/actor_control.h"
#include "platform/anim/animator.h"
#include "platform/core/node.h"
#include "platform/core/runtime.h"
#include "platform/io/screen_loader.h"

namespace TemplateStory::testing {

// The demo package shipped with the program.
std::filesystem::path ContentRoot();

class PuppetTest : public ::testing::Test {
 protected:
  PuppetTest();
  ~PuppetTest() override;

  // Replaces the screen with one built from the string (a failure fails the test).
  void Load(const std::string& screenXml, const std::string& screenName = "Stage");
  // The ActorControl at a path of the screen, with its animator playing the
  // controller text (when given).
  ActorControl* Puppet(const std::string& path, const std::string& controllerXml = "");
  // Runs frames.
  void Run(int frames) { runtime.Run(frames); }
  // The opacity a part's sprite is drawn with.
  float Alpha(const std::string& partPath) const;

  platform::Runtime runtime;
  platform::ScreenLoader loader;
};

}  // namespace TemplateStory::testing
