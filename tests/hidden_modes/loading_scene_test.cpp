/*
 * Checks the timing of the loading screen: when its bar steps, when its panel departs, and when
 * the level or, failing that, the main menu takes over. Start opens the packaged screen on a clock
 * with a fixed frame length, and Watch steps the runtime and records what is visible in each
 * frame. Most tests then compare those records with times counted from the first frame. Start has
 * to come before Watch, and a second Watch carries on from where the first one stopped.
 */
#include "hidden_modes/loading_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hidden_modes/hidden_language_manager.h"
#include "hidden_modes/hidden_sound_manager.h"
#include "platform/anim/animator.h"
#include "platform/audio/mixer.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace platform;
using Hidden::LoadingScene;

namespace {

// What the screen shows in one frame, seconds after its first frame.
struct Frame {
  double at;
  std::string label;
  float fill;
  std::string panelState;
  std::string screen;
};

class LoadingSceneTest : public ::testing::Test {
 protected:
  LoadingSceneTest() {
    Resources::SetRoot(STORYHUNT_CONTENT_DIR);
    ResetProcessState();
    Audio::Init(false);
    PlayerPrefs::UseMemory();
  }
  // The runtime goes first, so it is not left running on process state that has already been
  // reset.
  ~LoadingSceneTest() override {
    runtime.reset();
    ResetProcessState();
  }

  // The packaged loading screen, with stand-ins for the screens it leads to
  // (a level that cannot be built when asked).
  void Start(double frameSeconds, bool levelBuilds = true) {
    runtime = std::make_unique<Runtime>(std::make_unique<FixedClock>(frameSeconds));
    // The flag is captured by value because the loader keeps the function after Start has
    // returned. The bare "<screen>" is never closed, so the level has text but cannot be parsed.
    // Other paths come from the packaged content.
    loader = std::make_unique<ScreenLoader>([levelBuilds](std::string_view path) -> std::optional<std::string> {
      if (path == "Screens/Level") return levelBuilds ? "<screen><node name=\"LevelRoot\"/></screen>" : "<screen>";
      if (path == "Screens/MainMenu") return "<screen><node name=\"MenuRoot\"/></screen>";
      return Resources::LoadText(path);
    });
    loader->Install();
    ASSERT_TRUE(SceneManager::LoadSceneNow("LoadingScene"));
  }

