// Points of the finds: the bonus window and its multiplier, misses, a pause
// that keeps what is left of the window, and the forced pause after quick
// misses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hidden/gameplay_manager.h"
#include "hidden/level_controler.h"
#include "level_fixture.h"
#include "shell/aplikacija.h"
#include "platform/core/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

using Hidden::GameplayManager;

class LevelScoring : public level_testing::LevelTest {
 protected:
  // The points of each find so far.
  std::vector<int> Points() const {
    std::vector<int> out;
    for (const auto& e : events)
      if (e.kind == "find") out.push_back(std::stoi(e.Field("points")));
    return out;
  }
  float BonusFill() const { return Controls().bonusPointsTimeBar->GetComponent<platform::Image>()->fillAmount; }
};

TEST_F(LevelScoring, FindsInsideTheWindowMultiplyUpToSixAndALapseStartsAgain) {
  OpenLevel(4);  // eight objects to find
  Find(0);
  RunSeconds(3.9);
  Find(0);
  RunSeconds(4.1);
  Find(0);
  for (int i = 0; i < 5; ++i) {
    RunSeconds(0.5);
    Find(0);
  }
  EXPECT_EQ(Points(), (std::vector<int>{10000, 20000, 10000, 20000, 30000, 40000, 50000, 60000}));
  EXPECT_EQ(Level().score, 240000);
  // One coin a find outside the window, two inside.
  EXPECT_EQ(Level().coinsCollected, 1 + 2 + 1 + 2 * 5);
}

TEST_F(LevelScoring, AMissClosesTheWindowAndEmptiesTheBar) {
  OpenLevel(1);
  Find(0);
  Run(30);
  EXPECT_NEAR(BonusFill(), 3.5f / 4, 0.02f);
  Level().ElementMissFunction();
  EXPECT_EQ(BonusFill(), 0);
  Run(10);
  Find(0);
  EXPECT_EQ(Points(), (std::vector<int>{10000, 10000}));
}

TEST_F(LevelScoring, APauseKeepsWhatIsLeftOfTheWindow) {
  OpenLevel(1);
  Find(0);
  RunSeconds(1);
  Level().PauseGame();
  RunSeconds(10);
  Level().UnpauseGame();
  Run(2);
  EXPECT_NEAR(BonusFill(), 0.75f, 0.02f);
  RunSeconds(2);
  Find(0);
  EXPECT_EQ(Points(), (std::vector<int>{10000, 20000}));
}

TEST_F(LevelScoring, QuickMissesForceAPauseThatOnlyItsContinueButtonEnds) {
  OpenLevel(1);
  Find(0);
  for (int i = 0; i < 4; ++i) {
    RunSeconds(0.5);
    Level().ElementMissFunction();
  }
  EXPECT_TRUE(Level().gamePaused);
  EXPECT_EQ(Events("miss").back().substr(Events("miss").back().rfind('|') + 1), "1") << "the fourth miss is the penalty";
  Run(40);
  EXPECT_TRUE(Shown("Canvas/PauseMenu"));
  EXPECT_EQ(Controls().pauseCounterText->GetComponent<platform::Text>()->text, "3");
  EXPECT_FALSE(Shown("Canvas/PauseMenu/Panel/ButtonsHolder"));
  PressBack();
  EXPECT_TRUE(Level().gamePaused) << "the back key cannot end the count-down";
  RunSeconds(3);
  EXPECT_TRUE(Shown("Canvas/PauseMenu/Panel/ContinueButtonHolder"));
  Press("Canvas/PauseMenu/Panel/ContinueButtonHolder/Resume");
  EXPECT_FALSE(Level().gamePaused);
  // Slow misses never count.
  for (int i = 0; i < 6; ++i) {
    RunSeconds(1.1);
    Level().ElementMissFunction();
  }
  EXPECT_FALSE(Level().gamePaused);
}

TEST_F(LevelScoring, TheBackKeyPausesAndResumesAndTheGameComesBackPaused) {
  OpenLevel(1);
  PressBack();
  EXPECT_TRUE(Level().gamePaused);
  Run(40);
  EXPECT_TRUE(Shown("Canvas/PauseMenu/Panel/ButtonsHolder"));
  PressBack();
  EXPECT_FALSE(Level().gamePaused);
  Run(20);
  // The window lost and got back: the level waits on its pause panel.
  Aplikacija::OnApplicationPause(true);
  EXPECT_FALSE(Level().gamePaused);
  Aplikacija::OnApplicationPause(false);
  EXPECT_TRUE(Level().gamePaused);
}

}  // namespace
