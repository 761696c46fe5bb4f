// The interactive tutorial on the real level screen: the first play of a
// mode is taught, its steps are the mode's, the completion key is stored,
// and a later play of the mode starts at once.
#include <gtest/gtest.h>

#include "hidden/gameplay_manager.h"
#include "hidden/hidden_object_manager.h"
#include "hidden/object_properties.h"
#include "hidden_modes/camera_zoom.h"
#include "hidden_modes/camera_zoom_tut.h"
#include "hidden_modes/memory_game_manager.h"
#include "hidden_modes/mosaic_game_manager.h"
#include "hidden_modes/tutorial_board.h"
#include "hidden_modes/tutorial_manager.h"
#include "level_fixture.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/input/raw_input.h"
#include "platform/io/prefs.h"
#include "platform/ui/text.h"
#include "platform/world/camera.h"
#include "story/general_global_variables.h"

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
  // Where a world point shows (reference pixels, y down).
  static platform::Vec2 TopLeftOf(platform::Vec3 world) {
    const platform::Vec3 screen = platform::Camera::main()->WorldToScreenPoint(world);
    return platform::Camera::TopLeftFromScreen({screen.x, screen.y});
  }
  // Two fingers `from` pixels apart move to `to` apart around the screen centre.
  void Pinch(float from, float to) {
    const platform::Vec2 c{960, 540};
    using platform::RawInput;
    RawInput::FingerDown(1, c - platform::Vec2{from / 2, 0});
    RawInput::FingerDown(2, c + platform::Vec2{from / 2, 0});
    Run(1);
    for (int i = 1; i <= 6; ++i) {
      const float d = from + (to - from) * static_cast<float>(i) / 6;
      RawInput::FingerMove(1, c - platform::Vec2{d / 2, 0});
      RawInput::FingerMove(2, c + platform::Vec2{d / 2, 0});
      Run(1);
    }
    RawInput::FingerUp(1, c - platform::Vec2{to / 2, 0});
    RawInput::FingerUp(2, c + platform::Vec2{to / 2, 0});
    Run(2);
  }
  // The mouse held down moves `way` pixels from the screen centre.
  void Drag(platform::Vec2 way) {
    const platform::Vec2 c{960, 540};
    platform::RawInput::MouseMove(c);
    platform::RawInput::MouseButton(0, true, c);
    Run(1);
    for (int i = 1; i <= 6; ++i) {
      platform::RawInput::MouseMove(c + way * (static_cast<float>(i) / 6));
      Run(1);
    }
    platform::RawInput::MouseButton(0, false, c + way);
    Run(2);
  }
  // The first five steps: an object tapped, the hint pressed, the hinted object tapped.
  void FindTwoObjects(TutorialManager& tutorial) {
    TapOn();
    ASSERT_EQ(tutorial.currentStep, 2);
    RunSeconds(2.5);  // the spotlight travels to the first object
    Tap(VisiblePoint(*Level().currentHiddenObjects[0]));
    Run(2);
    ASSERT_EQ(tutorial.currentStep, 3);
    TapOn();
    RunSeconds(1.5);  // the spotlight travels to the hint button
    Press("Canvas/GameplayPanel/Bottom/HintButtonHolder/HintButton");
    ASSERT_EQ(tutorial.currentStep, 5);
    RunSeconds(1.5);
    Tap(VisiblePoint(*Level().currentHiddenObjects[static_cast<size_t>(tutorial.hintedObjectIndex)]));
    Run(2);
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

  FindTwoObjects(*tutorial);
  EXPECT_EQ(Level().score, 2 * Level().basicPointsValue);
  EXPECT_EQ(Level().coinsCollected, 2);

  // The zoom lesson: a pinch in, a drag of the zoomed picture, a pinch out.
  platform::Camera& cam = *platform::Camera::main();
  const float unzoomed = cam.orthographicSize;
  ASSERT_EQ(tutorial->currentStep, 6);
  TapOn();
  ASSERT_EQ(tutorial->currentStep, 7);
  EXPECT_TRUE(Shown("Canvas/Tutorial/TutorialHands/ZoomHand/zoomHandAnimationHolder"));
  Pinch(700, 200);  // closing the fingers is not the pinch asked for
  EXPECT_EQ(tutorial->currentStep, 7);
  Pinch(200, 700);
  RunSeconds(0.6);  // the glide to the deepest view, then the next step
  EXPECT_EQ(tutorial->currentStep, 8);
  EXPECT_FLOAT_EQ(cam.orthographicSize, Hidden::CameraZoom::minCameraSize);
  EXPECT_TRUE(TutorialManager::isZoomedIn);

  TapOn();
  ASSERT_EQ(tutorial->currentStep, 9);
  const platform::Vec3 before = cam.node()->position();
  Drag({-300, -150});
  EXPECT_EQ(tutorial->currentStep, 10);
  EXPECT_GT(cam.node()->position().x, before.x) << "the picture follows the mouse to the left";
  EXPECT_EQ(Level().score, 2 * Level().basicPointsValue) << "the drag's lift picks nothing";

  TapOn();
  ASSERT_EQ(tutorial->currentStep, 11);
  Pinch(700, 150);
  RunSeconds(0.6);
  EXPECT_EQ(tutorial->currentStep, 12);
  EXPECT_FLOAT_EQ(cam.orthographicSize, unzoomed);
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
  // The scene camera has the view again.
  EXPECT_EQ(cam.node()->GetComponents<Hidden::CameraZoom_Tut>().size(), 0u);
  ASSERT_NE(cam.node()->GetComponent<Hidden::CameraZoom>(), nullptr);
  EXPECT_TRUE(cam.node()->GetComponent<Hidden::CameraZoom>()->enabled());
}

