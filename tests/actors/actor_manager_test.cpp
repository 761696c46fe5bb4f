// The actor stage: which actor shows, where the camera swings, the name
// label, clothes and hair, the clock.
#include <gtest/gtest.h>

#include "actors/actor_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/prefs.h"
#include "platform/io/screen_loader.h"
#include "platform/render/placeholder_picture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

namespace TemplateStory {
namespace {

using platform::Node;
using platform::SceneManager;

// Three puppets without faces (no ActorControl: the stage's part is tested,
// not the puppet's), a narrator panel, the text actor with its name label,
// a clock panel and the camera.
const char* kStage = R"xml(<screen>
  <node name="Aplikacija"><component type="TemplateStory.ActorManager"/></node>
  <node name="Actors">
    <node name="Me"><node name="Me"/></node>
    <node name="Hazel"><node name="Hazel"/></node>
    <node name="Hiro"><node name="Hiro"/></node>
  </node>
  <node name="Actor Camera"><component type="Animator"/></node>
  <node name="Canvas">
    <component type="MenuManager"/>
    <node name="Panel"><node name="Talk">
      <node name="Actor_Narator"><component type="Animator"/></node>
      <node name="Actor_Narator_Clock">
        <component type="Animator"/>
        <node name="HolderTexBox"><node name="HolderTexBox"><node name="ClockHolder"><node name="Clock">
          <node name="mala"/><node name="velika"/>
        </node></node></node></node>
      </node>
      <node name="Actor_Text"><node name="Name"><node name="Text"><component type="Text"/></node></node></node>
      <node name="Actor_Dexter"><node name="emotion"><component type="Image"/></node></node>
    </node></node>
  </node>
</screen>)xml";

// Neither trigger leads to a transition, so nothing in this graph consumes one: a swing fired by
// the stage stays set until Swing reads and clears it.
const char* kCamera = R"xml(<controller>
  <parameter name="MoveCameraLeft" type="trigger"/><parameter name="MoveCameraRight" type="trigger"/>
  <layer name="Base"><state name="Idle"/></layer>
</controller>)xml";

// IsOpen drives no transition either; it is there so that a test can read back what the stage last
// set on a panel.
const char* kPanel = R"xml(<controller>
  <parameter name="IsOpen" type="bool"/>
  <layer name="Base"><state name="Idle"/></layer>
</controller>)xml";

ActorData Actor(const std::string& name, bool rigged, bool textOnMe) {
  ActorData data;
  data.name = name;
  data.isRigged = rigged;
  data.isTextOnMe = textOnMe;
  return data;
}

class ActorManagerTest : public ::testing::Test {
 protected:
  // The loader's reader returns nullopt for whatever it is asked, so the screen comes from the
  // text of kStage. The process state is reset first, ahead of the globals filled in below, so the
  // reset cannot wipe them.
  ActorManagerTest() : loader([](std::string_view) -> std::optional<std::string> { return std::nullopt; }) {
    platform::ResetProcessState();
    platform::PlayerPrefs::UseMemory();
    GeneralGlobalVariables::strMyLanguage = "_usa";
    GlobalVariables::strMyName = "Mira";
    GlobalVariables::storyBook = std::make_shared<StoryBook>();
    // The flags let the label test tell its cases apart: Hazel is rigged like Me and Hiro but has
    // isTextOnMe false, and Dexter has both flags false.
    for (const ActorData& a : {Actor("Me", true, true), Actor("Hazel", true, false), Actor("Hiro", true, true),
                               Actor("Dexter", false, false), Actor("Narator", false, true),
                               Actor("Narator_Clock", false, true), Actor("Text", false, false)})
      GlobalVariables::storyBook->dicActorsData[a.name] = a;
    HairType bun;
    bun.idHairType = "3";
    GlobalVariables::storyBook->AddHairType(bun);
    // The shown name differs from the key, so a label that merely repeated the actor's key would
    // fail the test.
    GlobalVariables::actorNamesByLang["Hiro"]["_usa"] = "Hiro the Brave";
    std::string error;
    // A fatal assertion returns from its function, which a constructor does not allow, hence
    // EXPECT here and ASSERT in SetController.
    EXPECT_TRUE(loader.LoadFromString(kStage, error, "scene_1")) << error;
    // The nodes exist once the screen is loaded, and the controllers go in before the first frame,
    // so the parameters are there when it runs.
    SetController("Actor Camera", kCamera);
    for (const char* panel : {"Canvas/Panel/Talk/Actor_Narator", "Canvas/Panel/Talk/Actor_Narator_Clock"})
      SetController(panel, kPanel);
    runtime.Step();
    stage = SceneManager::Find("Aplikacija")->GetComponent<ActorManager>();
  }
  ~ActorManagerTest() override { platform::ResetProcessState(); }

