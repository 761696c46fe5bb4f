// How screens are set up when they are created and when they start.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/io/prefs.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "shell/scena_controler.h"
#include "shell_fixture.h"
#include "story/global_variables.h"

namespace {

using platform::PlayerPrefs;
using TemplateStory::GlobalVariables;
using ChapterStatus = TemplateStory::GlobalEnum::ChapterStatus;

// Opens no screen by itself: a test chooses whether isFirstSceneLoaded is set before its first
// Open, and that decides between a first start and an app already under way.
class ScreenRules : public shell_testing::ShellTest {};

TEST_F(ScreenRules, StartingOnAStoryScreenOpensTheMainMenuFirst) {
  // The cursor is on a chapter's second scene, where scene_2 would normally bring an advert. The
  // empty "startAction" list therefore shows that the main menu took over first.
  PutCursor(0, 1);
  Open("scene_2");
  // The change of screen is complete only after one more frame than the one Open runs.
  Run(1);
  EXPECT_EQ(Screen(), "MainMenu");
  EXPECT_TRUE(GlobalVariables::isFirstSceneLoaded);
  EXPECT_TRUE(HostCalls("startAction").empty()) << "no advert for a screen that was never shown";
  // Once the app is under way, a story screen opens as itself.
  Open("scene_2");
  EXPECT_EQ(Screen(), "scene_2");
}

TEST_F(ScreenRules, OnlyTheFirstStartEverOpensTheLanguagePanel) {
  Open("MainMenu");
  Run(10);
  EXPECT_TRUE(IsOpen("Canvas/StartLanguage"));
  EXPECT_FLOAT_EQ(Get<platform::CanvasGroup>("Canvas/MainMenu/BgIntroHolder/Logo/PlayBtn")->alpha, 0.1f);
  EXPECT_FALSE(Shown("Canvas/MainMenu/NativeAdsHolder"));
  // A button for each language the package's story is written in.
  EXPECT_TRUE(Shown("Canvas/StartLanguage/Buttons/_usa"));
  EXPECT_TRUE(Shown("Canvas/StartLanguage/Buttons/_ar"));
  EXPECT_EQ(Find("Canvas/StartLanguage/Buttons/_ko"), nullptr);
  EXPECT_FALSE(Shown("Canvas/StartLanguage/Buttons/ButtonLanguage"));

  // The store and the process state are kept between the two openings, so this one no longer
  // counts as the first start and the play button is back at full alpha.
  Open("MainMenu");
  EXPECT_FALSE(IsOpen("Canvas/StartLanguage"));
  EXPECT_FLOAT_EQ(Get<platform::CanvasGroup>("Canvas/MainMenu/BgIntroHolder/Logo/PlayBtn")->alpha, 1);
}

TEST_F(ScreenRules, TheBannerShowsOnTheMainMenuOnly) {
  Open("MainMenu");
  EXPECT_EQ(HostCalls("showBanner"), std::vector<std::string>{"banner"});
  EXPECT_TRUE(HostCalls("hideBanner").empty());
  Open("scene_1");
  Open("EndMenu");
  // The calls are never cleared in this test, so the counts add up over three screens: one hide
  // for scene_1, one for EndMenu, and still the single show from the main menu.
  EXPECT_EQ(HostCalls("hideBanner").size(), 2u);
  EXPECT_EQ(HostCalls("showBanner").size(), 1u);
}

TEST_F(ScreenRules, AnInterstitialOpensEveryLaterSceneOfAChapterButNeverTheFirstOrTheEditor) {
  GlobalVariables::isFirstSceneLoaded = true;
  struct Case {
    int chapter, scene;
    const char* screen;
    size_t adverts;
  };
  // An advert needs both a story screen and a scene index above 0. The last two rows repeat the
  // cursor of the scene_2 row, so only the screen can explain their zero.
  const Case cases[] = {
      {0, 0, "scene_1", 0},          {0, 1, "scene_2", 1},  {1, 0, "scene_3", 0}, {1, 1, "scene_4", 1},
      {0, 1, "EditorCharacter", 0}, {0, 1, "MainMenu", 0},
  };
  for (const Case& c : cases) {
    host->calls.clear();
    PutCursor(c.chapter, c.scene);
    // The main menu reads the progress from the store, so the cursor is saved to keep the two in
    // step.
    GlobalVariables::SaveCurrentProgress();
    Open(c.screen);
    Run(5);
    EXPECT_EQ(HostCalls("startAction").size(), c.adverts) << c.screen;
    if (c.adverts) {
      EXPECT_EQ(HostCalls("startAction").front(), "Click");
    }
  }
}

TEST_F(ScreenRules, StoryScreensOpenTheirCoverAndSceneFiveShowsItsSecondBackgroundUntilDismissed) {
  GlobalVariables::isFirstSceneLoaded = true;
  Open("scene_5");
  EXPECT_TRUE(IsOpen("Canvas/Panel/TransitionCover"));
  EXPECT_TRUE(Shown("CanvasBack/Panel/Background/SecondBackground"));
  // Setting this preference stands for the player's dismissal; the screen looks at it when it is
  // opened again.
  PlayerPrefs::SetInt("SecondBackground", 1);
  Open("scene_5");
  EXPECT_FALSE(Shown("CanvasBack/Panel/Background/SecondBackground"));
}

TEST_F(ScreenRules, TheEndMenuUnlocksTheNextChapterWhenTheFinishedOneHasTwentyStars) {
  GlobalVariables::isFirstSceneLoaded = true;
  const std::string status = "ChapterStatus_2";
  // The cursor is at the start of the chapter after the one just finished.
  PutCursor(2, 0);
  // Games 3 and 4 belong to the finished chapter, index 1. Their 10 + 9 = 19 stars fall one short,
  // and 10 + 10 = 20 reach the limit. The status key uses the zero-based index 2, while the card
  // for the same chapter is named "3".
  PlayerPrefs::SetInt("FinishedHidden_3", 10);
  PlayerPrefs::SetInt("FinishedHidden_4", 9);
  Open("EndMenu");
  EXPECT_FALSE(PlayerPrefs::HasKey(status)) << "19 stars change nothing";
  EXPECT_EQ(GlobalVariables::storyBook->listChapter[2]->state, ChapterStatus::Lock);
  PlayerPrefs::SetInt("FinishedHidden_4", 10);
  // The stars are counted when the end menu opens, so it has to be opened again for the new total
  // to matter.
  Open("EndMenu");
  EXPECT_EQ(PlayerPrefs::GetInt(status), static_cast<int>(ChapterStatus::Unlock));
  EXPECT_EQ(GlobalVariables::storyBook->listChapter[2]->state, ChapterStatus::Unlock);
  // The card shows that chapter (and takes its name).
  EXPECT_TRUE(Shown("Canvas/MainMenu/3"));
  EXPECT_FALSE(Shown("Canvas/MainMenu/TheEnd"));
}

TEST_F(ScreenRules, TheMainMenuAfterTheEndMenuGoesOnInTheNextChapter) {
  GlobalVariables::isFirstSceneLoaded = true;
  PutCursor(0, 1);
  GlobalVariables::SaveCurrentProgress();
  // The end of the chapter moves the cursor on in memory only.
  PutCursor(1, 0);
  Open("EndMenu");
  // The main menu reads the book and the progress anew.
  Open("MainMenu");
  // The store was last saved by this test at chapter 0, scene 1. Reading chapter 1, scene 0 here
  // shows that the move made in memory was not lost on the way through the end menu.
  EXPECT_EQ(GlobalVariables::storyBook->currentChapter, 1);
  EXPECT_EQ(GlobalVariables::storyBook->currentScene, 0);
}

TEST_F(ScreenRules, PastTheLastChapterTheEndMenuSaysTheEnd) {
  GlobalVariables::isFirstSceneLoaded = true;
  // The package's chapters have indexes 0 to 2, so 3 is one past the end and there is no next
  // chapter to show on the card.
  PutCursor(3, 0);
  Open("EndMenu");
  EXPECT_FALSE(Shown("Canvas/MainMenu/ButtonEmptyEnd"));
  ASSERT_TRUE(Shown("Canvas/MainMenu/TheEnd"));
  EXPECT_EQ(Get<platform::Text>("Canvas/MainMenu/TheEnd")->text, "THE END");
}

}  // namespace
