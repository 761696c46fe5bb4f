// The story-scene prefab's effect nodes, driven by the story's actions on a
// demo screen: each shows what it should, the one-shot ones end themselves
// and play again when asked again, and every change is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/mixer.h"
#include "platform/core/play_events.h"
#include "platform/core/process_state.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/input/raw_input.h"
#include "platform/io/host_activity.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "platform/ui/button.h"
#include "platform/world/particle_system.h"
#include "player/action_manager.h"
#include "story/action_story.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

namespace TemplateStory {
namespace {

using platform::Node;
using platform::SceneManager;

// Loads the real scene_5 from the content folder, with preferences in memory and host calls
// recorded, and sends actions straight to its ActionManager. Changes to effect nodes come back
// through the PlayEvents listener as "node state" strings, so a test can check both what is
// visible and what was told.
class DemoEffectsTest : public ::testing::Test {
 protected:
  // The order matters: process state is reset before anything is configured, and the story book,
  // loader and listener are in place before the scene loads. Checks here are EXPECT because the
  // fatal ASSERT forms return from the function, which a constructor does not allow.
  DemoEffectsTest() {
    platform::ResetProcessState();
    platform::PlayerPrefs::UseMemory();
    platform::Audio::Init(false);
    platform::Resources::SetRoot(STORYHUNT_CONTENT_DIR);
    platform::HostActivity::UseRecorder();
    GeneralGlobalVariables::SetStoryShop();
    EXPECT_TRUE(GlobalVariables::SetStoryBook());
    GlobalVariables::isFirstSceneLoaded = true;
    loader.Install();
    runtime.AddSystem(platform::FramePhase::RawInput, [] { platform::RawInput::BeginFrame(); });
    platform::PlayEvents::SetListener([this](const platform::PlayEvent& e) {
      if (e.kind == "effect") effects.push_back(e.Field("node") + " " + e.Field("state"));
    });
    EXPECT_TRUE(SceneManager::LoadSceneNow("scene_5"));
    runtime.Run(30);
    actions = SceneManager::Find("Aplikacija")->GetComponent<ActionManager>();
    // Drops the effects told while the scene was opening, so that the tests can compare the list
    // exactly.
    effects.clear();
  }
  ~DemoEffectsTest() override {
    // The listener captures this fixture, so it is removed before the members it writes to are
    // destroyed.
    platform::PlayEvents::SetListener({});
    platform::HostActivity::Use(nullptr);
    platform::Audio::Shutdown();
    platform::ResetProcessState();
  }
  void Do(const std::string& action) { actions->DoAction(ActionStory(action)); }
  // A node that does not exist counts as hidden, so a check for hidden means something only beside
  // a check that the same path was shown.
  static bool Shown(const std::string& path) {
    Node* n = SceneManager::Find(path);
    return n && n->activeInHierarchy();
  }
  // Runs until the node has hidden itself, at most `seconds`.
  void RunUntilHidden(const std::string& path, double seconds) {
    // Counts 60 steps to a second, so 5 seconds is at most 300 steps. It also returns quietly when
    // the limit is reached, so the caller must check the node afterwards.
    for (int i = 0; i < seconds * 60 && Shown(path); ++i) runtime.Step();
  }

