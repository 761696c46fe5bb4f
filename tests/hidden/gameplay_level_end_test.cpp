// The level's end: one star more (at most five), the level's coins joining
// the balance, and what continue, home and quit store and which screen
// they lead to.
#include <gtest/gtest.h>

#include <string>

#include "hidden/gameplay_manager.h"
#include "hidden/hidden_object_manager.h"
#include "hidden/level_controler.h"
#include "level_fixture.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/io/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

namespace {

using Hidden::GameplayManager;
using platform::PlayerPrefs;
using TemplateStory::GlobalVariables;

// Fixture for tests that open a level, end or leave it through a panel button, and then compare
// what was stored with the code left in isNextScene. The coin balance starts at 100, which is why
// the expected sums begin there.
class LevelEnd : public level_testing::LevelTest {
 protected:
  // Plays the level to its end and lets the stars fill.
  void Win() {
    FindAll();
    // FindAll alone is not enough for checks on the stars: 1.5 seconds later the panel is up but
    // they are still filling.
    RunSeconds(5);
  }
  static std::string TextAt(const platform::Ref<platform::Node>& node) {
    return node->GetComponent<platform::Text>()->text;
  }
};

TEST_F(LevelEnd, AFirstWinAwardsAStarAndTheLevelsCoinsAndContinueStoresIt) {
  OpenLevel(1);
  Win();
  GameplayManager& level = Level();
  EXPECT_TRUE(Shown("Canvas/LevelFinished"));
  EXPECT_EQ(level.newNumberOfStars, 1);
  EXPECT_EQ(TextAt(Controls().gameOverStarsCollectedText), "1/5");
  EXPECT_EQ(Controls().levelFinishedStars[0]->GetComponent<platform::Image>()->fillAmount, 1);
  // The coins have joined the balance and the prefs before any button is pressed; with 7
  // collected, both read 107.
  EXPECT_EQ(Manager().coins, 100 + level.coinsCollected);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 100 + level.coinsCollected);
  EXPECT_EQ(TextAt(Controls().collectedCoinsText), std::to_string(100 + level.coinsCollected));
  // The fields after "end" are stars, coins, points and the new balance, and the last field is
  // empty.
  EXPECT_EQ(Events("level").back(), "1|Harbour|0|0|end|1|" + std::to_string(level.coinsCollected) + "|" +
                                        std::to_string(level.score) + "|" + std::to_string(Manager().coins) + "|");
  Press("Canvas/LevelFinished/Panel/Buttons/Continue");
  // Unlike the coins, the star reaches the prefs only through Continue.
  EXPECT_EQ(PlayerPrefs::GetInt("FinishedHidden_1"), 1);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt("ShowMiniGame_1", -1), 0);
  EXPECT_EQ(GlobalVariables::isNextScene, 1);
  EXPECT_EQ(GlobalVariables::storyBook->currentLine, 1) << "on after the level's line";
}

TEST_F(LevelEnd, StarsStopAtFive) {
  struct Case {
    int before;
    int after;
  };
  // Four stars grow to five and five stay at five, so both cases show "5/5" and the all-stars
  // panel.
  for (const Case c : {Case{4, 5}, Case{5, 5}}) {
    SCOPED_TRACE(c.before);
    PlayerPrefs::SetInt("FinishedHidden_1", c.before);
    OpenLevel(1);
    Win();
    EXPECT_EQ(TextAt(Controls().gameOverStarsCollectedText), "5/5");
    EXPECT_TRUE(Shown("Canvas/LevelFinished/Panel/AllStarsCollectedHolder"));
    EXPECT_FALSE(Shown("Canvas/LevelFinished/Panel/PointsToNextStarHolder"));
    Press("Canvas/LevelFinished/Panel/Buttons/Continue");
    EXPECT_EQ(PlayerPrefs::GetInt("FinishedHidden_1"), c.after);
  }
}

TEST_F(LevelEnd, ContinueAtOnceStillCountsTheLevelsCoins) {
  OpenLevel(1);
  FindAll();
  RunSeconds(1.5);  // the panel is up, the stars not yet filled
  // Taken before the press, so the expected balance does not depend on the level's state after
  // Continue.
  const int coins = Level().coinsCollected;
  Press("Canvas/LevelFinished/Panel/Buttons/Continue");
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 100 + coins);
  EXPECT_EQ(PlayerPrefs::GetInt("FinishedHidden_1"), 1);
}

