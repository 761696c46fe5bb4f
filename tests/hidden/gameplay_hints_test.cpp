// Hints: their price in coins (half in scrambled words), pointing at an
// offered object until it is found, the video offered when the coins run
// short and its reward, and the free hints that recharge.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "bridge/parvane_cms.h"
#include "hidden/gameplay_manager.h"
#include "hidden/hidden_object_interface.h"
#include "hidden/hidden_object_manager.h"
#include "hidden/level_controler.h"
#include "hidden/object_properties.h"
#include "level_fixture.h"
#include "platform/anim/animator.h"
#include "platform/core/node.h"
#include "platform/io/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "story/global_variables.h"

namespace {

using Hidden::GameplayManager;
using platform::PlayerPrefs;

class LevelHints : public level_testing::LevelTest {
 protected:
  static std::string PointerState() {
    platform::Node* pointer = Controls().hintHolder->child(0);
    return pointer->GetComponent<platform::Animator>()->GetCurrentStateName();
  }
  static bool HintButtonReady() {
    return Controls().hintButton->GetComponent<platform::Button>()->interactable;
  }
  // Finds the hinted object.
  static void FindHinted() { Find(Level().hintedObjectIndex); }
  void PressHint() {
    Press("Canvas/GameplayPanel/Bottom/HintButtonHolder/HintButton");
    Run(2);
  }
};

TEST_F(LevelHints, AHintCostsFiftyCoinsAndPointsAtAnOfferedObjectUntilItIsFound) {
  OpenLevel(1);
  PressHint();
  ASSERT_GE(Level().hintedObjectIndex, 0);
  const std::string hinted = Level().hintedObject->objectName;
  EXPECT_EQ(Manager().coins, 50);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 50);
  EXPECT_EQ(Events("hint"), std::vector<std::string>{hinted + "|50|50"});
  EXPECT_EQ(PointerState(), "HintActive");
  EXPECT_NE(Controls().hintHolder->rect.anchoredPosition.x, -2200);
  // A second press while the pointer shows gives nothing and takes nothing.
  PressHint();
  EXPECT_EQ(Manager().coins, 50);
  EXPECT_EQ(Events("hint").size(), 1u);
  // Another object found first: the hint stays on its object.
  Find(Level().hintedObjectIndex == 0 ? 1 : 0);
  ASSERT_GE(Level().hintedObjectIndex, 0);
  EXPECT_EQ(Level().hintedObject->objectName, hinted);
  FindHinted();
  Run(2);
  EXPECT_EQ(Level().hintedObjectIndex, -1);
  EXPECT_EQ(Controls().hintHolder->rect.anchoredPosition.x, -2200);
  EXPECT_EQ(PointerState(), "HintIdle");
}

TEST_F(LevelHints, WithoutEnoughCoinsAVideoIsOfferedAndItsRewardPaysForTheNextHint) {
  OpenLevel(1);
  Manager().SetCoins(49);
  PressHint();
  EXPECT_EQ(Events("hint").size(), 0u);
  EXPECT_TRUE(TemplateStory::GlobalVariables::getCoins);
  // The desktop's advert plugin answers that a video is ready: the level pauses for the offer.
  Run(40);
  EXPECT_TRUE(Level().gamePaused);
  EXPECT_TRUE(Shown("Canvas/WatchVideoPanel"));
  Press("Canvas/WatchVideoPanel/Panel/Yes");
  EXPECT_EQ(host->calls.back().method, "startAction");
  EXPECT_EQ(std::get<std::string>(host->calls.back().arg), "Reward");
  // The video plays out and pays 100 coins; the level goes on.
  RunSeconds(4);
  EXPECT_EQ(Events("reward"), std::vector<std::string>{"149"});
  EXPECT_EQ(Manager().coins, 149);
  EXPECT_FALSE(Level().gamePaused);
  EXPECT_FALSE(Shown("Canvas/WatchVideoPanel"));
  PressHint();
  EXPECT_EQ(Manager().coins, 99);
}

TEST_F(LevelHints, CoinsAVideoPaidOutsideTheLevelCountInTheNextOne) {
  OpenLevel(1);
  EXPECT_EQ(Manager().coins, 100);
  PlayerPrefs::SetInt("Coins", 230);  // a video on the chapter list
  OpenLevel(1);
  PressHint();
  EXPECT_EQ(Manager().coins, 180);
}

TEST_F(LevelHints, WhenNoVideoIsReadyTheLevelSaysSoAndGoesOn) {
  OpenLevel(1);
  ParvaneCMS::Instance()->isActionLoadedResult("NotReady#Reward");
  Run(40);
  EXPECT_TRUE(Shown("Canvas/VideoNotAvailablePanel"));
  EXPECT_FALSE(Level().gamePaused);
}

TEST_F(LevelHints, AScrambledWordsHintCostsHalfAndUnscramblesTheWord) {
  OpenLevel(10);  // the library's scrambled words
  ASSERT_EQ(Level().gameMode, GameplayManager::kModeAnagram);
  Manager().SetCoins(25);
  PressHint();
  EXPECT_EQ(Manager().coins, 0);
  Hidden::ObjectProperties& hinted = *Level().hintedObject;
  platform::Node* bar = Controls().hiddenObjectsHolderInterface.get();
  auto shows = [&](const std::string& word) {
    for (int i = 0; i < bar->childCount(); ++i)
      if (bar->child(i)->GetComponent<Hidden::HiddenObjectInterface>()->hiddenObjectText->text == word) return true;
    return false;
  };
  EXPECT_TRUE(shows(hinted.anagram));
  RunSeconds(0.3);
  EXPECT_TRUE(shows(hinted.translation));
  EXPECT_FALSE(shows(hinted.anagram));
}

TEST_F(LevelHints, RechargingHintsAreFreeAndTakeSixThenTenThenFifteenSecondsAPauseAside) {
  OpenLevel(4);
  Manager().fillHint = true;
  PressHint();
  EXPECT_EQ(Manager().coins, 100);
  EXPECT_FALSE(HintButtonReady());
  RunSeconds(5.9);
  EXPECT_FALSE(HintButtonReady());
  RunSeconds(0.2);
  EXPECT_TRUE(HintButtonReady());
  // The second recharge takes 10 s; a pause of 3 s in it makes 13.
  FindHinted();
  Run(2);
  PressHint();
  RunSeconds(4);
  Level().PauseGame();
  RunSeconds(3);
  Level().UnpauseGame();
  RunSeconds(5.8);
  EXPECT_FALSE(HintButtonReady());
  RunSeconds(0.3);
  EXPECT_TRUE(HintButtonReady());
  // Every later one 15 s.
  FindHinted();
  Run(2);
  PressHint();
  RunSeconds(14.8);
  EXPECT_FALSE(HintButtonReady());
  RunSeconds(0.3);
  EXPECT_TRUE(HintButtonReady());
  EXPECT_EQ(Manager().coins, 100);
}

}  // namespace