  // Runs frames until the loading screen is gone (or seconds have passed).
  std::vector<Frame> Watch(double seconds) {
    std::vector<Frame> frames;
    double start = -1;
    // The clock starts at the first frame stepped here, so that frame has time 0. The last frame
    // recorded is the first one at or past the limit.
    while (start < 0 || Time::time() - start < seconds) {
      runtime->Step();
      if (start < 0) start = Time::time();
      Frame frame{Time::time() - start, "", 0, "", SceneManager::ActiveSceneName()};
      // Once the panel is gone, frames are still recorded, with an empty label and a fill of 0.
      // Readers of label or fill must look at the screen name first.
      if (Node* panel = SceneManager::Find("Canvas/TipsPanel")) {
        frame.label = SceneManager::Find("Canvas/TipsPanel/Bar/Percentage")->GetComponent<Text>()->text;
        frame.fill = SceneManager::Find("Canvas/TipsPanel/Bar/Fill")->GetComponent<Image>()->fillAmount;
        frame.panelState = panel->GetComponent<Animator>()->GetCurrentStateName();
      }
      frames.push_back(frame);
    }
    return frames;
  }

  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<ScreenLoader> loader;
};

// Drops the percent sign and parses the rest. An empty label would make stoi throw, so callers
// stop at the first frame of another screen.
int Percent(const std::string& label) { return std::stoi(label.substr(0, label.size() - 1)); }

TEST_F(LoadingSceneTest, TheBarFillsOnItsOwnClockAndTheLevelWaitsFor4Point2Seconds) {
  Start(1.0 / 60);
  const std::vector<Frame> frames = Watch(5);
  EXPECT_EQ(frames.front().label, "2%") << "the first step comes at once";
  int last = 0;
  double fullAt = -1;
  for (const Frame& f : frames) {
    if (f.screen != "LoadingScene") break;
    const int percent = Percent(f.label);
    EXPECT_LE(percent, 100) << f.at;
    EXPECT_GE(percent, last) << f.at;
    EXPECT_EQ(percent % 2, 0) << f.label << " at " << f.at;
    EXPECT_NEAR(f.fill * 100, percent, 0.5) << f.at;
    // One step per 0.05 s from the first frame on.
    if (f.at < 2.4) {
      // At 0.12 s two whole steps have passed after the first, so the label is 2 * (1 + 2) = 6%.
      // The small addend keeps a time such as 0.1 from being cut down to one step by rounding. The
      // check ends at 2.4 s, before the bar is full.
      EXPECT_EQ(percent, 2 * (1 + static_cast<int>(f.at / 0.05 + 1e-6))) << f.at;
    }
    if (percent == 100 && fullAt < 0) fullAt = f.at;
    last = percent;
    EXPECT_EQ(f.panelState, f.at < 3.4 - 1e-6 ? "LoadingTransitionTipsArriving" : "LoadingTransitionTipsDeparting")
        << f.at;
  }
  // The first step comes at 0, so the 50th is due at 49 * 0.05 = 2.45 s. The tolerance covers one
  // frame of 1/60 s.
  EXPECT_NEAR(fullAt, 2.45, 0.02) << "50 steps";
  for (const Frame& f : frames) EXPECT_EQ(f.screen, f.at < 4.2 - 1e-6 ? "LoadingScene" : "Level") << f.at;
  EXPECT_EQ(frames.back().screen, "Level");
  EXPECT_NE(Hidden::SoundManager::Instance(), nullptr) << "the hidden game's managers go on into the level";
  EXPECT_NE(Hidden::LanguageManager::Instance(), nullptr);
}

TEST_F(LoadingSceneTest, OnLongFramesTheBarStepsOncePerFrameAndIsForcedFullAt3Point4) {
  Start(0.1);
  const std::vector<Frame> frames = Watch(4);
  for (const Frame& f : frames) {
    if (f.at >= 3.4 - 1e-6) break;
    // A 0.1 s frame spans two step intervals, yet the bar moves by one step: at 0.3 s it shows 2 *
    // (3 + 1) = 8%, not 14%.
    EXPECT_EQ(f.label, std::to_string(2 * (static_cast<int>(f.at / 0.1 + 1e-6) + 1)) + "%") << f.at;
  }
  // 34 frames: 70 % when the time is up, and then full.
  for (const Frame& f : frames)
    if (f.at >= 3.4 - 1e-6 && f.screen == "LoadingScene") {
      EXPECT_EQ(f.label, "100%") << f.at;
      EXPECT_FLOAT_EQ(f.fill, 1) << f.at;
      EXPECT_EQ(f.panelState, "LoadingTransitionTipsDeparting");
    }
}

TEST_F(LoadingSceneTest, PanelSoundsPlayOnArrivalAndDeparture) {
  Start(1.0 / 60);
  NullMixer& mixer = *Audio::nullMixer();
  Watch(0.2);
  EXPECT_EQ(mixer.PlayCount("LoadingScreenArrive"), 1);
  EXPECT_EQ(mixer.PlayCount("LoadingScreenDepart"), 0);
  // Starts just after 0.2 s and so ends a little past 3.5 s, beyond the departure at 3.4 s.
  Watch(3.3);
  EXPECT_EQ(mixer.PlayCount("LoadingScreenDepart"), 1);
}

TEST_F(LoadingSceneTest, ALevelThatCannotOpenLeadsToTheMainMenu) {
  Start(1.0 / 60, /*levelBuilds=*/false);
  // Must exist before the frames run, since the error is logged only when the level is tried at
  // 4.2 s.
  LogCapture log;
  const std::vector<Frame> frames = Watch(4.4);
  EXPECT_EQ(frames.back().screen, "MainMenu");
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "Screen 'Level' did not open after the loading screen"));
}

TEST(LoadingSceneLabelTest, PercentIsWholeAndNeverPast100) {
  // The product 0.02f * 29 has to read 58 even if float rounding leaves it a hair below 0.58,
  // while 0.999f has to stay at 99. Neither plain truncation nor rounding to the nearest whole can
  // be relied on for both.
  const struct {
    float fill;
    const char* label;
  } cases[] = {{0, "0%"}, {0.02f * 3, "6%"}, {0.02f * 29, "58%"}, {0.999f, "99%"}, {1, "100%"}, {1.5f, "100%"}};
  for (const auto& c : cases) EXPECT_EQ(LoadingScene::PercentLabel(c.fill), c.label) << c.fill;
}

}  // namespace