TEST_F(LevelEnd, ReplayGoesThroughTheLoadingScreenAndCountsOnFromTheNewStar) {
  OpenLevel(1);
  Win();
  Press("Canvas/LevelFinished/Panel/Buttons/Replay");
  // After 1.5 seconds the loading screen is still showing; the further 5.5 seconds below bring the
  // level back.
  RunSeconds(1.5);
  EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "LoadingScene");
  EXPECT_FALSE(PlayerPrefs::HasKey("FinishedHidden_1")) << "the replay's star is not stored yet";
  RunSeconds(5.5);
  ASSERT_EQ(platform::SceneManager::ActiveSceneName(), "Level");
  EXPECT_EQ(Events("level").size(), 3u) << "start, end, and the replay's start";
  EXPECT_EQ(Last("level", "template"), "Harbour");
  Win();
  // The first win's star was never stored, yet the second win counts on from it and reports 2.
  EXPECT_EQ(Last("level", "stars"), "2");
  Press("Canvas/LevelFinished/Panel/Buttons/Continue");
  // A single Continue stores both wins at once, taking the key from missing to 2.
  EXPECT_EQ(PlayerPrefs::GetInt("FinishedHidden_1"), 2);
}

TEST_F(LevelEnd, QuittingFromThePauseKeepsTheStarsAndAddsNoCoins) {
  // Two stars are stored beforehand, so either a lost star or an added one would show after
  // quitting.
  PlayerPrefs::SetInt("FinishedHidden_1", 2);
  OpenLevel(1);
  Find(0);
  Level().PauseGame();
  // Gives the pause menu time to open before its Quit button is pressed.
  Run(40);
  Press("Canvas/PauseMenu/Panel/ButtonsHolder/Quit");
  // Quitting leads back to the map with the same code, 8, as finishing a replay launched from the
  // map.
  EXPECT_EQ(GlobalVariables::isNextScene, 8);
  EXPECT_EQ(GlobalVariables::mapToShow, "1");
  EXPECT_EQ(PlayerPrefs::GetInt("FinishedHidden_1"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 100);
  EXPECT_EQ(GlobalVariables::storyBook->currentLine, 0) << "the level's line plays again";
}

TEST_F(LevelEnd, TheWayBackDependsOnWhereTheLevelWasLaunched) {
  struct Case {
    const char* what;
    int hiddenScene;
    bool finishScene;
    bool replay;
    int code;
    const char* mapToShow;
  };
  const Case cases[] = {
      {"a level inside its scene", 1, false, false, 1, ""},
      {"a level that ends its scene", 9, true, false, 7, ""},
      {"a level that ends its chapter", 5, true, false, 2, ""},
      {"a replay from the map", 5, false, true, 8, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stars left by the case before would break the expected count of 1. Deleting everything also
    // drops the tutorial marks, so they are set again.
    PlayerPrefs::DeleteAll();
    MarkTutorialsSeen();
    ASSERT_TRUE(GlobalVariables::SetStoryBook());
    // Overrides the record so that one level can stand for each way of ending. It has to come
    // after SetStoryBook, which sets up the table, and before the level opens.
    GlobalVariables::dicOfHiddenScenes.at(c.hiddenScene).finishScene = c.finishScene;
    const std::string scene = GlobalVariables::dicOfHiddenScenes.at(c.hiddenScene).storySceneId;
    GeneralGlobalVariables::idOfStorryScene = scene;
    GlobalVariables::mapToShow = "";
    OpenLevel(c.hiddenScene, c.replay);
    // Read before the win, because the chapter-ending case moves the book on to the next chapter.
    const int chapter = GlobalVariables::storyBook->GetCurrentNumOfChapter();
    Win();
    Press("Canvas/LevelFinished/Panel/Buttons/Continue");
    EXPECT_EQ(GlobalVariables::isNextScene, c.code);
    EXPECT_EQ(GlobalVariables::mapToShow, c.mapToShow);
    // Stars are keyed by the story scene's id, not by the hidden scene's number.
    EXPECT_EQ(PlayerPrefs::GetInt("FinishedHidden_" + scene), 1);
    if (c.code == 2) EXPECT_EQ(GlobalVariables::storyBook->GetCurrentNumOfChapter(), chapter + 1);
  }
}

}  // namespace
