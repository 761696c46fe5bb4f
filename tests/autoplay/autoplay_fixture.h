#pragma once
// A runtime with the mini story screen, and an autoplayer that plays it
// with the story and advert players, keeping the transcript in memory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "autoplay/autoplayer.h"
#include "autoplay/choice_source.h"
#include "mini_story.h"
#include "platform/core/runtime.h"
#include "platform/io/screen_loader.h"
#include "platform/render/backend.h"
#include "platform/render/renderer.h"

namespace autoplaytest {

// The mini story's screen; `extra` goes at the end of the canvas (drawn on top).
std::string MiniScreen(const std::string& extra = "");

// A goal met by the hand-over at the end of the mini story.
bool HandedOver(const platform::PlayEvent* event);

class AutoplayTest : public ::testing::Test {
 protected:
  AutoplayTest();
  ~AutoplayTest() override;

  // Plays `screen` until the goal, with `monkey`'s random input mixed in
  // when given; the transcript collects in entries, what the players gave
  // up on in givenUp.
  autoplay::AutoplayOutcome Play(const std::vector<std::string>& script, std::vector<int> answers = {},
                                 uint64_t seed = 1, const std::string& screen = MiniScreen(),
                                 autoplay::AutoplayLimits limits = {},
                                 autoplay::Autoplayer::Goal goal = HandedOver,
                                 const std::vector<std::string>& ignoredErrors = {},
                                 autoplay::Monkey* monkey = nullptr);
  // The transcript's events of one kind, each as "field=value ..." of its fields.
  std::vector<std::string> Events(const std::string& kind) const;

  platform::Runtime runtime;
  platform::Renderer renderer{std::make_unique<platform::NullBackend>()};
  platform::ScreenLoader loader;
  std::vector<autoplay::TranscriptEntry> entries;
  std::vector<std::pair<std::string, int>> givenUp;
};

}  // namespace autoplaytest
