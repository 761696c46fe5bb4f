// The story flow on a story screen: lines typed in turn, the answer panels,
// responses, actions, the hidden-object game's hand-over and the end of a
// scene, all through the screen's own buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/actor_control.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/input/raw_input.h"
#include "platform/io/prefs.h"
#include "platform/ui/text.h"
#include "player/story_manager.h"
#include "player/text_box.h"
#include "story/global_variables.h"
#include "story_stage.h"

namespace TemplateStory {
namespace {

using platform::PlayerPrefs;
// Ends in a slash, so a node's name can be added directly.
const std::string kTalk = "Canvas/Panel/Talk/";

// Adds nothing to the stage fixture, which gives each test fresh state; it names the suite and is
// the base of AtTheChoice.
class StoryManagerTest : public testing::StoryStageTest {};

TEST_F(StoryManagerTest, LinesTypeOneAfterTheOtherAndAThoughtIsNotSpoken) {
  Open();
  // 12 frames. At 0.03 s a letter the 14 letters of "Hello, Player!" need 0.42 s, so the line is
  // still typing and the skip button shows in place of Next.
  RunSeconds(0.2);
  // The event is sent with the full text when the line starts, with actor, emotion and text as its
  // fields.
  EXPECT_EQ(Events("line"), std::vector<std::string>{"Anna|Joy|Hello, Player!"});
  EXPECT_TRUE(Shown(kTalk + "ButtonEOL"));
  EXPECT_FALSE(Shown(kTalk + "ButtonNext"));
  TypeOut();
  EXPECT_EQ(BubbleText(), "Hello, Player!");
  EXPECT_TRUE(Shown(kTalk + "ButtonNext"));

  Press(kTalk + "ButtonNext");
  TypeOut();
  EXPECT_EQ(Events("line").back(), "Me|Neutral|I wonder why.");
  EXPECT_EQ(BubbleText(), "I wonder why.");
  EXPECT_EQ(Bubble()->GetText()->fontStyle, platform::FontStyle::Italic);
  EXPECT_FALSE(Get<ActorControl>("Actors/Me/Me")->isTalk);
}

}  // namespace
}  // namespace TemplateStory

namespace TemplateStory {
namespace {

// Up to the Choices item's panel.
class AtTheChoice : public StoryManagerTest {
 protected:
  // TypeOut has to come before each Press, because Next stays hidden while a line types and
  // pressing a hidden button fails the test.
  void SetUp() override {
    Open();
    for (int line = 0; line < 3; ++line) {
      TypeOut();
      Press(kTalk + "ButtonNext");
    }
    Run(2);
  }
  // Finds the label of a hidden button too, which the check of the unused answers relies on.
  std::string AnswerText(int i) {
    return Get<platform::Text>(kTalk + "Choiceser/AnswerHolder/Answer" + std::to_string(i) + "/Text")->text;
  }
};

TEST_F(AtTheChoice, TheQuestionIsTypedThenThePanelShowsItsAnswers) {
  EXPECT_EQ(Events("line").back(), "Anna|Neutral|Do we stay?");
  // All answers sit in one field, parted by " | ", while a bare "|" parts the fields.
  EXPECT_EQ(Events("choice"), std::vector<std::string>{"Choices|Do we stay?|Stay with Player | Leave"});
  // The question stays in the bubble, whole; the story waits for an answer.
  EXPECT_EQ(BubbleText(), "Do we stay?");
  EXPECT_FALSE(Shown(kTalk + "ButtonNext"));
  EXPECT_FALSE(Shown(kTalk + "ButtonEOL"));
  // The cover waits at (0, 3000) in the stage and is moved to the origin while a panel is open.
  EXPECT_EQ(Find(kTalk + "BlackCoverChoiceser")->rect.anchoredPosition, (platform::Vec2{0, 0}));
  EXPECT_TRUE(Get<platform::Animator>(kTalk + "Choiceser")->GetBool("IsOpen"));
  // The stage gives the labels no text, so "Answer2" and "Answer3" are written by the player's
  // code when it fills the panel, even on the buttons it leaves hidden.
  const std::pair<const char*, bool> buttons[] = {
      {"Stay with Player", true}, {"Leave", true}, {"Answer2", false}, {"Answer3", false}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(AnswerText(i), buttons[i].first);
    EXPECT_EQ(Shown(kTalk + "Choiceser/AnswerHolder/Answer" + std::to_string(i)), buttons[i].second) << i;
  }
}

TEST_F(AtTheChoice, AnAnswerShowsItsResponseThenRunsItsActionsThenTheStoryGoesOn) {
  // Drops the events of the lines before, so the positions below count from the press.
  events.clear();
  Press(kTalk + "Choiceser/AnswerHolder/Answer1");
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0].kind, "answer");
  EXPECT_EQ(Events("answer"), std::vector<std::string>{"1|Leave"});
  // Position of the first event of this kind whose first field has the given value, or
  // events.size() if there is none. The kind is compared first, so the fields of other kinds are
  // not touched.
  auto at = [&](const std::string& kind, const std::string& first) {
    return std::find_if(events.begin(), events.end(),
                        [&](const auto& e) { return e.kind == kind && e.fields[0].second == first; }) -
           events.begin();
  };
  EXPECT_LT(at("line", "Anna"), at("action", "SoundOn"));
  EXPECT_EQ(Events("line").back(), "Anna|Neutral|Then go.");
  EXPECT_EQ(Find(kTalk + "BlackCoverChoiceser")->rect.anchoredPosition, (platform::Vec2{0, 3000}));
  EXPECT_FALSE(Get<platform::Animator>(kTalk + "Choiceser")->GetBool("IsOpen"));
  // Past the response: the next item, and the answer is dropped.
  TypeOut();
  Press(kTalk + "ButtonNext");
  EXPECT_EQ(Events("line").back(), "Narator|Neutral|Later that day.");
  EXPECT_EQ(GlobalVariables::storyBook->cursor(), (StoryCursor{0, 0, 2, 0, -1}));
}

