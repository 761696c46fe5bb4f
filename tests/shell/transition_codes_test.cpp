// What each transition code does once the cover has closed.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/io/prefs.h"
#include "shell/escape_button.h"
#include "shell/menu_manager.h"
#include "shell/scena_controler.h"
#include "shell_fixture.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

namespace {

using platform::PlayerPrefs;
using TemplateStory::GlobalVariables;
using TemplateStory::StoryCursor;

// These tests leave a screen by a numeric code, wait for the cover, and look at where the story
// and the screens have ended up.
class TransitionCodes : public shell_testing::ShellTest {
 protected:
  // With the flag set, scene_1 opens as itself instead of giving way to the main menu.
  TransitionCodes() { GlobalVariables::isFirstSceneLoaded = true; }
  // Opens the screen, lets its cover open, then leaves with the code; the
  // screen stays until the cover has closed.
  void LeaveWith(const std::string& screen, int code) {
    // The 15 frames are needed because a cover that has not begun to open acts on a code at once,
    // and the check for waiting below would fail.
    Open(screen);
    Run(15);
    // Events from the opening are dropped, so a test that reads them afterwards sees only what the
    // leaving caused.
    events.clear();
    Scena()->CloseCover(code);
    EXPECT_EQ(GlobalVariables::isNextScene, code);
    // Three frames are too few for the cover to close, so the old screen must still be there. The
    // 12 that follow make 15 in all, a quarter of a second, by which time the code has been
    // carried out.
    Run(3);
    EXPECT_EQ(Screen(), screen) << "code " << code << " did not wait for the cover";
    Run(12);
  }
  // Needs a screen that has the AplikacijaMenu node, since the component found there is used
  // directly.
  static std::string State() { return Get<EscapeButton>("AplikacijaMenu")->StateToEscape(); }
};

TEST_F(TransitionCodes, CodesThatLoadAScreenLoadItOnceTheCoverHasClosed) {
  struct Case {
    int code;
    StoryCursor cursor;
    const char* expected;
    StoryCursor after;
  };
  // Code 1 loads the scene at the cursor as it stands, while 7 first moves the cursor on, from
  // scene 0 to scene 1, and so opens scene_2 as well. The other rows leave the cursor where it
  // was, and 0 and 42 both end on the main menu.
  const Case cases[] = {
      {1, {0, 1, 0, 0, -1}, "scene_2", {0, 1, 0, 0, -1}},
      {2, {1, 0, 0, 0, -1}, "EndMenu", {1, 0, 0, 0, -1}},
      {7, {0, 0, 0, 0, -1}, "scene_2", {0, 1, 0, 0, -1}},
      {8, {0, 0, 0, 0, -1}, "MainMenu", {0, 0, 0, 0, -1}},
      {10, {0, 0, 0, 0, -1}, "EditorCharacter", {0, 0, 0, 0, -1}},
      {0, {0, 0, 0, 0, -1}, "MainMenu", {0, 0, 0, 0, -1}},
      {42, {0, 0, 0, 0, -1}, "MainMenu", {0, 0, 0, 0, -1}},
  };
  for (const Case& c : cases) {
    GlobalVariables::storyBook->cursor() = c.cursor;
    // A main menu reads the progress again, so without this save it would bring back the place
    // stored in an earlier case.
    GlobalVariables::SaveCurrentProgress();
    LeaveWith("scene_1", c.code);
    EXPECT_EQ(Screen(), c.expected) << "code " << c.code;
    EXPECT_EQ(GlobalVariables::storyBook->cursor(), c.after) << "code " << c.code;
  }
}

TEST_F(TransitionCodes, TheMainMenuOpensOnTheMapAfterCodeEight) {
  GlobalVariables::mapToShow = "2";
  LeaveWith("scene_1", ScenaControler::kMainMenuOnMap);
  EXPECT_TRUE(GeneralGlobalVariables::showMapAfterTransition);
  EXPECT_TRUE(IsOpen("Canvas/Maps"));
  ASSERT_TRUE(GlobalVariables::selectedChapter);
  // Maps go by the chapter's name, which counts from 1: "2" is the chapter at index 1.
  EXPECT_EQ(GlobalVariables::selectedChapter->name, "2");
  EXPECT_EQ(State(), "map");
  // The next closing of the cover clears the flag first.
  LeaveWith("MainMenu", ScenaControler::kLoadCurrentScene);
  EXPECT_FALSE(GeneralGlobalVariables::showMapAfterTransition);
}

TEST_F(TransitionCodes, CodeThreeStartsTheSelectedChapterOrGoesOnInTheCurrentOne) {
  // Another chapter: its start.
  GlobalVariables::storyBook->cursor() = StoryCursor{0, 1, 0, 0, -1};
  GlobalVariables::SaveCurrentProgress();
  Open("MainMenu");
  // The cursor is in chapter 0 and the selection is the chapter at index 1, so the story jumps to
  // that chapter's first scene. With two scenes to a chapter, that is scene_3.
  GlobalVariables::selectedChapter = GlobalVariables::storyBook->listChapter[1];
  Scena()->ShowNextScene();
  Run(15);
  EXPECT_EQ(Screen(), "scene_3");
  EXPECT_EQ(PlayerPrefs::GetInt("currentChapter"), 1);
  // The chapter the story is in: where it stopped.
  GlobalVariables::storyBook->cursor() = StoryCursor{1, 1, 0, 0, -1};
  // The selection is the same as before, but the story now stands in that chapter at scene index
  // 1. It goes on in scene_4 instead of starting over at scene_3.
  GlobalVariables::SaveCurrentProgress();
  Open("MainMenu");
  GlobalVariables::selectedChapter = GlobalVariables::storyBook->listChapter[1];
  Scena()->ShowNextScene();
  Run(15);
  EXPECT_EQ(Screen(), "scene_4");
}

TEST_F(TransitionCodes, WithoutALevelScreenTheStoryGoesOnPastTheLevelWithoutAStar) {
  struct Case {
    int hiddenScene;
    StoryCursor cursor;
    int starsBefore;
    const char* screen;
    StoryCursor after;
    int savedLine;  // the next scene is not saved until it is left
  };
  // Scene 1's game leaves the scene going on at the next line; scene 2's
  // ends the chapter (its last scene); scene 3's goes on to the next scene.
  const Case cases[] = {
      {1, {0, 0, 0, 0, -1}, 0, "scene_1", {0, 0, 0, 1, -1}, 1},
      {2, {0, 1, 0, 0, -1}, 2, "EndMenu", {1, 0, 0, 0, -1}, 0},
      {3, {1, 0, 0, 0, -1}, 0, "scene_4", {1, 1, 0, 0, -1}, 1},
  };
  for (const Case& c : cases) {
    GlobalVariables::storyBook->cursor() = c.cursor;
    const std::string key = std::to_string(c.hiddenScene);
    // The second case begins with two stars, so the check after the transition would notice a
    // count that was reset as well as one that was raised.
    PlayerPrefs::SetInt("FinishedHidden_" + key, c.starsBefore);
    PlayerPrefs::SetInt("ShowMiniGame_" + key, 1);
    GlobalVariables::idOfHiddenScene = c.hiddenScene;
    // Every case leaves from scene_1, whatever its cursor says, so the outcome depends on the
    // hidden scene's number and the cursor, not on the screen being left.
    LeaveWith("scene_1", ScenaControler::kLevel);
    EXPECT_EQ(Events("handover"), std::vector<std::string>{"Level"});
    EXPECT_EQ(Screen(), c.screen) << "hidden scene " << c.hiddenScene;
    EXPECT_EQ(PlayerPrefs::GetInt("FinishedHidden_" + key), c.starsBefore);
    EXPECT_EQ(PlayerPrefs::GetInt("ShowMiniGame_" + key), 0);
    EXPECT_EQ(GlobalVariables::storyBook->cursor(), c.after) << "hidden scene " << c.hiddenScene;
    EXPECT_EQ(PlayerPrefs::GetInt("currentLine"), c.savedLine);
  }
}

TEST_F(TransitionCodes, AReplayWithoutALevelScreenReturnsToTheMapWithoutAStar) {
  GeneralGlobalVariables::playOnlyHidden = true;
  // Scene 3 is the first scene of the second chapter, which is why the replay comes back to map
  // "2" below.
  GeneralGlobalVariables::idOfStorryScene = "3";
  GlobalVariables::idOfHiddenScene = 3;
  PlayerPrefs::SetInt("FinishedHidden_3", 2);
  LeaveWith("MainMenu", ScenaControler::kLevel);
  EXPECT_EQ(Screen(), "MainMenu");
  EXPECT_EQ(PlayerPrefs::GetInt("FinishedHidden_3"), 2);
  EXPECT_EQ(GlobalVariables::mapToShow, "2");
  EXPECT_EQ(GlobalVariables::isNextScene, ScenaControler::kMainMenuOnMap);
  EXPECT_TRUE(IsOpen("Canvas/Maps"));
}

TEST_F(TransitionCodes, CodeFiveOpensTheChaptersMapAndCodeSixGoesBackToTheList) {
  Open("MainMenu");
  Run(15);
  // The chapter list is opened first so that code 5 has an overlay to close before the map takes
  // its place.
  Get<MenuManager>("Canvas")->PlayOpenAnimation(Get<platform::Animator>("Canvas/Chapters"));
  Run(10);
  GlobalVariables::prevMapToShow = "1";
  GlobalVariables::mapToShow = "2";
  Scena()->CloseCover(ScenaControler::kOpenMap);
  Run(15);
  EXPECT_EQ(Screen(), "MainMenu");
  EXPECT_FALSE(IsOpen("Canvas/Chapters"));
  EXPECT_TRUE(IsOpen("Canvas/Maps"));
  EXPECT_EQ(State(), "map");
  EXPECT_TRUE(IsOpen("Canvas/Panel/TransitionCover")) << "the cover opens again";

  // The capture starts after the map has opened, so the error checked at the end comes from the
  // way back.
  platform::LogCapture log;
  Get<MenuManager>("Canvas")->ReturnFromMapMenu();
  EXPECT_EQ(GlobalVariables::isNextScene, ScenaControler::kReturnToChapters);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt("Transition", -1), 0);
  Run(15);
  EXPECT_FALSE(IsOpen("Canvas/Maps"));
  EXPECT_TRUE(IsOpen("Canvas/Chapters"));
  EXPECT_EQ(State(), "chapters");
  // Both the previous map and the one just shown must be hidden, not only the latter.
  EXPECT_FALSE(Shown("Canvas/Maps/Maps/1"));
  EXPECT_FALSE(Shown("Canvas/Maps/Maps/2"));
  EXPECT_TRUE(IsOpen("Canvas/Panel/TransitionCover"));
  // This menu has no chapter list: logged, and the menu works without it.
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "Ne mogu da pronadjem objekat Chapters/ChapterScroll/Scroll"));
}

