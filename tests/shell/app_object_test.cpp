// The app object and the options: saving when the game leaves the
// foreground, the pending update message, the language and the name.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/io/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/aplication_option_controller.h"
#include "shell/aplikacija.h"
#include "shell/pop_up_manager.h"
#include "shell_fixture.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::PlayerPrefs;
using TemplateStory::GlobalVariables;

// Checks what the app object and the options controller leave behind: each test prepares the prefs
// or the story cursor, opens a screen through the shared ShellTest helpers, acts, then reads back
// GlobalVariables, PlayerPrefs, the screen's nodes or the captured log. Globals and prefs are
// shared state that outlives a screen, so anything a screen must react to while opening is stored
// before Open.
class AppObject : public shell_testing::ShellTest {
 protected:
  AppObject() { GlobalVariables::isFirstSceneLoaded = true; }
};

TEST_F(AppObject, LeavingTheForegroundSavesTheCursorEvenInTheMiddleOfAScene) {
  PutCursor(1, 1);
  Open("scene_4");
  // Moved after the screen opened, so the 2 and 4 read from the prefs below show that the pause
  // saved the live book's position.
  GlobalVariables::storyBook->currentStoryItem = 2;
  GlobalVariables::storyBook->currentLine = 4;
  LogCapture log;
  Aplikacija::OnApplicationPause(true);
  Aplikacija::OnApplicationPause(true);  // minimised after losing focus: one save
  // Counted rather than looked up with Has, which could not tell one save from two.
  EXPECT_EQ(std::count_if(log.entries().begin(), log.entries().end(),
                          [](const platform::LogEntry& e) { return e.text == "Out of game"; }),
            1);
  EXPECT_TRUE(log.Has(LogLevel::Info, "...Save progress.."));
  EXPECT_EQ(PlayerPrefs::GetInt("currentChapter"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("currentScene"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("currentStoryItem"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("currentLine"), 4);
  Aplikacija::OnApplicationPause(false);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Back to game"));
}

TEST_F(AppObject, APendingUpdateMessageShowsOnceOnTheMainMenu) {
  // Stored before Open, because the menu looks for the pending message while it opens.
  PlayerPrefs::SetInt("ShowPopUpUpdate", 1);
  Open("MainMenu");
  EXPECT_TRUE(Shown("Canvas/PopUp"));
  EXPECT_EQ(Get<platform::Text>("Canvas/PopUp/PanelUpdate/Text")->text, "New chapter available");
  EXPECT_TRUE(Shown("Canvas/PopUp/BtnUpdate"));
  EXPECT_FALSE(Shown("Canvas/PopUp/BtnPromotion"));
  // The key itself must be gone: that is what keeps the message from showing again, and a stored 0
  // would still fail here.
  EXPECT_FALSE(PlayerPrefs::HasKey("ShowPopUpUpdate"));
}

TEST_F(AppObject, ALockedChapterWithTooFewStarsAsksForThePreviousChaptersOnThePopUp) {
  Open("MainMenu");
  // No stars are stored in this test, so asking for Unlock brings up the pop-up.
  GlobalVariables::storyBook->SetChapterStatus(2, TemplateStory::GlobalEnum::ChapterStatus::Unlock);
  EXPECT_TRUE(Shown("Canvas/PopUp"));
  EXPECT_EQ(Get<platform::Text>("Canvas/PopUp/PanelUpdate/Text")->text, "Complete all previous chapters!");
  EXPECT_TRUE(Shown("Canvas/PopUp/BtnPromotion"));
}

TEST_F(AppObject, ChoosingALanguageSwitchesTheStoryAndDropsTheScenesRead) {
  Open("MainMenu");
  GlobalVariables::storyBook->ReadCurrentScene();
  // A reference into the live book, so the check after the press sees the scene being emptied; the
  // assert below makes sure there was something to drop.
  auto& scenes = GlobalVariables::storyBook->listChapter[0]->listStoryScene;
  ASSERT_FALSE(scenes[0].listStoryItems.empty());
  auto* options = Get<AplicationOptionController>("Canvas/StartLanguage");
  Run(10);
  Get<platform::Button>("Canvas/StartLanguage/Buttons/_ar")->Press();
  EXPECT_EQ(GeneralGlobalVariables::strMyLanguage, "_ar");
  EXPECT_EQ(PlayerPrefs::GetString("choosenLanguage"), "_ar");
  EXPECT_TRUE(scenes[0].listStoryItems.empty()) << "the next scene is read in the new language";
  // Refused codes change nothing.
  platform::Node fake("../x");
  // The language code is the node's name, as with the `_ar` button pressed above.
  options->SetLanguage(&fake);
  EXPECT_EQ(GeneralGlobalVariables::strMyLanguage, "_ar");
}

TEST_F(AppObject, TheNameIsThePlayersAndTheAvatarsAndAnEmptyOneIsRefused) {
  Open("MainMenu");
  auto* options = Get<AplicationOptionController>("Canvas/StartLanguage");
  options->SetName("Mira");
  EXPECT_EQ(GlobalVariables::strMyName, "Mira");
  EXPECT_EQ(GlobalVariables::strMyAvatarName, "Mira");
  EXPECT_EQ(PlayerPrefs::GetString("myname"), "Mira");
  EXPECT_EQ(PlayerPrefs::GetString("myAvatarName"), "Mira");
  LogCapture log;
  // The log capture starts after the accepted name, so the error found can only come from this
  // call.
  options->SetName("");
  EXPECT_EQ(GlobalVariables::strMyName, "Mira");
  EXPECT_TRUE(log.Has(LogLevel::Error, "Invalid Format - prazan string"));
}

TEST_F(AppObject, ResettingTheTutorialsForgetsEveryFinishedOne) {
  PlayerPrefs::SetInt("TutorialCompletedRegular", 1);
  PlayerPrefs::SetInt("TutorialCompletedMemoryGame", 1);
  // An unrelated pref, there to show that the reset removes the tutorial keys and does not wipe
  // the whole store.
  PlayerPrefs::SetInt("Coins", 30);
  Open("MainMenu");
  Get<Aplikacija>("Aplikacija")->ResetTutorial();
  EXPECT_FALSE(PlayerPrefs::HasKey("TutorialCompletedRegular"));
  EXPECT_FALSE(PlayerPrefs::HasKey("TutorialCompletedMemoryGame"));
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 30);
}

}  // namespace