  // A failed parse leaves this helper but not the constructor that called it: the test goes on,
  // marked as failed, with an animator that did not get this controller.
  static void SetController(const std::string& path, const char* xml) {
    std::string error;
    auto controller = platform::AnimatorController::Parse(xml, path, error);
    ASSERT_TRUE(controller) << error;
    SceneManager::Find(path)->GetComponent<platform::Animator>()->SetController(controller);
  }
  // The camera trigger the last ShowActor fired ("Left", "Right" or "none"), cleared.
  static std::string Swing() {
    auto* camera = SceneManager::Find("Actor Camera")->GetComponent<platform::Animator>();
    std::string fired = "none";
    // The sides are tried in order and the last match stays, so if both triggers were set the
    // answer would be "Right".
    for (const char* side : {"Left", "Right"})
      if (camera->GetTrigger(std::string("MoveCamera") + side)) fired = side;
    // Both are cleared whatever was found, so the next call reports just what was fired after this
    // one.
    camera->ResetTrigger("MoveCameraLeft");
    camera->ResetTrigger("MoveCameraRight");
    return fired;
  }
  static bool LabelShown() { return SceneManager::Find("Canvas/Panel/Talk/Actor_Text/Name")->activeSelf(); }
  static std::string Label() {
    return SceneManager::Find("Canvas/Panel/Talk/Actor_Text/Name/Text")->GetComponent<platform::Text>()->text;
  }

  // Members are destroyed after the destructor body, so its ResetProcessState still runs with the
  // runtime and the loader alive.
  platform::Runtime runtime;
  platform::ScreenLoader loader;
  ActorManager* stage = nullptr;
};

// With a puppet already on show, the side depends on who leaves: Me gives Left, Hazel or Hiro
// gives Right. With none on show it depends on who comes, by the same split. Showing the same
// puppet again, or a narrator when no puppet was up, swings nothing.
TEST_F(ActorManagerTest, TheCameraSwingsByWhoWasShownAndWhoIsShownNow) {
  struct Case {
    const char* before;
    const char* shown;
    const char* swing;
    const char* after;
  };
  const Case cases[] = {
      {"null", "Me", "Left", "Me"},         {"null", "Hazel", "Right", "Hazel"},
      {"Me", "Hazel", "Left", "Hazel"},     {"Hazel", "Me", "Right", "Me"},
      {"Hazel", "Hiro", "Right", "Hiro"},   {"Me", "Narator", "Left", "null"},
      {"Hiro", "Narator", "Right", "null"}, {"null", "Narator", "none", "null"},
      {"Hazel", "Hazel", "none", "Hazel"},
  };
  for (const Case& c : cases) {
    // Planting the earlier actor in the global gives each row its own starting point, without a
    // ShowActor that would itself swing the camera.
    GlobalVariables::actorToShow = c.before;
    // Called for its clearing; the result is dropped.
    Swing();
    stage->ShowActor(c.shown);
    EXPECT_EQ(Swing(), c.swing) << c.before << " -> " << c.shown;
    EXPECT_EQ(GlobalVariables::actorToShow, c.after) << c.before << " -> " << c.shown;
    // currentActor follows the request even where actorToShow does not: after Me -> Narator the
    // first is "Narator" and the second "null".
    EXPECT_EQ(stage->currentActor, c.shown);
  }
}

TEST_F(ActorManagerTest, ANewStageStartsFromNoPuppetAndClosesThePanelsItDoesNotShow) {
  EXPECT_EQ(GlobalVariables::actorToShow, "null");
  auto* narrator = SceneManager::Find("Canvas/Panel/Talk/Actor_Narator")->GetComponent<platform::Animator>();
  // The panel is opened first, so the false further down shows that it was closed and not that it
  // was never opened.
  stage->ShowActor("Narator");
  EXPECT_TRUE(narrator->GetBool("IsOpen"));
  stage->ShowActor("Me");
  EXPECT_FALSE(narrator->GetBool("IsOpen"));
  // Holders wait out of view until the camera brings one in.
  EXPECT_EQ(SceneManager::Find("Actors/Hazel")->localPosition, (platform::Vec3{0, 50, 0}));
}

// Me takes the player's name from strMyName, Hiro the entry for the current language. Hazel and
// Dexter both have isTextOnMe false, yet the label hides for Hazel and shows for Dexter, so the
// flag alone does not decide it.
TEST_F(ActorManagerTest, TheNameLabel) {
  stage->ShowActor("Me");
  EXPECT_TRUE(LabelShown());
  EXPECT_EQ(Label(), "Mira");
  stage->ShowActor("Hiro");
  EXPECT_EQ(Label(), "Hiro the Brave");
  stage->ShowActor("Hazel");  // listed, and not shown on its own
  EXPECT_FALSE(LabelShown());
  stage->ShowActor("Dexter");  // whose name always shows; none is listed
  EXPECT_TRUE(LabelShown());
  EXPECT_EQ(Label(), "");
}

