// A level's set-up and its taps, on the demo's level screen: how many
// objects it asks for, taps that hit, miss or are swipes, time attack's
// clock, the modes that come later, and levels the package cannot play.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "hidden/gameplay_manager.h"
#include "hidden/hidden_object_manager.h"
#include "hidden/level_controler.h"
#include "hidden/object_properties.h"
#include "hidden_modes/mosaic_game_manager.h"
#include "level_fixture.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/input/raw_input.h"
#include "platform/io/prefs.h"
#include "platform/ui/text.h"
#include "story/global_variables.h"

namespace {

using Hidden::GameplayManager;
using platform::PlayerPrefs;
using TemplateStory::GlobalVariables;

// Fixture for tests that open the level screen, drive it by taps or by running frames, and read
// the result from the manager's lists and the recorded events. It adds no state of its own to
// LevelTest.
class LevelPlay : public level_testing::LevelTest {};

std::string NameOf(const platform::Ref<Hidden::ObjectProperties>& object) { return object->objectName; }

TEST_F(LevelPlay, TheLevelAsksForItsCountByDifficultyAndOffersTheStorysObjectLast) {
  struct Case {
    int hiddenScene;
    int storedStars;  // of its story scene; three or more play at difficulty 3
    int objects;
    const char* mustHave;
  };
  // Scene 1 appears twice to show what stars do: with none it asks for 6 objects, with three it
  // asks for 14.
  const Case cases[] = {{1, 0, 6, "suitcase"}, {4, 0, 8, "key_ring"}, {1, 3, 14, "suitcase"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hiddenScene);
    // The stars are stored under the story scene's id, and before the level opens, because the
    // level picks its difficulty while being set up.
    PlayerPrefs::SetInt("FinishedHidden_" + GlobalVariables::dicOfHiddenScenes.at(c.hiddenScene).storySceneId,
                        c.storedStars);
    OpenLevel(c.hiddenScene);
    GameplayManager& level = Level();
    EXPECT_EQ(level.hiddenObjectsNumber, c.objects);
    // Three objects are on offer at once and the rest wait: 6 splits into 3 and 3, 14 into 3 and
    // 11.
    EXPECT_EQ(level.currentHiddenObjects.size(), 3u);
    EXPECT_EQ(level.currentHiddenObjects.size() + level.remainingHiddenObjectsList.size(),
              static_cast<size_t>(c.objects));
    ASSERT_FALSE(level.remainingHiddenObjectsList.empty());
    // The waiting list is offered from front to back, so the object the story needs stands at its
    // end.
    EXPECT_EQ(NameOf(level.remainingHiddenObjectsList.back()), c.mustHave);
    // Three slots in the bar, each showing an offered object's name.
    platform::Node* bar = Controls().hiddenObjectsHolderInterface.get();
    ASSERT_EQ(bar->childCount(), 3);
  }
}

TEST_F(LevelPlay, AnExcludedObjectIsHiddenAndNeverAskedFor) {
  OpenLevel(5);  // the museum's silhouettes, without the lantern
  platform::Node* lantern = platform::SceneManager::Find("SceneHolder/ObjectsHolder/tide_lantern");
  // The excluded object stays in the scene as a node that is switched off, so a missing node would
  // be a different failure.
  ASSERT_NE(lantern, nullptr);
  EXPECT_FALSE(lantern->activeSelf());
  // The two lists together hold everything the level asks for, both now and later.
  for (const auto* list : {&Level().currentHiddenObjects, &Level().remainingHiddenObjectsList})
    for (const auto& object : *list) EXPECT_NE(NameOf(object), "tide_lantern");
}

TEST_F(LevelPlay, ATapOnAnOfferedObjectFindsItATapBesideItMissesAndAHeldTouchIsNeither) {
  OpenLevel(1);
  GameplayManager& level = Level();
  // The name is copied before the tap, because a find changes the offered list.
  const std::string offered = NameOf(level.currentHiddenObjects[0]);
  Tap(VisiblePoint(*level.currentHiddenObjects[0]));
  EXPECT_EQ(Events("find"), std::vector<std::string>{offered + "|10000"});
  EXPECT_EQ(level.score, 10000);
  // An object that is not offered has its touch area off: a miss.
  Hidden::ObjectProperties* other = level.remainingHiddenObjectsList.back().get();
  Tap(VisiblePoint(*other));
  EXPECT_EQ(Events("miss").size(), 1u);
  // Held longer than 0.2 s before it lifts: a swipe.
  const platform::Vec2 at = VisiblePoint(*level.currentHiddenObjects[0]);
  platform::RawInput::MouseButton(0, true, at);
  // At 0.25 seconds the touch is past the 0.2 second limit, so lifting it adds neither a find nor
  // a miss.
  RunSeconds(0.25);
  platform::RawInput::MouseButton(0, false, at);
  Run(2);
  EXPECT_EQ(Events("find").size(), 1u);
  EXPECT_EQ(Events("miss").size(), 1u);
  // A tap on the interface (the pause button) is not a tap on the scene.
  const platform::Rect pause = platform::RectTransformUtil::ScreenRect(
      *platform::SceneManager::Find("Canvas/GameplayPanel/Top/PauseButton"));
  Tap({pause.x + pause.width / 2, pause.y + pause.height / 2});
  EXPECT_EQ(Events("miss").size(), 1u);
  // The pause proves that the button received the tap, not merely that the scene ignored it.
  EXPECT_TRUE(level.gamePaused);
}

TEST_F(LevelPlay, TimeAttackEndsWhenItsThirtySecondsRunOut) {
  // The screen is loaded by hand so the start can be caught to the frame; the clock is measured
  // from there.
  GlobalVariables::idOfHiddenScene = 9;  // the bakery's bun rush
  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("Level"));
  Manager().SetGame();
  int frames = 0;
  // The limit of 120 frames turns a level that never starts into a failure instead of an endless
  // loop.
  for (; frames < 120 && !GameplayManager::gameStarted; ++frames) Run(1);
  ASSERT_TRUE(GameplayManager::gameStarted);
  EXPECT_EQ(Level().gameMode, GameplayManager::kModeTimeAttack);
  auto* clock = platform::SceneManager::Find("Canvas/GameplayPanel/Top/TimeAttackTimer/Timer")->GetComponent<platform::Text>();
  Run(1);
  // One frame after the start slightly less than 30 seconds remain, and the clock drops the
  // fraction.
  EXPECT_EQ(clock->text, "00:29");
  // Starts at 1 because the frame run just above already belongs to the play time.
  int played = 1;
  for (; played < 40 * 60 && GameplayManager::gameStarted; ++played) {
    Run(1);
    // By now a little over 29 seconds have gone, so the clock already shows zero although play
    // goes on for nearly another second.
    if (played == 29 * 60 + 1) EXPECT_EQ(clock->text, "00:00");
  }
  // At 60 frames a second, thirty seconds are 1800 frames, with two allowed either way.
  EXPECT_NEAR(played, 30 * 60, 2) << "frames of play";
  EXPECT_EQ(clock->text, "00:00");
  RunSeconds(5);
  EXPECT_EQ(Last("level", "phase"), "end");
  // Nothing was tapped, so running out the clock is enough to earn the star.
  EXPECT_EQ(Last("level", "stars"), "1");
}

