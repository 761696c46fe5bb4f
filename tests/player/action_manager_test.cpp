// Actions: how their texts are read, and what the dispatcher does with them
// on a story screen.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/io/prefs.h"
#include "player/action_manager.h"
#include "story/action_story.h"
#include "story/global_variables.h"
#include "story_stage.h"

namespace TemplateStory {
namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::PlayerPrefs;

// The first underscore ends the function name and each later one separates two parameters. Empty
// pieces are kept: "SoundOn__x" gives "" and "x", and "Finished_" gives one empty parameter, not
// none. ToString has to join the pieces back into exactly the text that was read.
TEST(ActionStoryParse, NameThenParametersSplitAtEveryUnderscore) {
  struct Case {
    const char* text;
    const char* function;
    std::vector<std::string> parameters;
  };
  const Case cases[] = {
      {"LoadHidden_12", "LoadHidden", {"12"}},
      {"AnalitcStoryItem_50b_0", "AnalitcStoryItem", {"50b", "0"}},
      {"ClockSet_9_30", "ClockSet", {"9", "30"}},
      {"SoundOn__x", "SoundOn", {"", "x"}},
      {"Finished_", "Finished", {""}},
  };
  for (const Case& c : cases) {
    ActionStory action(c.text);
    // Fatal on purpose: function is an optional, and the next check dereferences it.
    ASSERT_TRUE(action.function) << c.text;
    EXPECT_EQ(*action.function, c.function);
    EXPECT_EQ(action.listParameter, c.parameters) << c.text;
    EXPECT_EQ(action.ToString(), c.text);
  }
}

// A bare name is reported as an error but still yields a usable function with an empty parameter
// list. Empty text and a missing text both leave function unset, which is how the dispatcher can
// tell that there is nothing to run.
TEST(ActionStoryParse, ErrorTexts) {
  LogCapture log;
  ActionStory bare("ShowChapterName");
  EXPECT_EQ(*bare.function, "ShowChapterName");
  EXPECT_TRUE(bare.listParameter.empty());
  EXPECT_TRUE(log.Has(LogLevel::Error, "Action bez parametara: ShowChapterName"));
  ActionStory empty("");
  EXPECT_FALSE(empty.function);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Action prazana string."));
  ActionStory none(std::nullopt);
  EXPECT_FALSE(none.function);
  // The hash sign separates whole actions, and the underscore then splits each one, so this text
  // gives two actions with one parameter each.
  const auto list = ActionStory::ParseList("SoundOn_Rain#AnimationActor_Phone");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].ToString(), "SoundOn_Rain");
  EXPECT_EQ(list[1].ToString(), "AnimationActor_Phone");
}

// The vectors are compared element by element, so order counts as well as spelling. A new action
// must be added here at the same position as in ActionNames(), and the odd spellings are the keys
// themselves, so they must stay as they are.
TEST(ActionVocabulary, TheStoryFilesFortyFiveNamesAndTheBall) {
  const std::vector<std::string> names = {
      "SchoolInDarkness", "SchoolInDarknessFadeOut", "ShowChapterName", "MoveBackground", "ShowEditAvatar",
      "SoundOn", "SoundOff", "SetTransition", "SetSecondBackground", "LightRoom", "AnimationActor",
      "AnalitcStoryItem", "LoadFBVideo", "NextScene", "Finished", "Unknown", "ChangeClothes", "ShowChangeClothesImg",
      "MiniGame", "Sentinel", "ShowItem", "SetMeBowWepon", "SetHiroHelmet", "ChangeClothesOther", "ChangeHairstyle",
      "ChangeHairstyleOther", "AnimationActorStop", "PaperAnim", "PhotoAnim", "FoundItem", "FoundItem2",
      "Unconscios", "MomentAnimStay", "MomentAnimStay1", "StripNext", "MomentGrandpa", "LoadHidden", "MomentAnim",
      "MomentAnimShare", "Particle", "CalendarShow", "ClockSet", "ClockAnima", "ShowChoiceser", "SMSConversation",
      "BallSetActive", "BallAnimation"};
  EXPECT_EQ(ActionManager::ActionNames(), names);
}

class ActionManagerTest : public testing::StoryStageTest {
 protected:
  void SetUp() override {
    Open();
    Run(30);
    actions = Get<ActionManager>("Aplikacija");
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs with a null
    // dispatcher.
    ASSERT_TRUE(actions);
    // Cleared last, so that the transcript holds only what the test itself causes and not what
    // opening the screen produced.
    events.clear();
  }
  // Builds a single action and does not split at the hash sign; a whole line of actions has to go
  // through ParseList.
  void Do(const std::string& text) { actions->DoAction(ActionStory(text)); }
  // Belongs to the screen that is open now. After a reload it must be fetched again, as the editor
  // test does.
  ActionManager* actions = nullptr;
};

TEST_F(ActionManagerTest, UnknownEmptyAndIncompleteActionsAreLoggedAndSkipped) {
  LogCapture log;
  actions->DoAction(ActionStory(""));
  EXPECT_TRUE(log.Has(LogLevel::Error, "Nema akcije za ovaj deo price!!!"));
  Do("Fly_away");
  EXPECT_TRUE(log.Has(LogLevel::Error, "Ne postoji HANDLER za funkciju : Fly"));
  Do("ChangeClothesOther_Sport");
  EXPECT_TRUE(log.Has(LogLevel::Error, "Action ChangeClothesOther needs 2 parameters, has 1"));
  Do("ClockSet_9_half");
  EXPECT_TRUE(log.Has(LogLevel::Error, "Action ClockSet: 'half' is not a whole number"));
  // Every one reached the transcript.
  EXPECT_EQ(Events("action"), (std::vector<std::string>{"Fly|away", "ChangeClothesOther|Sport", "ClockSet|9_half"}));
}

