// The interactive tutorial on the real level screen: the first play of a
// mode is taught, its steps are the mode's, the completion key is stored,
// and a later play of the mode starts at once.
#include <gtest/gtest.h>

#include "hidden/gameplay_manager.h"
#include "hidden/hidden_object_manager.h"
#include "hidden/object_properties.h"
#include "hidden_modes/memory_game_manager.h"
#include "hidden_modes/mosaic_game_manager.h"
#include "hidden_modes/tutorial_board.h"
#include "hidden_modes/tutorial_manager.h"
#include "level_fixture.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/io/prefs.h"
#include "platform/world/camera.h"

namespace level_testing {
namespace {

using Hidden::GameplayManager;
using Hidden::TutorialManager;
using platform::PlayerPrefs;

constexpr const char* kHand = "Canvas/Tutorial/TutorialHands/TapHandAnimationHolder";
constexpr const char* kSentenceBox = "Canvas/Tutorial/TutorialHolder/AnimationHolder/TextHolderTutorial";

class LevelTutorialTest : public LevelTest {
 protected:
  // A fresh store: nothing taught yet.
  static void Forget() { PlayerPrefs::DeleteAll(); }
  // Reads the sentence out and taps on.
  void TapOn() {
    RunSeconds(1.0);  // the pop-up opens and the typing begins
    Press(kSentenceBox);  // the rest of the sentence at once
    RunSeconds(0.2);
    Press(kSentenceBox);  // the next step
    RunSeconds(0.5);
  }
  // The point the tap hand shows (reference pixels, y down): it sits just
  // below and right of it.
  static platform::Vec2 HandPoint() {
    const platform::Vec2 p = platform::SceneManager::Find(kHand)->rect.anchoredPosition;
    return {p.x - 20 + platform::Camera::kScreenWidth / 2, platform::Camera::kScreenHeight / 2 - (p.y + 50)};
  }
  // Follows the hand: waits for it to show, then taps where it points.
  void TapWhereTheHandShows() {
    for (int i = 0; i < 300 && !Shown(kHand); ++i) Run(1);
    ASSERT_TRUE(Shown(kHand));
    Tap(HandPoint());
    Run(2);
  }
  // The tutorial's last sentence, its completion key and flag, and the level playing on.
  void ExpectEndedAndStored(const char* key, int mode, int steps) {
    TapOn();
    EXPECT_FALSE(TutorialManager::Instance() && TutorialManager::Instance()->running());
    EXPECT_EQ(PlayerPrefs::GetInt(key), 1);
    EXPECT_TRUE(*Manager().TutorialFlag(mode));
    EXPECT_TRUE(GameplayManager::gameStarted);
    EXPECT_TRUE(Level().enabled());
    const std::vector<std::string> seen = Events("tutorial");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), std::to_string(mode) + "|" + std::to_string(steps) + "|end");
  }
};

