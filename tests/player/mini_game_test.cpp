// The shooting mini scene: the animal it shows, the shot, and how the story
// goes on by itself once the burst is over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/mixer.h"
#include "platform/core/play_events.h"
#include "platform/core/process_state.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "platform/ui/button.h"
#include "platform/world/particle_system.h"
#include "player/mini_game_in_scene.h"

namespace TemplateStory {
namespace {

using platform::Node;
using platform::SceneManager;

// Builds one particle node whose `inside` markup lands before the closing tag, so a call nested in
// another gives a child burst of the same name. With looping, playOnAwake and emission off, a
// burst has to be started by code, and it lasts 0.6 s.
std::string Particles(const std::string& inside = "") {
  return R"(<node name="Particle System"><component type="ParticleSystem"><field name="duration" value="0.6"/>
      <field name="looping" value="false"/><field name="playOnAwake" value="false"/>
      <field name="emissionEnabled" value="false"/><field name="burstCount" value="5"/></component>)" +
         inside + "</node>";
}

// The smallest screen the mini scene runs on. Both talk buttons and MiniGame start inactive so
// that a test decides what shows, and the Boar starts active with the Bear hidden, so showing the
// bear needs both nodes switched.
const std::string kScreen = R"(<screen>
  <instance prefab="Screens/Prefabs/SoundManager" persistent="true"/>
  <node name="Canvas"><node name="Panel"><node name="Talk">
    <node name="ButtonEOL" active="false"><component type="Button"/></node>
    <node name="ButtonNext" active="false"><component type="Button"/></node>
    <node name="MiniGame" active="false">
      <component type="Button"/>
      <component type="Animator"><field name="controller" value="Animations/Story/MiniGame"/></component>
      <component type="TemplateStory.MiniGameInScene"/>
      <node name="Boar"><component type="Image"/><component type="Animator"><field name="controller" value="Animations/Story/MiniGameAnimal"/></component></node>
      <node name="Bear" active="false"><component type="Image"/><component type="Animator"><field name="controller" value="Animations/Story/MiniGameAnimal"/></component></node>
      )" + Particles(Particles()) + R"(
    </node>
  </node></node></node>
</screen>)";

class MiniGameTest : public ::testing::Test {
 protected:
  MiniGameTest() {
    platform::ResetProcessState();
    platform::Audio::Init(false);
    platform::Resources::SetRoot(STORYHUNT_CONTENT_DIR);
    // Joins an event's kind with its first one or two field values, giving entries such as "sound
    // FireArrow" or "effect MiniGame off".
    platform::PlayEvents::SetListener([this](const platform::PlayEvent& e) {
      if (e.kind == "sound" || e.kind == "effect") heard.push_back(e.kind + " " + e.fields.front().second + (e.fields.size() > 1 ? " " + e.fields[1].second : ""));
    });
  }
  ~MiniGameTest() override {
    // The listener captures this fixture, so it is removed before the fixture's members are
    // destroyed.
    platform::PlayEvents::SetListener({});
    platform::Audio::Shutdown();
    platform::ResetProcessState();
  }
  // A fresh screen; the mini scene shown for `animal`, the way StoryManager.MiniGame does.
  void Show(const std::string& animal, bool typing = false) {
    std::string error;
    ASSERT_TRUE(loader.LoadFromString(kScreen, error)) << error;
    runtime.Step();
    next = Find("Canvas/Panel/Talk/ButtonNext")->GetComponent<platform::Button>();
    skip = Find("Canvas/Panel/Talk/ButtonEOL")->GetComponent<platform::Button>();
    next->onClick.AddListener([this] { ++nextPresses; });
    // The skip button shows the whole line and then the Next button, as the bubble does.
    skip->onClick.AddListener([this] {
      // Hiding this button and showing Next mirrors a line that has finished typing, so a press of
      // skip must come before Next can be pressed.
      ++skipPresses;
      skip->node()->SetActive(false);
      next->node()->SetActive(true);
    });
    (typing ? skip : next)->node()->SetActive(true);
    // The name is set before the node is activated because the first showing picks the animal from
    // it.
    MiniGameInScene::animalName = animal;
    Find("Canvas/Panel/Talk/MiniGame")->SetActive(true);
    runtime.Step();
    game = Find("Canvas/Panel/Talk/MiniGame")->GetComponent<MiniGameInScene>();
    // Drops whatever loading and showing reported, so `heard` holds only what follows the shot.
    heard.clear();
  }
  static Node* Find(std::string_view path) { return SceneManager::Find(path); }
  // Reads the node's own flag, not its parents', so an animal can count as shown while MiniGame
  // itself is hidden.
  static bool Shown(std::string_view path) { return Find(path)->activeSelf(); }