TEST_F(LevelTutorialTest, TheWheelAndTheMouseTeachZoomingOnADesktop) {
  Forget();
  OpenLevel(1);
  TutorialManager* tutorial = TutorialManager::Instance();
  ASSERT_NE(tutorial, nullptr);
  FindTwoObjects(*tutorial);
  platform::Camera& cam = *platform::Camera::main();
  const float unzoomed = cam.orthographicSize;
  TapOn();
  ASSERT_EQ(tutorial->currentStep, 7);
  platform::RawInput::MouseMove({960, 540});
  platform::RawInput::Wheel(-1);  // turned down: not the zoom asked for
  Run(2);
  EXPECT_EQ(tutorial->currentStep, 7);
  platform::RawInput::Wheel(1);
  RunSeconds(0.6);
  EXPECT_EQ(tutorial->currentStep, 8);
  TapOn();
  Drag({200, 100});
  EXPECT_EQ(tutorial->currentStep, 10);
  TapOn();
  platform::RawInput::Wheel(-1);
  RunSeconds(0.6);
  EXPECT_EQ(tutorial->currentStep, 12);
  EXPECT_FLOAT_EQ(cam.orthographicSize, unzoomed);
  ExpectEndedAndStored("TutorialCompletedRegular", 0, 13);
}

TEST_F(LevelTutorialTest, OnATabletTheClassicTutorialLeavesTheZoomLessonOut) {
  Forget();
  Hidden::CameraZoom::reportedDpi = 160;  // a 13.8-inch screen
  OpenLevel(1);
  TutorialManager* tutorial = TutorialManager::Instance();
  ASSERT_NE(tutorial, nullptr);
  FindTwoObjects(*tutorial);
  EXPECT_EQ(tutorial->currentStep, 12);
  ExpectEndedAndStored("TutorialCompletedRegular", 0, 13);
}

TEST_F(LevelTutorialTest, TheNightTutorialWaitsForTheLightOnItsObjectWhileThePressHolds) {
  Forget();
  OpenLevel(3);  // the museum at night
  ASSERT_EQ(Level().gameMode, 5);
  TutorialManager* tutorial = TutorialManager::Instance();
  ASSERT_NE(tutorial, nullptr);
  TapOn();
  TapOn();
  ASSERT_EQ(tutorial->currentStep, 3);
  ASSERT_TRUE(tutorial->flashlightTutorialObject);
  platform::Node* light = tutorial->flashLightHolder->child(0);
  const platform::Vec3 object = tutorial->flashlightTutorialObject->node()->position();
  // The mouse takes the light under the pointer once the press has held a moment.
  platform::Vec2 pointer = TopLeftOf(light->position());
  platform::RawInput::MouseMove(pointer);
  platform::RawInput::MouseButton(0, true, pointer);
  RunSeconds(0.4);
  const platform::Vec2 target = TopLeftOf(object);
  for (int i = 1; i <= 30; ++i) {
    const float t = static_cast<float>(i) / 30;
    platform::RawInput::MouseMove({pointer.x + (target.x - pointer.x) * t, pointer.y + (target.y - pointer.y) * t});
    Run(1);
  }
  RunSeconds(1);
  EXPECT_EQ(tutorial->currentStep, 4) << "the light reached its object while the press held";
  EXPECT_FALSE(GameplayManager::gameStarted) << "the light rests while its object is to be tapped";
  platform::RawInput::MouseButton(0, false, target);
  Run(2);
  // The object's touch area is open now: the lift over it picks it, as a tap would.
  EXPECT_EQ(tutorial->currentStep, 5);
  EXPECT_EQ(Level().score, Level().basicPointsValue);
  RunSeconds(1.5);
  EXPECT_TRUE(Shown(kSentenceBox)) << "the last sentence shows";
  ExpectEndedAndStored("TutorialCompletedFlashlight", 5, 6);
}

TEST_F(LevelTutorialTest, TheMemoryTutorialTurnsTheShownPairAndNoOtherCard) {
  Forget();
  OpenLevel(12);  // the library's cards
  ASSERT_EQ(Level().gameMode, 9);
  TutorialManager* tutorial = TutorialManager::Instance();
  ASSERT_NE(tutorial, nullptr);
  auto* board = Hidden::TutorialBoard::On(platform::SceneManager::Find("CardGame"));
  ASSERT_NE(board, nullptr);
  TapOn();
  TapOn();
  ASSERT_EQ(tutorial->currentStep, 3);
  const int first = tutorial->mosaicPart, second = tutorial->secondMosaicPart;
  ASSERT_EQ(first, 0);
  ASSERT_GT(second, 0);
  EXPECT_EQ(board->HomeOf(first), board->HomeOf(second));
  // Only the card the hand shows takes a tap.
  Tap(TopLeftOf(board->PieceNode(second)->position()));
  Run(2);
  EXPECT_FALSE(board->PieceActedOn(second));
  TapWhereTheHandShows();
  EXPECT_TRUE(board->PieceActedOn(first));
  EXPECT_EQ(tutorial->currentStep, 4);
  TapWhereTheHandShows();
  EXPECT_TRUE(board->PieceActedOn(second));
  EXPECT_EQ(tutorial->currentStep, 5);
  ExpectEndedAndStored("TutorialCompletedMemoryGame", 9, 6);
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