TEST_F(LevelTutorialTest, AFirstClassicLevelTeachesItselfAndStoresItsKey) {
  Forget();
  OpenLevel(1);
  ASSERT_EQ(Level().gameMode, 0);
  TutorialManager* tutorial = TutorialManager::Instance();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(tutorial->running());
  EXPECT_FALSE(GameplayManager::gameStarted);
  EXPECT_FALSE(Level().enabled());
  // A tap on an object the tutorial has not highlighted does nothing.
  Tap(VisiblePoint(*Level().currentHiddenObjects[1]));
  Run(2);
  EXPECT_EQ(Level().score, 0);

  TapOn();
  EXPECT_EQ(tutorial->currentStep, 2);
  RunSeconds(2.5);  // the spotlight travels to the first object
  EXPECT_TRUE(Shown("Canvas/Tutorial/TutorialHands/TapHandAnimationHolder"));
  Tap(VisiblePoint(*Level().currentHiddenObjects[0]));
  Run(2);
  EXPECT_EQ(tutorial->currentStep, 3);
  EXPECT_EQ(Level().score, Level().basicPointsValue);
  EXPECT_EQ(Level().coinsCollected, 1);

  TapOn();
  RunSeconds(1.5);  // the spotlight travels to the hint button
  Press("Canvas/GameplayPanel/Bottom/HintButtonHolder/HintButton");
  EXPECT_EQ(tutorial->currentStep, 5);
  RunSeconds(1.5);
  Tap(VisiblePoint(*Level().currentHiddenObjects[static_cast<size_t>(tutorial->hintedObjectIndex)]));
  Run(2);
  // No camera to teach zooming: straight to the last sentence.
  EXPECT_EQ(tutorial->currentStep, 12);
  EXPECT_FALSE(PlayerPrefs::HasKey("TutorialCompletedRegular"));
  TapOn();

  EXPECT_FALSE(tutorial->running());
  EXPECT_EQ(PlayerPrefs::GetInt("TutorialCompletedRegular"), 1);
  EXPECT_TRUE(Manager().tutorialCompletedRegular);
  EXPECT_TRUE(GameplayManager::gameStarted);
  EXPECT_TRUE(Level().enabled());
  EXPECT_FALSE(Level().gamePaused);
  EXPECT_EQ(Level().score, 2 * Level().basicPointsValue);
  const std::vector<std::string> steps = Events("tutorial");
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.back(), "0|13|end");
  RunSeconds(1.2);
  EXPECT_EQ(TutorialManager::Instance(), nullptr);
}

TEST_F(LevelTutorialTest, TheMosaicTutorialSwapsTheShownTileHome) {
  Forget();
  OpenLevel(19);  // the clock tower's mosaic
  ASSERT_EQ(Level().gameMode, 8);
  RunSeconds(3);  // the shuffle, then the tutorial takes over
  TutorialManager* tutorial = TutorialManager::Instance();
  ASSERT_NE(tutorial, nullptr);
  ASSERT_TRUE(tutorial->running());
  auto* board = Hidden::TutorialBoard::On(platform::SceneManager::Find("Canvas/GameplayPanel/MosaicGamePanel"));
  ASSERT_NE(board, nullptr);
  TapOn();
  TapOn();
  ASSERT_EQ(tutorial->currentStep, 3);
  const int tile = tutorial->mosaicPart;
  ASSERT_GE(tile, 0);
  EXPECT_NE(board->SlotOf(tile), board->HomeOf(tile));
  TapWhereTheHandShows();
  EXPECT_EQ(tutorial->currentStep, 4) << "the shown tile is selected";
  TapWhereTheHandShows();
  RunSeconds(1);
  EXPECT_EQ(board->SlotOf(tile), board->HomeOf(tile));
  EXPECT_EQ(tutorial->currentStep, 5);
  ExpectEndedAndStored("TutorialCompletedMosaicGame", 8, 6);
}

TEST_F(LevelTutorialTest, SkipEndsAtOnceKeepsThePointsAndIsNotTaughtAgain) {
  Forget();
  OpenLevel(1);
  ASSERT_NE(TutorialManager::Instance(), nullptr);
  RunSeconds(0.3);
  Press("Canvas/Tutorial/TutorialHolder/AnimationHolder/SkipButton");
  EXPECT_EQ(PlayerPrefs::GetInt("TutorialCompletedRegular"), 1);
  EXPECT_TRUE(GameplayManager::gameStarted);
  Find(0);
  EXPECT_GT(Level().score, 0);

  OpenLevel(1);
  EXPECT_EQ(TutorialManager::Instance(), nullptr);
  EXPECT_TRUE(GameplayManager::gameStarted);
}

TEST_F(LevelTutorialTest, AModeTaughtAlreadyRemovesItsTutorialButAnotherModeIsTaught) {
  Forget();
  PlayerPrefs::SetInt("TutorialCompletedRegular", 1);
  OpenLevel(1);
  EXPECT_EQ(TutorialManager::Instance(), nullptr);
  EXPECT_TRUE(GameplayManager::gameStarted);
  EXPECT_FALSE(Manager().tutorialCompletedTimeAttack);
}

}  // namespace
}  // namespace level_testing
