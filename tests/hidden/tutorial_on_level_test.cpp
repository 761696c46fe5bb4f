// The interactive tutorial on the real level screen: the first play of a
// mode is taught, its steps are the mode's, the completion key is stored,
// and a later play of the mode starts at once.
#include <gtest/gtest.h>

#include "hidden/gameplay_manager.h"
#include "hidden/hidden_object_manager.h"
#include "hidden/object_properties.h"
#include "hidden_modes/tutorial_manager.h"
#include "level_fixture.h"
#include "platform/core/scene.h"
#include "platform/io/prefs.h"
#include "platform/ui/text.h"
#include "story/general_global_variables.h"

namespace level_testing {
namespace {

using Hidden::GameplayManager;
using Hidden::TutorialManager;
using platform::PlayerPrefs;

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

// Right to left the sentence is shaped in visual order: it types from its
// line end and stands at the right. Persian has no sentences of its own: the
// English ones type from their start, but at the right of the box.
TEST_F(LevelTutorialTest, TheSentenceTypesAndAlignsInTheReadingDirection) {
  struct Case {
    const char* language;
    bool fromLineEnd;
    platform::TextAnchor alignment;
  };
  for (const Case& c : {Case{"_usa", false, platform::TextAnchor::UpperLeft},
                        Case{"_ar", true, platform::TextAnchor::UpperRight},
                        Case{"_ir", false, platform::TextAnchor::UpperRight}}) {
    SCOPED_TRACE(c.language);
    Forget();
    GeneralGlobalVariables::strMyLanguage = c.language;
    OpenLevel(1);
    ASSERT_NE(TutorialManager::Instance(), nullptr);
    RunSeconds(1.0);  // the pop-up opens and a few characters are typed
    auto* text = platform::SceneManager::Find(std::string(kSentenceBox) + "/Text")->GetComponent<platform::Text>();
    ASSERT_NE(text, nullptr);
    const std::string whole = text->text, typed = text->VisibleText();
    ASSERT_FALSE(typed.empty());
    ASSERT_LT(typed.size(), whole.size());
    EXPECT_EQ(c.fromLineEnd ? whole.substr(whole.size() - typed.size()) : whole.substr(0, typed.size()), typed);
    EXPECT_EQ(text->alignment, c.alignment);
    Press(kSentenceBox);  // the rest at once
    RunSeconds(0.2);
    EXPECT_EQ(text->VisibleText(), whole);
  }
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