TEST_F(ActorManagerTest, AFlatActorWhoseEmotionPictureIsMissingShowsThePlaceholder) {
  // The capture must exist before SetActor runs, or the error about the missing picture would go
  // unseen.
  platform::LogCapture log;
  Line line;
  line.actor = "Dexter";
  line.emotion = GlobalEnum::ActorEmotion::Joy;
  stage->SetActor(line);
  auto* image = SceneManager::Find("Canvas/Panel/Talk/Actor_Dexter/emotion")->GetComponent<platform::Image>();
  EXPECT_TRUE(platform::IsPlaceholder(image->sprite));
  EXPECT_TRUE(image->enabled());
  EXPECT_TRUE(log.HasFragment(platform::LogLevel::Error, "Dexter_Joy"));
}

TEST_F(ActorManagerTest, AnActorTheStageLacksIsLogged) {
  platform::LogCapture log;
  Line line;
  line.actor = "Ghost";
  stage->SetActor(line);
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "Ne postoji actor : -Ghost-"));
  // The value here is "none", while actorToShow uses "null" for no puppet; the two strings are not
  // interchangeable.
  EXPECT_EQ(stage->currentActor, "none");
}

TEST_F(ActorManagerTest, OnlyTheAvatarChangesClothesAndAnyPuppetsHairIsSavedAsTheAvatars) {
  stage->ChangeClothes("Sport", "Hiro");
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("myclothes"));
  stage->ChangeHairStyle("Bun", "Hiro");
  EXPECT_EQ(platform::PlayerPrefs::GetString("AvatartHairType"), "3");
  platform::LogCapture log;
  stage->ChangeHairStyle("Mohawk", "Me");
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "GetEnumType :Mohawk_"));
  EXPECT_EQ(platform::PlayerPrefs::GetString("AvatartHairType"), "7") << "one past the last hairstyle name";
  // Curly is the last name and gives 6, which is why the unknown Mohawk gave 7 above.
  stage->ChangeHairStyle("Curly", "Me");
  EXPECT_EQ(platform::PlayerPrefs::GetString("AvatartHairType"), "6");
}

TEST_F(ActorManagerTest, TheClockRunsToFortyHoursInTwoThousandFourHundredSteps) {
  stage->ShowActor("Narator_Clock");
  // The hour hand turns -30 degrees an hour and the minute hand -6 a minute, both plus 360: 9:30
  // gives 9.5 * -30 + 360 = 75 for "mala" and 30 * -6 + 360 = 180 for "velika".
  stage->ClockSet(9, 30);
  Node* clock = SceneManager::Find("Canvas/Panel/Talk/Actor_Narator_Clock/HolderTexBox/HolderTexBox/ClockHolder/Clock");
  EXPECT_FLOAT_EQ(clock->Find("mala")->localEulerAngles.z, 9.5f * -30 + 360);
  EXPECT_FLOAT_EQ(clock->Find("velika")->localEulerAngles.z, 30 * -6 + 360);
  // The loop's cap of 5000 frames is about twice the 2400 needed, so a stalled clock ends it and
  // fails the check after it instead of hanging the test.
  stage->AnimationClock(true);
  // 0:00, then a minute a step; at 60 frames a second a step takes a frame.
  for (int frames = 0; stage->animaH < 40 && frames < 5000; ++frames) runtime.Step();
  EXPECT_EQ(stage->animaH * 60 + stage->animaMin, 2400);
  runtime.Run(5);
  EXPECT_EQ(stage->animaH * 60 + stage->animaMin, 2400) << "it stops at 40:00";
  // The angle is compared unwrapped: 40 * -30 + 360 = -840, not its equivalent between 0 and 360.
  EXPECT_FLOAT_EQ(clock->Find("mala")->localEulerAngles.z, 40 * -30 + 360);
  stage->AnimationClock(false);
  EXPECT_EQ(stage->animaH, 0);
}

TEST_F(ActorManagerTest, SlidesTakePointFourSecondsAndEndOnTheirLastFrame) {
  stage->ShowActor("Hazel");
  Node* holder = SceneManager::Find("Actors/Hazel");
  // Holders wait at y 50, so this one is put at the origin to give the slide a known start.
  holder->localPosition = {0, 0, 0};
  stage->MoveActor(-2.5f);
  runtime.Run(12);  // 0.2 s
  // Half of the 24 frames gives half of -2.5. One frame moves about 0.104, so a tolerance of 0.05
  // does not let the slide be a whole frame off.
  EXPECT_NEAR(holder->localPosition.x, -1.25f, 0.05f);
  runtime.Run(30);
  // The last frame before 0.4 s (the 23rd of 24) is the last one written.
  EXPECT_NEAR(holder->localPosition.x, -2.5f * 23 / 24, 1e-4f);
  stage->ResetLocalPosition();
  runtime.Run(30);
  // The way back may also stop a frame short, about 2.4 / 24 = 0.1 from zero, which the tolerance
  // of 0.2 allows for.
  EXPECT_NEAR(holder->localPosition.x, 0, 0.2f);
}

}  // namespace
}  // namespace TemplateStory