TEST_F(TransitionCodes, CodeNineDropsTheSecondBackgroundAndUncovers) {
  PutCursor(0, 0);
  Open("scene_5");
  // Switched on by hand, so the check at the end sees a change whatever the screen did when it
  // opened.
  Find("CanvasBack/Panel/Background/SecondBackground")->SetActive(true);
  Run(15);
  Scena()->CloseCover(ScenaControler::kSecondBackground);
  Run(15);
  EXPECT_EQ(Screen(), "scene_5");
  EXPECT_FALSE(Shown("CanvasBack/Panel/Background/SecondBackground"));
  EXPECT_TRUE(IsOpen("Canvas/Panel/TransitionCover"));
}

TEST_F(TransitionCodes, AScreenThePackageLacksIsHandedOver) {
  Open("scene_1");
  Run(15);
  events.clear();
  // Calling DoTransition directly passes over the cover, so the handover can be read without
  // running a frame.
  Scena()->DoTransition(ScenaControler::kLevel);
  // A fatal assertion, because front() on an empty list is undefined.
  ASSERT_FALSE(Events("handover").empty());
  EXPECT_EQ(Events("handover").front(), "Level");
}

TEST_F(TransitionCodes, ACoverStillCoveringActsAtOnce) {
  PutCursor(0, 1);
  // The screen is loaded directly because Open would also run a frame, and the cover could begin
  // to open in it.
  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("scene_1"));
  // The cover has not begun to open: no closing animation would end.
  Scena()->CloseCover(ScenaControler::kLoadCurrentScene);
  // One frame is enough here, where the other tests wait 15 for the closing animation.
  Run(1);
  EXPECT_EQ(Screen(), "scene_2");
}

}  // namespace