TEST_F(ActionManagerTest, StoreActionsAndAnalytics) {
  Do("NextScene_3b");
  Do("Finished_1");
  Do("SetTransition_2");
  Do("AnalitcStoryItem_1_0");
  // The parameter 3b is the stored value, while the key names the scene that is being left.
  EXPECT_EQ(PlayerPrefs::GetString("NextScene_scene_1"), "3b");
  EXPECT_EQ(PlayerPrefs::GetString("Finished_1"), "End");
  EXPECT_EQ(PlayerPrefs::GetInt("Transition"), 2);
  // back() on an empty container is undefined, so the test stops here if no host call was
  // recorded.
  ASSERT_FALSE(host->calls.empty());
  EXPECT_EQ(host->calls.back().method, "flurryAnalytics");
  EXPECT_EQ(std::get<std::string>(host->calls.back().arg), "StortyItem|scene|1|item|0");
}

TEST_F(ActionManagerTest, LightRoomAndTheSecondBackground) {
  Do("LightRoom_Off");
  // The node is a dark cover, so the sense is inverted: light off shows it and light on hides it.
  EXPECT_TRUE(Shown("CanvasBack/BlackCoverLight"));
  Do("LightRoom_On");
  EXPECT_FALSE(Shown("CanvasBack/BlackCoverLight"));

  Do("SetSecondBackground_0");
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt("SecondBackground", -1), 0);
  EXPECT_TRUE(Shown("CanvasBack/Panel/Background/SecondBackground"));
  // 1: the second background goes and the story advances a line (at once:
  // this screen has no transition cover to close first).
  const int32_t line = GlobalVariables::storyBook->currentLine;
  Do("SetSecondBackground_1");
  EXPECT_EQ(PlayerPrefs::GetInt("SecondBackground"), 1);
  EXPECT_EQ(GlobalVariables::isNextScene, 9);
  EXPECT_FALSE(Shown("CanvasBack/Panel/Background/SecondBackground"));
  // Nothing is run between the action and this check, so the line must have advanced inside
  // DoAction itself.
  EXPECT_EQ(GlobalVariables::storyBook->currentLine, line + 1);
}

TEST_F(ActionManagerTest, TheBackgroundSlidesOnlyWhenItIsElsewhere) {
  auto* background = Get<platform::Animator>("CanvasBack/Panel/Background");
  Do("MoveBackground_Left");
  EXPECT_EQ(Find("CanvasBack")->tag, "Left");
  // Read before any frame runs, because the animator uses the trigger up when it takes the
  // transition. After Run(1) only the new state shows that it fired.
  EXPECT_TRUE(background->GetTrigger("goLeftCenter"));
  Run(1);
  EXPECT_EQ(background->GetCurrentStateName(), "CenterToLeft");
  Do("MoveBackground_Left");
  // The tag already says Left, so the repeated action must not set the trigger again; otherwise
  // the slide would restart from the centre.
  EXPECT_FALSE(background->GetTrigger("goLeftCenter"));
  LogCapture log;
  Do("MoveBackground_Up");
  EXPECT_TRUE(log.Has(LogLevel::Error, "BackgroundSet - invalid TAG : "));
}

TEST_F(ActionManagerTest, ActionsOfALineRunInOrder) {
  for (const ActionStory& action : ActionStory::ParseList("SoundOn_Rain#AnimationActor_Phone")) actions->DoAction(action);
  EXPECT_EQ(Events("action"), (std::vector<std::string>{"SoundOn|Rain", "AnimationActor|Phone"}));
  // The animation was for a phone, which Anna is not: logged, and nothing is left pending.
  EXPECT_EQ(GlobalVariables::strAnimActor, "none");
}

TEST_F(ActionManagerTest, AConversationOffDoesNothing) {
  LogCapture log;
  Do("SMSConversation_off_Me");
  Do("SMSConversation_OFF_Me");
  // Both spellings of the first parameter, off and OFF, have to be accepted without an error or a
  // warning.
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(ActionManagerTest, TheEditorButtonLeadsAwayAndTheLineGoesOnOnTheWayBack) {
  // A Ref turns false once its node is destroyed, so it can tell a reopened screen from the old
  // one, which a lookup by path could not.
  const platform::Ref<platform::Node> screen(Find("Canvas"));
  Do("ShowEditAvatar");
  EXPECT_EQ(PlayerPrefs::GetInt("ShowEditAvatar", -1), 1);
  // This package has no editor: it is handed over and the story screen opens again.
  EXPECT_EQ(Events("handover"), std::vector<std::string>{"EditorCharacter"});
  // The handover is recorded at once, but the old screen is only replaced when the next frame
  // runs.
  Run(1);
  EXPECT_FALSE(screen) << "the screen was not opened again";
  actions = Get<ActionManager>("Aplikacija");
  TypeOut();
  const int32_t line = GlobalVariables::storyBook->currentLine;
  Do("ShowEditAvatar");
  // The stored key is what separates the two visits. The first action finds none, writes 1 and
  // leaves for the editor; the second finds it, removes it and moves the story on one line instead
  // of leaving again.
  EXPECT_FALSE(PlayerPrefs::HasKey("ShowEditAvatar"));
  EXPECT_EQ(GlobalVariables::storyBook->currentLine, line + 1);
}

}  // namespace
}  // namespace TemplateStory