TEST_F(AtTheChoice, KeysPressTheShownAnswersInOrder) {
  // A key needs a frame between down and up for the story to see it pressed.
  platform::RawInput::KeyEvent(platform::Key::Digit3, true);  // only two answers: nothing
  Run(1);
  platform::RawInput::KeyEvent(platform::Key::Digit3, false);
  platform::RawInput::KeyEvent(platform::Key::Digit1, true);
  Run(1);
  platform::RawInput::KeyEvent(platform::Key::Digit1, false);
  // Keys count from 1 and answers from 0, so Digit1 gives answer 0. Being the only entry, it also
  // shows that Digit3 did nothing.
  EXPECT_EQ(Events("answer"), std::vector<std::string>{"0|Stay with Player"});
  EXPECT_EQ(PlayerPrefs::GetString("NextScene_scene_1"), "2");
  // Space shows the line at once, then goes on.
  platform::RawInput::KeyEvent(platform::Key::Space, true);
  // Only three frames pass between the answer's key and the check, while five letters need about
  // nine, so the whole "Good." can only come from the skip. The same press does not also go past
  // the line.
  Run(1);
  platform::RawInput::KeyEvent(platform::Key::Space, false);
  Run(1);
  EXPECT_EQ(BubbleText(), "Good.");
  EXPECT_TRUE(Shown(kTalk + "ButtonNext"));
}

TEST_F(StoryManagerTest, WithoutALevelScreenTheSceneOpensAgainAtTheNextLineWithoutAStar) {
  GlobalVariables::storyBook->cursor() = StoryCursor{0, 0, 2, 0, -1};
  // A count other than zero, so that both an added star and a reset would show.
  PlayerPrefs::SetInt("FinishedHidden_1", 4);
  Open();
  RunSeconds(0.4);
  // The level's line is marked and left behind, with no star for a level not played.
  EXPECT_EQ(PlayerPrefs::GetInt("ShowMiniGame_1", -1), 0);
  EXPECT_EQ(Events("handover"), std::vector<std::string>{"Level"});
  EXPECT_EQ(GlobalVariables::idOfHiddenScene, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("FinishedHidden_1"), 4);
  // The saved line has moved from 0 to 1, so the reopened scene starts after the level's line and
  // does not hand over again.
  EXPECT_EQ(PlayerPrefs::GetInt("currentLine"), 1);
  EXPECT_EQ(Events("line").back(), "Narator|Neutral|After the game.");
}