  platform::Runtime runtime;
  platform::ScreenLoader loader;
  // These three pointers belong to the screen loaded by the latest Show and are looked up afresh
  // each time.
  MiniGameInScene* game = nullptr;
  platform::Button* next = nullptr;
  platform::Button* skip = nullptr;
  // Show does not reset these counts; they add up over the whole test.
  int nextPresses = 0, skipPresses = 0;
  std::vector<std::string> heard;
};

TEST_F(MiniGameTest, TheAnimalIsTheBoarForBoarAndTheBearForAnyOtherName) {
  for (auto [name, boar] : {std::pair{"Boar", true}, {"Bear", false}, {"Wolf", false}}) {
    Show(name);
    EXPECT_EQ(Shown("Canvas/Panel/Talk/MiniGame/Boar"), boar) << name;
    EXPECT_EQ(Shown("Canvas/Panel/Talk/MiniGame/Bear"), !boar) << name;
  }
  // Only the first showing chooses: a later animal name leaves it.
  MiniGameInScene::animalName = "Boar";
  // The loop ended on "Wolf", so the bear is on screen here; hiding and showing the same node
  // again must keep it although the name now says "Boar".
  Find("Canvas/Panel/Talk/MiniGame")->SetActive(false);
  Find("Canvas/Panel/Talk/MiniGame")->SetActive(true);
  runtime.Step();
  EXPECT_TRUE(Shown("Canvas/Panel/Talk/MiniGame/Bear"));
}

TEST_F(MiniGameTest, AShotFellsTheAnimalAndTheStoryGoesOnOnceTheBurstIsOver) {
  Show("Boar");
  game->Fire();
  auto* particles = Find("Canvas/Panel/Talk/MiniGame/Particle System")->GetComponent<platform::ParticleSystem>();
  EXPECT_TRUE(particles->isEmitting());
  // The child burst has to start along with its parent.
  EXPECT_TRUE(Find("Canvas/Panel/Talk/MiniGame/Particle System/Particle System")->GetComponent<platform::ParticleSystem>()->isEmitting());
  runtime.Step();
  EXPECT_EQ(Find("Canvas/Panel/Talk/MiniGame/Boar")->GetComponent<platform::Animator>()->GetCurrentStateName(), "Killed");
  EXPECT_EQ(Find("Canvas/Panel/Talk/MiniGame")->GetComponent<platform::Animator>()->GetCurrentStateName(), "Stopped");
  EXPECT_EQ(nextPresses, 0);  // the burst lasts 0.6 s
  // At 60 frames a second 36 frames are 0.6 s; with the single step above, 37 frames have passed
  // since the shot, just past the end of the burst.
  runtime.Run(36);
  EXPECT_EQ(nextPresses, 1);
  EXPECT_FALSE(Shown("Canvas/Panel/Talk/MiniGame"));
  // Compares the whole list, so the order matters and an extra sound or effect fails too.
  EXPECT_EQ(heard, (std::vector<std::string>{"effect MiniGame/Particle System on", "sound FireArrow",
                                             "effect MiniGame/Particle System off", "effect MiniGame off"}));
}

TEST_F(MiniGameTest, ASecondShotRestartsTheBurstAndTheSceneStillFinishesOnce) {
  Show("Bear");
  game->Fire();
  runtime.Run(20);
  game->Fire();  // the burst starts over: 0.6 s from here
  // Now 50 frames after the first shot, past its 36, but only 30 after the second, so Next must
  // still be unpressed. Ten more frames make 40 and end the restarted burst.
  runtime.Run(30);
  EXPECT_EQ(nextPresses, 0);
  runtime.Run(10);
  EXPECT_EQ(nextPresses, 1);
  // A further second shows that the first shot left no late press behind.
  runtime.Run(60);
  EXPECT_EQ(nextPresses, 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "sound FireBall"), 2);
}

TEST_F(MiniGameTest, ALineStillTypingIsShownWholeBeforeNextAndNothingFiresBeforeTheSceneShows) {
  Show("Boar", /*typing=*/true);
  game->Fire();
  runtime.Run(40);
  // One press of each: skip completes the line and reveals Next, which is then pressed in the same
  // run.
  EXPECT_EQ(skipPresses, 1);
  EXPECT_EQ(nextPresses, 1);

  // A scene never shown has chosen no animal: a tap does nothing.
  std::string error;
  ASSERT_TRUE(loader.LoadFromString(kScreen, error)) << error;
  runtime.Step();
  heard.clear();
  // Looked up again because `game` came from the previous screen. The node is still inactive here,
  // so Fire is called on a component that has never been shown.
  Find("Canvas/Panel/Talk/MiniGame")->GetComponent<MiniGameInScene>()->Fire();
  runtime.Run(40);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace TemplateStory