  platform::Runtime runtime;
  platform::ScreenLoader loader;
  ActionManager* actions = nullptr;
  std::vector<std::string> effects;
};

constexpr const char* kTalk = "Canvas/Panel/Talk/";

TEST_F(DemoEffectsTest, OneShotEffectsPlayEndThemselvesAndPlayAgain) {
  // Pairs the action with the node it plays on, since the two names often differ. These actions
  // are bare names: the parser logs the absent parameter but keeps the function, so they still
  // run.
  const std::pair<const char*, const char*> oneShots[] = {
      {"PaperAnim", "PaperFlaying"}, {"PhotoAnim", "FoundPhoto"}, {"FoundItem", "FoundItem"},
      {"FoundItem2", "FoundItem2"},  {"Unconscios", "Unconscious"}, {"MomentAnim", "Moment"},
      {"MomentAnimShare", "MomentShare"}};
  for (const auto& [action, node] : oneShots) {
    const std::string path = std::string(kTalk) + node;
    // The second round proves that an ended effect starts from its beginning again instead of
    // staying in its final state, where it would hide at once or never.
    for (int time = 0; time < 2; ++time) {
      effects.clear();
      Do(action);
      EXPECT_TRUE(Shown(path)) << action << " #" << time;
      runtime.Run(12);
      EXPECT_TRUE(Shown(path)) << action << " ended at once #" << time;
      RunUntilHidden(path, 5);
      EXPECT_FALSE(Shown(path)) << action << " never ended #" << time;
      // The exact comparison also catches an effect that is told twice or that hides without
      // telling.
      EXPECT_EQ(effects, (std::vector<std::string>{std::string(node) + " on", std::string(node) + " off"})) << action;
    }
  }
}

TEST_F(DemoEffectsTest, LastingEffectsStayUntilTheStoryHidesThem) {
  struct Case {
    const char* on;
    const char* off;
    std::string path;
    std::string told;
  };
  // Sentinel is listed twice because one action switches two nodes, and each has to be shown and
  // told.
  const Case cases[] = {
      {"MomentAnimStay_On", "MomentAnimStay_Off", std::string(kTalk) + "MomentStay", "MomentStay"},
      {"MomentAnimStay1_On", "MomentAnimStay1_Off", std::string(kTalk) + "MomentStay1", "MomentStay1"},
      {"ShowItem_On", "ShowItem_Off", std::string(kTalk) + "ShowItem", "ShowItem"},
      {"BallSetActive_On", "BallSetActive_Off", std::string(kTalk) + "BasketballMoving", "BasketballMoving"},
      {"Sentinel_On", "Sentinel_Off", "CanvasBack/Panel/Background/Image1/Sentinel1", "Sentinel1"},
      {"Sentinel_On", "Sentinel_Off", "CanvasBack/Panel/Background/Image1/Sentinel2", "Sentinel2"},
  };
  for (const Case& c : cases) {
    effects.clear();
    Do(c.on);
    Do(c.on);  // already shown: nothing more
    // As long as the limit the one-shots get to end themselves, so an effect that hides by itself
    // would be caught here.
    runtime.Run(300);
    EXPECT_TRUE(Shown(c.path)) << c.on;
    Do(c.off);
    EXPECT_FALSE(Shown(c.path)) << c.off;
    // Counts entries instead of comparing the whole list, because a Sentinel action also tells of
    // the other node. The count of 1 after two On actions shows that the repeat was ignored.
    EXPECT_EQ(std::count(effects.begin(), effects.end(), c.told + " on"), 1) << c.on;
    EXPECT_EQ(std::count(effects.begin(), effects.end(), c.told + " off"), 1) << c.off;
  }
}

TEST_F(DemoEffectsTest, TheBallTheRememberedPictureAndTheSparkles) {
  Do("BallSetActive_On");
  Node* ball = SceneManager::Find(std::string(kTalk) + "BasketballMoving/Ball");
  Do("BallAnimation_Fly");
  runtime.Run(30);
  // Only the horizontal offset is checked: Fly must carry the ball past 100, and Catch must bring
  // it back to within 1 of zero.
  EXPECT_GT(ball->localPosition.x, 100);  // on its way out
  Do("BallAnimation_Catch");
  runtime.Run(60);
  EXPECT_NEAR(ball->localPosition.x, 0, 1);  // back in the hands

  auto* grandpa = SceneManager::Find(std::string(kTalk) + "MomentGrandpa")->GetComponent<platform::Animator>();
  Do("MomentGrandpa_On");
  // This picture opens and closes through an animator flag, so the test reads IsOpen and not the
  // node's visibility.
  EXPECT_TRUE(grandpa->GetBool("IsOpen"));
  Do("MomentGrandpa_Off");
  EXPECT_FALSE(grandpa->GetBool("IsOpen"));

  auto* sparkles = SceneManager::Find(std::string(kTalk) + "Particle")->GetComponent<platform::ParticleSystem>();
  Do("Particle_On");
  runtime.Run(30);
  EXPECT_TRUE(sparkles->isEmitting());
  EXPECT_GT(sparkles->particleCount(), 0);
  Do("Particle_Off");
  EXPECT_FALSE(sparkles->isEmitting());
  EXPECT_TRUE(Shown(std::string(kTalk) + "Particle"));  // the ones in flight live out
  // Lists the changes in the order of the actions. Fly and Catch add nothing, since they move a
  // ball that is already shown, and there is no "BasketballMoving off" because the test never
  // hides it.
  const std::vector<std::string> told = {"BasketballMoving on", "MomentGrandpa on", "MomentGrandpa off",
                                         "Particle on", "Particle off"};
  EXPECT_EQ(effects, told);
}

TEST_F(DemoEffectsTest, TheMiniGameOnThePrefabIsPlayedByATapAndMovesTheStoryOn) {
  // The line under the cursor types out, then the mini game covers the screen.
  for (int i = 0; i < 600 && !Shown(std::string(kTalk) + "ButtonNext"); ++i) runtime.Step();
  // Read only after the Next button has appeared or the 600 steps have run out, so that the line
  // still typing does not blur the comparison at the end.
  const int line = GlobalVariables::storyBook->currentLine;
  // The parameter picks the game: Boar is the child that must be visible inside the MiniGame
  // panel.
  Do("MiniGame_Boar");
  ASSERT_TRUE(Shown(std::string(kTalk) + "MiniGame"));
  runtime.Step();  // a tap comes a frame later at the soonest
  EXPECT_TRUE(Shown(std::string(kTalk) + "MiniGame/Boar"));
  // The button sits on the panel itself, not on the Boar child, so a tap on the panel is what
  // plays the game.
  SceneManager::Find(std::string(kTalk) + "MiniGame")->GetComponent<platform::Button>()->Press();
  runtime.Run(60);
  EXPECT_FALSE(Shown(std::string(kTalk) + "MiniGame"));
  // Exactly one line further: finishing the game must advance the story once, not once for the tap
  // and again for the closing panel.
  EXPECT_EQ(GlobalVariables::storyBook->currentLine, line + 1);
}

}  // namespace
}  // namespace TemplateStory