TEST_F(LevelPlay, ALevelThePackageCannotPlayIsLoggedAndTheStoryGoesOnWithoutAStar) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*spoil)(TemplateStory::HiddenScene&);
    const char* logged;
  };
  const Case cases[] = {
      {"template", [](TemplateStory::HiddenScene& s) { s.nameOfScene = "Attic"; },
       "the package has no level template \"Attic\""},
      {"mode", [](TemplateStory::HiddenScene& s) { s.gameMode = 12; }, "there is no game mode 12"},
      {"difficulty", [](TemplateStory::HiddenScene& s) { s.difficulty = 7; },
       "difficulty 7 has no count of objects in mode 0"},
      {"object", [](TemplateStory::HiddenScene& s) { s.mustHaveObject = {"unicorn"}; },
       "has no object \"unicorn\" to find"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Spoiling writes into the shared table, so the book is set up again for each case; otherwise
    // one case's bad field would carry over into the next.
    ASSERT_TRUE(GlobalVariables::SetStoryBook());
    c.spoil(GlobalVariables::dicOfHiddenScenes.at(1));
    // The capture has to exist before the level opens, because the faults are logged during
    // set-up.
    platform::LogCapture log;
    OpenLevel(1);
    EXPECT_TRUE(log.HasFragment(platform::LogLevel::Error, c.logged));
    EXPECT_TRUE(log.HasFragment(platform::LogLevel::Error, "back to the story"));
    EXPECT_EQ(GlobalVariables::isNextScene, 1);
    // The missing key shows that no star was stored at all, not even a zero.
    EXPECT_FALSE(PlayerPrefs::HasKey("FinishedHidden_1"));
    EXPECT_EQ(PlayerPrefs::GetInt("ShowMiniGame_1", -1), 0);
    EXPECT_EQ(GlobalVariables::storyBook->currentLine, 1) << "the story goes on past the level's line";
  }
}

}  // namespace

TEST_F(LevelPlay, TheMosaicIsSolvedThroughHintsAndScoresItsBoardAtTheLevelEnd) {
  OpenLevel(19);
  // The start event is already out while the tiles are still shuffling, so the event alone does
  // not mean the board can be played. After four seconds in all, it can.
  RunSeconds(1.5);
  EXPECT_FALSE(Hidden::MosaicGameManager::gameStarted) << "still shuffling";
  EXPECT_EQ(Last("level", "phase"), "start");
  RunSeconds(2.5);
  Hidden::MosaicGameManager* board = Hidden::MosaicGameManager::mosaicGameManager.get();
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->TileCount(), 7);
  ASSERT_TRUE(Hidden::MosaicGameManager::gameStarted);
  // Enough coins that the hints are not refused for want of them.
  Manager().SetCoins(1000);
  // Allows at most one hint for each of the seven tiles and stops early once the board is solved.
  // The wait after each press gives the hint time to take effect.
  for (int hint = 0; hint < 7 && !board->CheckIfAllElementsAreSet(); ++hint) {
    Level().HintButtonPressed();
    RunSeconds(1.2);
  }
  EXPECT_TRUE(board->CheckIfAllElementsAreSet());
  RunSeconds(8);
  EXPECT_EQ(Last("level", "phase"), "end");
  // Seven tiles at three times the base value make 21 base values.
  EXPECT_EQ(Last("level", "points"), std::to_string(7 * Manager().basicPointsValue * 3));
  EXPECT_EQ(Last("level", "coins"), "5");
  EXPECT_LT(Manager().coins, 1000) << "mosaic hints are paid";
}

TEST_F(LevelPlay, TheMosaicReplayAfterThreeStarsPlaysTheLargestBoard) {
  // Hidden scene 19 keeps its stars under story scene 27. With three of them stored, the replay
  // lays out 13 tiles instead of 7.
  platform::PlayerPrefs::SetInt("FinishedHidden_27", 3);
  OpenLevel(19, true);
  RunSeconds(4);
  Hidden::MosaicGameManager* board = Hidden::MosaicGameManager::mosaicGameManager.get();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->TileCount(), 13);
}
