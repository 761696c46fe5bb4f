#pragma once
// The interactive tutorial of the level screen, on the screen's tutorial
// object (GameplayManager's tutorialObject). The first time a mode is played
// it takes over from the GameplayManager: it types the mode's sentences in
// the chosen language into a pop-up, darkens the screen but for a movable
// spotlight hole, points with a hand where the player must act, waits for
// that action, and at the end hands the level back (with the points and
// coins earned meanwhile) and stores the mode's completion key. A mode whose
// tutorial is already completed finds no tutorial object: it removes itself
// when the screen starts.
//
// The steps of each mode are tabled in TutorialSteps; the board modes reach
// their board through TutorialBoard.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {
class Node;
class Text;
}  // namespace platform

namespace Hidden {

class GameplayManager;
class ObjectProperties;
class TutorialBoard;
enum class TutorialAction;

class TutorialManager : public platform::Behaviour {
 public:
  static constexpr float kPauseBetween2Letters = 0.03f;

  int gameMode = 1;
  std::string chosenLanguage = "en";
  int startIndex = 0;
  static std::vector<std::string> tutorialTexts;
  platform::Ref<platform::Text> textTutorial;
  float pauseBetween2Letters = kPauseBetween2Letters;
  bool showFullMsg = false;
  bool canTapToContinue = false;
  int currentStep = 1;
  static bool nextTutorialStepIsText;
  platform::Ref<platform::Node> canvas;
  platform::Ref<platform::Node> maskHoleHolder;
  platform::Ref<platform::Node> handObjectHolder;
  platform::Ref<platform::Node> zoomHandHolder;
  // Gesture flags while the tutorial runs (the tutorial camera writes them).
  static bool isMovingZoomedImage, isZooming, isZoomedIn;
  // The tutorial camera may act; a pinch in / out completes the step.
  static bool zoomAllowed, canZoomIn, canZoomOut;
  int hintedObjectIndex = -1;
  bool canClickOnObjects = false;
  platform::Ref<platform::Node> flashLightHolder;
  platform::Ref<ObjectProperties> flashlightTutorialObject;
  // Board modes: the piece to act on first and its partner (tile on its
  // home slot, the card of the same pair); -1 for none.
  int mosaicPart = -1;
  int secondMosaicPart = -1;
  bool mosaicPartSelected = false;

  // The one tutorial object of the open screen, or null.
  static TutorialManager* Instance();

  // Takes the level over and opens the first sentence 0.2 s later. The
  // GameplayManager calls it as play starts (the mosaic when its shuffle
  // ends). Does nothing without a level to take over or once started.
  void ShowTutorial();
  // A tap on the pop-up: finishes the sentence being typed, else goes on.
  void ShowFullTextForTutorial();
  // Ends the tutorial (the skip button, or its last step): hands the level
  // back, stores the completion key and removes the tutorial object 1 s later.
  void SkipTutorial();
  // Advances the mode's steps; the tutorial camera calls it when a pinch or
  // drag step is done, the tutorial's hint when it shows.
  void NextStep();
  // The hint button's handler while the tutorial runs.
  void HintButtonPressed();

  // The tutorial runs: it has taken the level and not yet handed it back.
  bool running() const { return running_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  GameplayManager* Level() const;
  void Prepare();
  void FrameSpotlight();
  void LoadSentences();
  void TakeOver();
  void RunStep(TutorialAction action);
  void OpenSentence();
  void NextStepOfTutorial();
  platform::Routine OpenPopUpLater();
  platform::Routine TypeTutorialText();
  platform::Routine MoveHighlight(double initialDelay, platform::Vec2 end, int index);
  platform::Routine MoveHighlightToHint(platform::Vec2 end);
  platform::Routine MoveHandObjectFromOnePointToAnother();
  platform::Routine RemoveLater();
  void ShowHole(bool on) const;
  void ShowHand(bool on) const;
  void ShowZoomHand(bool on, const char* state = nullptr) const;
  void PutHole(platform::Vec2 position) const;
  platform::Vec2 HolePosition() const;
  void ShowHandClickOnPosition(platform::Vec2 position) const;
  platform::Vec2 CanvasPositionOf(platform::Vec3 world) const;
  platform::Vec2 CanvasPositionOfNode(platform::Node& node) const;
  platform::Vec2 ObjectCanvasPosition(int index) const;
  // Where a mosaic tile or a memory card shows, `lowered` world units below its centre.
  platform::Vec2 PieceCanvasPosition(platform::Node& piece, float lowered = 0) const;
  void SwitchObjectAreas(bool on) const;
  void SwitchObjectArea(ObjectProperties& object, bool on) const;
  // A point of the object (world) where a tap picks it - an opaque part of
  // its picture that nothing drawn in front hides - the nearest to `near`;
  // none when no part can be picked. Its area is on while it looks.
  std::optional<platform::Vec2> PickablePoint(ObjectProperties& object, platform::Vec2 near) const;
  void TapObjects();
  void ObjectFound(ObjectProperties& found);
  void ShowTutorialHint();
  void WatchAwaitedAction();
  void SetLightEnabled(bool on) const;
  platform::Node* Light() const;
  TutorialBoard* Board() const;
  void SetAllPiecesEnabled(bool on) const;
  void HandBack();
  // Switches the main camera's scene camera (if it has one) on or off.
  void SetSceneCameraEnabled(bool on) const;
  void Tell(const char* what) const;
  // The level's camera can teach zooming (it has a scene camera and the
  // screen is not a tablet's); without it the classic tutorial leaves the
  // zoom lesson out.
  bool CanTeachZoom() const;

  bool prepared_ = false;
  bool running_ = false;
  bool ended_ = false;
  bool guidingLight_ = false;
  // The sentences loaded are right to left (shaped, so typed from the line end).
  bool sentencesRightToLeft_ = false;
};

}  // namespace Hidden