TEST_F(StoryManagerTest, TheEndOfASceneOpensTheNextScenesScreenWithAnAdvert) {
  // The last line of the first scene, so a single Next ends the scene.
  GlobalVariables::storyBook->cursor() = StoryCursor{0, 0, 2, 1, -1};
  Open();
  TypeOut();
  EXPECT_TRUE(Adverts().empty()) << "the first scene of a chapter has no advert";
  Press(kTalk + "ButtonNext");
  Run(2);
  EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "scene_2");
  // Scene 1 of the same chapter, from its first item and line.
  EXPECT_EQ(GlobalVariables::storyBook->cursor(), (StoryCursor{0, 1, 0, 0, -1}));
  RunSeconds(0.2);
  EXPECT_EQ(Adverts(), std::vector<std::string>{"Click"});
  EXPECT_EQ(Events("line").back(), "Me|Neutral|Scene two.");
}

TEST_F(StoryManagerTest, HairAndClothesApplyWhileThePanelIsOpenAndConfirmGoesOn) {
  // Starts right at the hair choice in the second scene, without playing up to it.
  GlobalVariables::storyBook->cursor() = StoryCursor{0, 1, 1, 1, -1};
  Open("scene_2");
  RunSeconds(0.2);
  const std::string holder = kTalk + "ChoiceserHairClothes/AnswerHolder/";
  EXPECT_EQ(Events("choice").back(), "ChoicesHairClothes|Which hair?|A bun for Player | Waves");
  // No names on this panel.
  EXPECT_EQ(Get<platform::Text>(holder + "Answer0/Text")->text, "A bun for ****");
  EXPECT_FALSE(Shown(holder + "ButtonOkClose"));
  // Each answer on this panel also has a listener that shows the OK button, see Panel in
  // story_stage.cpp.
  Press(holder + "Answer0");
  EXPECT_EQ(PlayerPrefs::GetString("AvatartHairType"), "3");
  EXPECT_TRUE(Shown(holder + "Answer0/Image"));
  // A second pick replaces the first, in the saved value as well as in the mark on the button;
  // nothing is final before OK.
  Press(holder + "Answer1");
  EXPECT_EQ(PlayerPrefs::GetString("AvatartHairType"), "1");
  EXPECT_FALSE(Shown(holder + "Answer0/Image"));
  EXPECT_TRUE(Shown(holder + "Answer1/Image"));
  EXPECT_TRUE(Events("line").empty()) << "the response waits for OK";
  Press(holder + "ButtonOkClose");
  RunSeconds(0.2);
  EXPECT_EQ(Events("line").back(), "Me|Joy|Much better.");
  EXPECT_FALSE(Shown(holder + "ButtonOkClose"));
}

TEST_F(StoryManagerTest, TheEndLineStopsTheStoryAndTheLastChapterSceneHandsOverTheEndMenu) {
  GlobalVariables::storyBook->cursor() = StoryCursor{0, 1, 2, 0, -1};
  Open("scene_2");
  // "THE END !!!" needs about 0.33 s to type, so after a full second the missing Next button is no
  // matter of timing.
  RunSeconds(1);
  EXPECT_EQ(Events("line").back(), "Anna|Neutral|THE END !!!");
  EXPECT_FALSE(Shown(kTalk + "ButtonNext"));
  EXPECT_FALSE(Shown(kTalk + "ButtonEOL"));
  // Past it (as a script would go), the chapter ends: the cursor goes to the
  // next chapter's start, unsaved, and the end menu is handed over.
  Get<StoryManager>("Aplikacija")->Next();
  EXPECT_EQ(GlobalVariables::storyBook->cursor(), (StoryCursor{1, 0, 0, 0, -1}));
  EXPECT_EQ(Events("handover"), std::vector<std::string>{"EndMenu"});
  // The chapter in the cursor is already 1 while the stored one still reads 0.
  EXPECT_EQ(PlayerPrefs::GetInt("currentChapter"), 0);
}

}  // namespace
}  // namespace TemplateStory
