// The tutorial's take-over, its sentences and its step machine, the
// spotlight and the hands, the taps it accepts, and the hand-back.
#include "hidden_modes/tutorial_manager.h"

#include <algorithm>
#include <cmath>

#include "bridge/input.h"
#include "hidden/gameplay_manager.h"
#include "hidden/gameplay_sounds.h"
#include "hidden/hidden_object_manager.h"
#include "hidden/level_controler.h"
#include "hidden/menu_manager.h"
#include "hidden/object_properties.h"
#include "hidden_modes/camera_zoom.h"
#include "hidden_modes/camera_zoom_tut.h"
#include "hidden_modes/hidden_language_manager.h"
#include "hidden_modes/tutorial_board.h"
#include "hidden_modes/tutorial_steps.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/play_events.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/io/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world/camera.h"
#include "platform/world/particle_system.h"
#include "platform/world/physics2d.h"
#include "platform/world/sprite_renderer.h"
#include "story/language_codes.h"

namespace Hidden {

using platform::Camera;
using platform::Log;
using platform::Node;
using platform::Ref;
using platform::Vec2;
using platform::Vec3;

// A queue of the sentences still to be told. TypeTutorialText shows the front one and removes it
// once it is fully shown, so the queue has to stay in line with the steps.
std::vector<std::string> TutorialManager::tutorialTexts;
// Read when the player taps to continue: true leaves the pop-up open because another sentence
// follows, false closes it before the next step runs.
bool TutorialManager::nextTutorialStepIsText = false;
// This flag and the next two are copied from the level in TakeOver and written back in HandBack,
// so the level resumes with the view as the lessons left it.
bool TutorialManager::isMovingZoomedImage = false;
bool TutorialManager::isZooming = false;
bool TutorialManager::isZoomedIn = false;
// Permission for the tutorial's camera gestures. The zoom and drag steps grant it, and HandBack
// withdraws it together with the two flags below.
bool TutorialManager::zoomAllowed = false;
bool TutorialManager::canZoomIn = false;
bool TutorialManager::canZoomOut = false;

namespace {

// Created on first use, so code that runs during static set-up can reach it without depending on
// the order in which files are initialised.
Ref<TutorialManager>& Current() {
  static Ref<TutorialManager> current;
  return current;
}

// These statics outlive a single tutorial, so a process reset has to bring them back to their
// starting values by hand.
const bool reset = platform::AddProcessReset([] {
  TutorialManager::tutorialTexts.clear();
  TutorialManager::nextTutorialStepIsText = false;
  TutorialManager::isMovingZoomedImage = TutorialManager::isZooming = TutorialManager::isZoomedIn = false;
  TutorialManager::zoomAllowed = TutorialManager::canZoomIn = TutorialManager::canZoomOut = false;
  Current() = {};
});

constexpr const char* kPopUp = "TutorialHolder";
constexpr const char* kContinueLabel = "TutorialHolder/AnimationHolder/TextHolderTutorial/TextContinue";
constexpr const char* kSkipLabel = "TutorialHolder/AnimationHolder/SkipButton/Text";
constexpr const char* kHole = "MaskHole";
constexpr const char* kObjectArea = "AnimationHolder/ObjectSprite";
constexpr const char* kPartArea = "AnimationHolder/ScenePartImage";
constexpr float kOffScreen = -2200;
// World units. The pick distance is well above the reached distance, so an object chosen for being
// more than 1.7 from the light cannot count as reached (under 0.4) before the light has moved.
constexpr float kLightPickDistance = 1.7f;
constexpr float kLightReachedDistance = 0.4f;
// World units below a piece's or an object's centre at which the hand points. On the mosaic,
// PieceCanvasPosition turns it into 40 canvas units.
constexpr float kLowered = 0.4f;
// The mosaic's panel and the memory cards, where their boards live.
constexpr const char* kMosaicPanel = "Canvas/GameplayPanel/MosaicGamePanel";
constexpr const char* kCardPanel = "CardGame";

platform::Animator* AnimatorOf(Node* node) { return node ? node->GetComponent<platform::Animator>() : nullptr; }

void PlayState(Node* node, const char* state) {
  if (platform::Animator* animator = AnimatorOf(node)) animator->Play(state);
}

bool Playing(Node* node, const char* state) {
  const platform::Animator* animator = AnimatorOf(node);
  return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
}

// Takes one step of at most maxStep and lands exactly on the target when it is nearer than that,
// so callers do not overshoot. From (0, 0) to (30, 40) with a step of 10 the result is (6, 8). The
// zero test keeps the division below from running on a zero length.
Vec2 Towards(Vec2 from, Vec2 to, float maxStep) {
  const Vec2 d = {to.x - from.x, to.y - from.y};
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  if (length <= maxStep || length == 0) return to;
  return {from.x + d.x / length * maxStep, from.y + d.y / length * maxStep};
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

TutorialManager* TutorialManager::Instance() { return Current().get(); }

GameplayManager* TutorialManager::Level() const { return GameplayManager::gameplayManager.get(); }

// ---- Creation and preparation.

void TutorialManager::Awake() {
  Current() = this;
  maskHoleHolder = node()->Find("MaskHoleHolder");
  handObjectHolder = node()->Find("TutorialHands/TapHandAnimationHolder");
  zoomHandHolder = node()->Find("TutorialHands/ZoomHand/zoomHandAnimationHolder");
  canvas = platform::SceneManager::Find("Canvas");
  if (!textTutorial)
    if (Node* text = node()->Find("TutorialHolder/AnimationHolder/TextHolderTutorial/Text"))
      textTutorial = text->GetComponent<platform::Text>();
}

void TutorialManager::Start() {
  HiddenObjectManager* manager = HiddenObjectManager::Instance();
  const int mode = manager ? manager->gameMode : -1;
  const bool* done = manager ? manager->TutorialFlag(mode) : nullptr;
  // The screen holds a tutorial only for a mode still to be taught.
  if (done == nullptr || *done) {
    // The level lets go of this node before it is destroyed, so a later request to show the
    // tutorial finds nothing to start. The comparison leaves a reference to some other tutorial
    // alone.
    if (GameplayManager* level = Level(); level && level->tutorialObject.get() == node()) level->tutorialObject = {};
    node()->SetActive(false);
    platform::Destroy(node());
    return;
  }
  for (const char* hidden : {kPopUp, "MaskHoleHolder", "TutorialHands/TapHandAnimationHolder",
                             "TutorialHands/ZoomHand/zoomHandAnimationHolder"})
    if (Node* n = node()->Find(hidden)) n->SetActive(false);
}

void TutorialManager::OnDestroy() {
  // The check matters if a newer tutorial has already registered itself: the old one going away
  // must not clear the newer one's entry.
  if (Current().get() == this) Current() = {};
}

// Runs once, from the first ShowTutorial, and before TakeOver, which needs the sentences, the mode
// and the chosen light object to be in place.
void TutorialManager::Prepare() {
  prepared_ = true;
  HiddenObjectManager* manager = HiddenObjectManager::Instance();
  gameMode = manager ? manager->gameMode : gameMode;
  chosenLanguage = LanguageManager::selectedLanguage;
  // The language is known only now: the level loads it after the tutorial wakes.
  if (platform::Text* text = textTutorial.get())
    text->alignment = TemplateStory::LanguageCodes::IsRightToLeft(chosenLanguage) ? platform::TextAnchor::UpperRight
                                                                                  : platform::TextAnchor::UpperLeft;
  FrameSpotlight();
  LoadSentences();
  GameplayManager* level = Level();
  if (gameMode == TutorialSteps::kClassic && manager && manager->fillHint && level) level->hintValue = 0;
  // Each mode starts from its own value: only the modes that go on from a
  // sentence to a sentence keep the pop-up open.
  nextTutorialStepIsText = gameMode == TutorialSteps::kFlashlight || gameMode == TutorialSteps::kMosaic ||
                           gameMode == TutorialSteps::kMemory;
  if (gameMode == TutorialSteps::kFlashlight && level) {
    flashLightHolder = level->flashLightHolder;
    if (Node* light = Light()) {
      const Vec2 at = light->position().xy();
      // An object away from the light that a tap can pick (one partly
      // covered is picked where it shows); any away from it otherwise.
      ObjectProperties* away = nullptr;
      // The first object that is both far enough and pickable wins, and the first that is merely
      // far enough is kept as a fallback. With the light at (0, 0), an object at (1, 1) is about
      // 1.41 away and is passed over, while one at (2, 0) qualifies.
      for (auto& ref : level->currentHiddenObjects)
        if (ObjectProperties* object = ref.get(); object && !flashlightTutorialObject &&
                                                  Distance(object->node()->position().xy(), at) > kLightPickDistance) {
          if (away == nullptr) away = object;
          if (PickablePoint(*object, object->node()->position().xy())) flashlightTutorialObject = object;
        }
      if (!flashlightTutorialObject && away) flashlightTutorialObject = away;
      if (Node* hand = handObjectHolder.get()) hand->rect.anchoredPosition = CanvasPositionOf(light->position());
      // The light's behaviours stay off through the opening sentences; the GuideLight step turns
      // them on.
      SetLightEnabled(false);
    }
  }
  mosaicPartSelected = false;
  // The cards start shut. The two card steps then open one card each, so the player can turn just
  // the pair being taught.
  if (gameMode == TutorialSteps::kMemory) SetAllPiecesEnabled(false);
  const InterfaceWords& words = LanguageManager::texts;
  const LanguageManager* language = LanguageManager::Instance();
  for (const auto& [path, word] : {std::pair{kContinueLabel, &words.tapToContinue}, std::pair{kSkipLabel, &words.skip}})
    if (Node* label = node()->Find(path))
      if (auto* text = label->GetComponent<platform::Text>()) {
        if (language) language->SetFont(*text);
        text->text = *word;
      }
}

void TutorialManager::FrameSpotlight() {
  Node* hole = maskHoleHolder ? maskHoleHolder->Find(kHole) : nullptr;
  if (hole == nullptr) return;
  // The dark pieces are the hole's children, so they travel with it.
  const Vec2 size = hole->rect.sizeDelta;
  // Puts a dark piece edge to edge with the hole along one axis and leaves the other axis as it
  // is. For a hole 300 wide and a piece 2000 wide, the left piece's centre goes to -(150 + 1000) =
  // -1150, which puts its inner edge at -150, the hole's own edge.
  auto place = [&](const char* name, bool across, float sign) {
    Node* piece = hole->Find(name);
    if (piece == nullptr) return;
    const Vec2 own = piece->rect.sizeDelta;
    if (across)
      piece->rect.anchoredPosition.x = sign * (size.x / 2 + own.x / 2);
    else
      piece->rect.anchoredPosition.y = sign * (size.y / 2 + own.y / 2);
  };
  place("MaskHoleLeft", true, -1);
  place("MaskHoleRight", true, 1);
  place("MaskHoleUp", false, 1);
  place("MaskHoleDown", false, -1);
}

void TutorialManager::LoadSentences() {
  const std::vector<std::string> all = LanguageManager::TutorialSentences(&sentencesRightToLeft_);
  startIndex = TutorialSteps::StartIndex(gameMode);
  tutorialTexts.clear();
  for (int i = 0; i < TutorialSteps::Sentences(gameMode); ++i) {
    const size_t at = static_cast<size_t>(startIndex + i);
    // A sentence absent from the language's list becomes an empty entry instead of being dropped,
    // so the queue keeps the length the mode expects and later sentences stay with their steps.
    tutorialTexts.push_back(at < all.size() ? all[at] : "");
  }
  if (platform::Text* text = textTutorial.get())
    if (const LanguageManager* language = LanguageManager::Instance()) language->SetFont(*text);
}

// ---- Take-over.

void TutorialManager::ShowTutorial() {
  GameplayManager* level = Level();
  // The tutorial runs at most once: repeated calls while it runs or after it has ended do nothing.
  if (running_ || ended_ || level == nullptr) return;
  if (!prepared_) Prepare();
  running_ = true;
  // Step 1 is the opening sentence, which TakeOver shows itself. NextStep raises the counter
  // before it acts, so the first step to reach RunStep is step 2.
  currentStep = 1;
  TakeOver();
}

// Requires a level, which ShowTutorial has checked. What is switched off or replaced here is given
// back in HandBack, so a change to one of the two usually needs its counterpart in the other.
void TutorialManager::TakeOver() {
  GameplayManager& level = *Level();
  isMovingZoomedImage = level.isMovingZoomedImage;
  isZooming = level.isZooming;
  isZoomedIn = level.isZoomedIn;
  hintedObjectIndex = -1;
  if (LevelControler* holder = LevelControler::Instance())
    if (Node* hint = holder->hintButton.get())
      if (auto* button = hint->GetComponent<platform::Button>()) {
        // Both the bindings and the added listeners have to go, or a press would also trigger the
        // level's own hint beside the tutorial's.
        button->onClick.bindings().clear();
        button->onClick.RemoveAllListeners();
        // Captures a reference and tests it on each press, so the button does nothing if the
        // tutorial is gone by then.
        button->onClick.AddListener([self = Ref<TutorialManager>(this)] {
          if (TutorialManager* tutorial = self.get()) tutorial->HintButtonPressed();
        });
      }
  // Closes the touch areas of the current objects; later steps open just the one they point at.
  SwitchObjectAreas(false);
  // The scene camera rests while the tutorial has the level: a drag then
  // belongs to the lesson (the light, a tile), not to the view. The
  // tutorial's camera acts only when a lesson asks for a pinch or a drag.
  SetSceneCameraEnabled(false);
  // The lesson camera is added only where the zoom lesson can be taught, and not a second time if
  // it is already there.
  if (Camera* cam = Camera::main(); cam && CanTeachZoom() && !cam->node()->GetComponent<CameraZoom_Tut>())
    cam->node()->AddComponent<CameraZoom_Tut>();
  // The level stands still while the tutorial has it; its points go on.
  level.SetEnabled(false);
  level.gamePaused = true;
  GameplayManager::gameStarted = false;
  showFullMsg = false;
  if (platform::Text* text = textTutorial.get()) text->text.clear();
  if (Node* popUp = node()->Find(kPopUp)) popUp->SetActive(true);
  Tell("start");
  StartRoutine("OpenPopUp", OpenPopUpLater());
}

platform::Routine TutorialManager::OpenPopUpLater() {
  // With the half second that TypeTutorialText waits, the first character shows about 0.7 s after
  // the take-over.
  co_await platform::Seconds(0.2);
  if (GameplayManager* level = Level(); level && level->menuManager) level->menuManager->ShowPopUpMenu(node()->Find(kPopUp));
  StartRoutine("TypeTutorialText", TypeTutorialText());
}

// ---- Sentences.

platform::Routine TutorialManager::TypeTutorialText() {
  co_await platform::Seconds(0.5);
  // Held in a local because the routine sleeps between characters; the tests on it below let the
  // routine go on without a text.
  const Ref<platform::Text> text = textTutorial;
  const std::string sentence = tutorialTexts.empty() ? std::string() : tutorialTexts.front();
  // The whole sentence is laid out at once and shown a character at a time;
  // a right-to-left sentence is shaped in visual order, so it shows from its line end.
  if (text) {
    text->text = sentence;
    text->revealFromLineEnd = sentencesRightToLeft_;
    text->visibleCharacters = 0;
  }
  // Without a text the length is 0 and the loop is skipped, yet the sentence still leaves the
  // queue and the tap to continue is still enabled, so the tutorial can go on.
  const int total = text ? text->RevealLength() : 0;
  // A tap during typing sets showFullMsg, which ends the loop early; the block after it then shows
  // the sentence in full.
  for (int shown = 1; shown <= total && !showFullMsg; ++shown) {
    if (text) text->visibleCharacters = shown;
    co_await platform::Seconds(pauseBetween2Letters);
  }
  if (text) {
    text->text = sentence;
    text->visibleCharacters = -1;
  }
  showFullMsg = false;
  if (!tutorialTexts.empty()) tutorialTexts.erase(tutorialTexts.begin());
  // Set last, once the sentence has left the queue, because the tap it permits may start typing
  // the next one.
  canTapToContinue = true;
  Tell("sentence");
}

// One tap handler with two meanings: while the sentence is being typed a tap completes it, and
// once it is complete a tap moves on to the next step.
void TutorialManager::ShowFullTextForTutorial() {
  if (!running_) return;
  if (canTapToContinue) {
    // Cleared before the step changes, so a quick second tap cannot skip a step.
    canTapToContinue = false;
    if (!nextTutorialStepIsText)
      if (GameplayManager* level = Level(); level && level->menuManager) level->menuManager->ClosePopUpMenu(node()->Find(kPopUp));
    NextStep();
  } else {
    showFullMsg = true;
  }
}

void TutorialManager::NextStepOfTutorial() {
  // Drops a tap left over from before, which would otherwise show the new sentence in full at
  // once.
  showFullMsg = false;
  if (!tutorialTexts.empty()) {
    StartRoutine("TypeTutorialText", TypeTutorialText());
  } else if (GameplayManager* level = Level(); level && level->menuManager) {
    level->menuManager->ClosePopUpMenu(node()->Find(kPopUp));
  }
}

// The spotlight and both hands belong to the action just finished, so they are put away before the
// pop-up covers the screen.
void TutorialManager::OpenSentence() {
  ShowHole(false);
  ShowHand(false);
  ShowZoomHand(false);
  if (GameplayManager* level = Level(); level && level->menuManager) level->menuManager->ShowPopUpMenu(node()->Find(kPopUp));
  NextStepOfTutorial();
}

// ---- Steps.

void TutorialManager::NextStep() {
  if (!running_) return;
  ++currentStep;
  // Without a camera that zooms (or on a tablet) the zoom lesson is left out.
  if (gameMode == TutorialSteps::kClassic && currentStep == TutorialSteps::kZoomLessonFirstStep && !CanTeachZoom()) {
    ShowHand(false);
    // Jumps just past the lesson and discards its sentences too; if they stayed in the queue, the
    // next step would show a zoom sentence.
    currentStep = TutorialSteps::kZoomLessonLastStep + 1;
    for (int i = 0; i < TutorialSteps::kZoomLessonSentences && !tutorialTexts.empty(); ++i)
      tutorialTexts.erase(tutorialTexts.begin());
  }
  // The normal end and the skip button's end are the same path. Steps is an exclusive bound: with
  // 9 steps, step 8 is the last that runs.
  if (currentStep >= TutorialSteps::Steps(gameMode)) {
    SkipTutorial();
    return;
  }
  Tell("step");
  RunStep(TutorialSteps::ActionAt(gameMode, currentStep));
}

void TutorialManager::RunStep(TutorialAction action) {
  GameplayManager* level = Level();
  LevelControler* holder = LevelControler::Instance();
  switch (action) {
    case TutorialAction::HighlightObject: {
      Node* bar = holder ? holder->hiddenObjectsHolderInterface.get() : nullptr;
      // The spotlight starts on the first entry of the object bar and then travels to that object
      // in the scene, which links the two for the player.
      if (bar && bar->childCount() > 0) PutHole(CanvasPositionOfNode(*bar->child(0)));
      ShowHole(true);
      StartRoutine("MoveHighlight", MoveHighlight(0.8, ObjectCanvasPosition(0), 0));
      break;
    }
    case TutorialAction::Sentence: OpenSentence(); break;
    case TutorialAction::SentenceKeepOpen:
      // The pop-up stays open coming into this sentence, but the tap that ends it must close the
      // pop-up, since an action follows.
      nextTutorialStepIsText = false;
      if (gameMode == TutorialSteps::kMosaic) {
        TutorialBoard* board = Board();
        // Picks the first tile that is out of place, then the tile sitting on its home slot. If
        // tile 0 is home and tile 1 holds slot 4, mosaicPart is 1 and secondMosaicPart is the tile
        // now in slot 1, so a single swap brings tile 1 home.
        for (int i = 0; board && i < board->PieceCount() && mosaicPart < 0; ++i)
          if (board->HomeOf(i) != board->SlotOf(i)) mosaicPart = i;
        for (int i = 0; board && mosaicPart >= 0 && i < board->PieceCount() && secondMosaicPart < 0; ++i)
          if (board->SlotOf(i) == board->HomeOf(mosaicPart)) secondMosaicPart = i;
        // Shuts the whole board so that stray taps cannot move the two chosen tiles during the
        // sentence.
        for (int i = 0; board && i < board->PieceCount(); ++i) board->SetPieceEnabled(i, false);
      } else if (gameMode == TutorialSteps::kMemory) {
        TutorialBoard* board = Board();
        // Card 0 is the first card, and the search from card 1 finds the other one with the same
        // pair id.
        mosaicPart = board && board->PieceCount() > 0 ? 0 : -1;
        for (int i = 1; board && mosaicPart == 0 && i < board->PieceCount() && secondMosaicPart < 0; ++i)
          if (board->HomeOf(i) == board->HomeOf(0)) secondMosaicPart = i;
      }
      if (level && level->menuManager) level->menuManager->ShowPopUpMenu(node()->Find(kPopUp));
      NextStepOfTutorial();
      break;
    case TutorialAction::HighlightHint: {
      Node* hint = holder ? holder->hintButton.get() : nullptr;
      PutHole({0, 0});
      ShowHole(true);
      if (hint) StartRoutine("MoveHighlight", MoveHighlightToHint(CanvasPositionOfNode(*hint)));
      if (platform::Text* text = textTutorial.get()) text->text.clear();
      break;
    }
    case TutorialAction::HighlightHinted:
      // Uses the index ShowTutorialHint stored, so the spotlight goes to the object the hint is
      // marking.
      StartRoutine("MoveHighlight", MoveHighlight(0, ObjectCanvasPosition(hintedObjectIndex), hintedObjectIndex));
      break;
    case TutorialAction::ZoomIn:
    case TutorialAction::ZoomOut:
      PutHole({0, 0});
      ShowHole(true);
      ShowZoomHand(true, action == TutorialAction::ZoomIn ? "TutorialZoomInHand" : "TutorialZoomOutHand");
      // The general permission alone is not enough: each lesson also opens its own direction, in
      // or out.
      zoomAllowed = true;
      (action == TutorialAction::ZoomIn ? canZoomIn : canZoomOut) = true;
      if (platform::Text* text = textTutorial.get()) text->text.clear();
      break;
    case TutorialAction::Drag:
      ShowHole(true);
      ShowHandClickOnPosition(HolePosition());
      PlayState(handObjectHolder.get(), "TutorialMoveHand");
      zoomAllowed = true;
      if (platform::Text* text = textTutorial.get()) text->text.clear();
      break;
    case TutorialAction::GuideLight:
      SetLightEnabled(true);
      guidingLight_ = true;
      StartRoutine("GuideHand", MoveHandObjectFromOnePointToAnother());
      // Play counts as started for this step alone; TapLitObject turns it off again when the light
      // has arrived.
      GameplayManager::gameStarted = true;
      break;
    case TutorialAction::TapLitObject:
      // The flag ends the routine's loop and StopRoutine cuts short a glide under way, so the hand
      // is free to be placed on the object.
      guidingLight_ = false;
      StopRoutine("GuideHand");
      SetLightEnabled(false);
      if (ObjectProperties* object = flashlightTutorialObject.get()) {
        // The hand shows a little below its centre, at a point that picks
        // it there or the nearest one that does (it may be partly covered).
        const Vec3 centre = object->node()->position();
        const Vec2 below{centre.x, centre.y - kLowered};
        const Vec2 at = PickablePoint(*object, below).value_or(below);
        ShowHandClickOnPosition(CanvasPositionOf({at.x, at.y, centre.z}));
        SwitchObjectArea(*object, true);
      }
      GameplayManager::gameStarted = false;
      nextTutorialStepIsText = true;
      // From here TapObjects accepts taps, and ObjectFound closes them again after the first hit.
      canClickOnObjects = true;
      break;
    case TutorialAction::SelectTile:
    case TutorialAction::TurnFirstCard:
      // Arms WatchAwaitedAction, which ignores the board for as long as this is true.
      mosaicPartSelected = false;
      if (TutorialBoard* board = Board(); board && mosaicPart >= 0)
        if (Node* piece = board->PieceNode(mosaicPart)) {
          // The tile to select and the card to turn take the tap; the rest stay shut.
          board->SetPieceEnabled(mosaicPart, true);
          const Vec2 at = PieceCanvasPosition(*piece);
          PutHole(at);
          ShowHole(true);
          ShowHandClickOnPosition(PieceCanvasPosition(*piece, kLowered));
        }
      break;
    case TutorialAction::PutTileHome:
    case TutorialAction::TurnSecondCard:
      mosaicPartSelected = false;
      if (TutorialBoard* board = Board(); board && secondMosaicPart >= 0) {
        // The selected tile is shut while the spotlight travels, and MoveHighlight opens both
        // tiles on arrival. A card has no such step, so the second card is opened here at once.
        if (action == TutorialAction::PutTileHome)
          board->SetPieceEnabled(mosaicPart, false);
        else
          board->SetPieceEnabled(secondMosaicPart, true);
        ShowHand(false);
        if (Node* piece = board->PieceNode(secondMosaicPart))
          StartRoutine("MoveHighlight", MoveHighlight(0.1, PieceCanvasPosition(*piece), -1));
      }
      nextTutorialStepIsText = true;
      break;
    case TutorialAction::None: break;
  }
  // Undoes the locks of the tile lesson, so the player can use the whole board once a mosaic
  // sentence step has begun.
  if (action == TutorialAction::Sentence && gameMode == TutorialSteps::kMosaic) SetAllPiecesEnabled(true);
}

// ---- The awaited actions.

void TutorialManager::Update() {
  if (!running_) return;
  TapObjects();
  WatchAwaitedAction();
}

// Stands in for the level's own handling of taps, since TakeOver disabled the level. A tap counts
// on release, away from the interface, and only when it hits an object now being sought.
void TutorialManager::TapObjects() {
  GameplayManager* level = Level();
  if (level == nullptr || !canClickOnObjects || isZooming || isMovingZoomedImage || Input::touchCount() == 0) return;
  const platform::Touch touch = Input::GetTouch(0);
  if (touch.phase != platform::TouchPhase::Ended) return;
  const platform::EventSystem* events = platform::EventSystem::current();
  if (events && events->IsPointerOverGameObject(touch.fingerId)) return;
  const Camera* cam = Camera::main();
  if (cam == nullptr) return;
  // Touches count y from the top of the screen, so the position is converted before the ray is
  // cast.
  Node* area = level->RaycastFunction2D(Camera::ScreenFromTopLeft(touch.position), *cam);
  // The touch area sits two levels below its object (object, AnimationHolder, area), hence the two
  // steps up to reach the properties.
  ObjectProperties* object = area ? area->parent()->parent()->GetComponent<ObjectProperties>() : nullptr;
  if (object == nullptr) return;
  const auto& current = level->currentHiddenObjects;
  if (std::none_of(current.begin(), current.end(), [&](const Ref<ObjectProperties>& r) { return r.get() == object; })) return;
  ObjectFound(*object);
}

// Does for a found object what the level needs while it is disabled: points, effects, and the next
// object in its place. The order of the list changes matters, because the interface refresh and
// the hint check both rely on the found object still being listed.
void TutorialManager::ObjectFound(ObjectProperties& found) {
  GameplayManager& level = *Level();
  LevelControler* holder = LevelControler::Instance();
  SwitchObjectArea(found, false);
  level.score += level.basicPointsValue;
  level.coinsCollected += 1;
  Node* pivot = found.node()->Find("AnimationHolder/Pivot");
  level.ObjectHitAnimationPlay((pivot ? pivot : found.node())->position(), level.basicPointsValue, found.objectName);
  platform::PlayEvents::Emit("find", {{"object", found.objectName}, {"points", std::to_string(level.basicPointsValue)}});
  if (!level.remainingHiddenObjectsList.empty())
    if (ObjectProperties* next = level.remainingHiddenObjectsList.front().get()) {
      SwitchObjectArea(*next, true);
      // The replacement joins the current objects before the refresh below and leaves the
      // remaining list after it, so for that moment it is in both.
      level.currentHiddenObjects.emplace_back(next);
    }
  level.RefreshInterfaceOfferedHiddenObjects(found);
  const auto at = std::find_if(level.currentHiddenObjects.begin(), level.currentHiddenObjects.end(),
                               [&](const Ref<ObjectProperties>& r) { return r.get() == &found; });
  // Compares positions in the list, so it has to run before the found object is erased; erasing
  // shifts the entries behind it.
  if (hintedObjectIndex >= 0 && at - level.currentHiddenObjects.begin() == hintedObjectIndex) {
    hintedObjectIndex = -1;
    if (Node* hint = holder ? holder->hintHolder.get() : nullptr) {
      hint->rect.anchoredPosition = {kOffScreen, 0};
      if (hint->childCount() > 0) PlayState(hint->child(0), "HintIdle");
    }
  }
  if (!level.remainingHiddenObjectsList.empty()) level.remainingHiddenObjectsList.erase(level.remainingHiddenObjectsList.begin());
  std::erase_if(level.currentHiddenObjects, [&](const Ref<ObjectProperties>& r) { return r.get() == &found; });
  platform::Animator* animator = found.animator ? found.animator.get() : found.node()->GetComponent<platform::Animator>();
  if (animator) animator->Play("ObjectClicked");
  if (platform::AudioSource* source = found.AudioHolder(); source && found.soundClick && LevelSounds::SoundOn()) {
    source->clip = found.soundClick;
    source->Play();
  }
  if (Node* particles = found.node()->Find("AnimationHolder/ParticlesHolder"))
    if (auto* system = particles->GetComponentInChildren<platform::ParticleSystem>()) system->Play();
  // Taps and touch areas are closed before NextStep, not after, because the new step may open them
  // again for its own object.
  canClickOnObjects = false;
  SwitchObjectAreas(false);
  NextStep();
  LevelSounds::Play(LevelSounds::Effect::CorrectClick);
}

void TutorialManager::HintButtonPressed() {
  LevelControler* holder = LevelControler::Instance();
  Node* hint = holder ? holder->hintHolder.get() : nullptr;
  // A hint already on show ignores further presses, so one tap cannot advance the tutorial twice.
  if (!running_ || (hint && hint->childCount() > 0 && Playing(hint->child(0), "HintActive"))) return;
  // Only the step that asks for the hint takes it.
  if (TutorialSteps::ActionAt(gameMode, currentStep) != TutorialAction::HighlightHint) return;
  ShowTutorialHint();
}

void TutorialManager::ShowTutorialHint() {
  GameplayManager& level = *Level();
  LevelControler* holder = LevelControler::Instance();
  Node* hint = holder ? holder->hintHolder.get() : nullptr;
  if (hint && hint->childCount() > 0) {
    const int pick = platform::Random::Range(0, hint->childCount());
    // The drawn child becomes the first and the only active one, so the code below and in
    // ObjectFound can refer to it as child 0.
    hint->child(pick)->SetAsFirstSibling();
    for (int i = 0; i < hint->childCount(); ++i) hint->child(i)->SetActive(i == 0);
  }
  // -1 means no object is hinted. The choice is kept in the field, and NextStep must come after it
  // because the HighlightHinted step reads it.
  if (hintedObjectIndex == -1 && !level.currentHiddenObjects.empty())
    hintedObjectIndex = platform::Random::Range(0, static_cast<int>(level.currentHiddenObjects.size()));
  if (hintedObjectIndex >= 0 && hint)
    if (ObjectProperties* object = level.currentHiddenObjects[static_cast<size_t>(hintedObjectIndex)].get()) {
      Node* pivot = object->node()->Find("AnimationHolder/Pivot");
      level.SetObjectPositionToCanvasPosition(*hint, (pivot ? pivot : object->node())->position());
      if (hint->childCount() > 0) PlayState(hint->child(0), "HintActive");
    }
  NextStep();
  LevelSounds::Play(LevelSounds::Effect::HintClicked);
}

// Called each frame to see whether the player has done what the current step asks. Steps without
// an awaited action on the light or the board fall through to the return in the switch.
void TutorialManager::WatchAwaitedAction() {
  const TutorialAction action = TutorialSteps::ActionAt(gameMode, currentStep);
  if (action == TutorialAction::GuideLight) {
    Node* light = Light();
    ObjectProperties* object = flashlightTutorialObject.get();
    const bool down = Input::touchCount() > 0;
    // The guiding hand steps aside while a finger is down and comes back when it lifts.
    ShowHand(!down);
    // The object counts as reached only while the finger is still down and the light is within 0.4
    // units of the object's position.
    if (down && light && object &&
        Distance(light->position().xy(), object->node()->position().xy()) < kLightReachedDistance)
      NextStep();
    return;
  }
  TutorialBoard* board = Board();
  if (board == nullptr || mosaicPartSelected) return;
  bool seen = false;
  switch (action) {
    case TutorialAction::SelectTile: seen = board->PieceActedOn(mosaicPart); break;
    // Success is judged by the slot the tile holds and not by the taps, so a drag that brings it
    // home counts as well.
    case TutorialAction::PutTileHome: seen = board->HomeOf(mosaicPart) == board->SlotOf(mosaicPart); break;
    case TutorialAction::TurnFirstCard: seen = board->PieceActedOn(mosaicPart); break;
    case TutorialAction::TurnSecondCard: seen = board->PieceActedOn(secondMosaicPart); break;
    default: return;
  }
  if (!seen) return;
  // Must be set before NextStep: the next step clears it to arm its own wait, and setting it
  // afterwards would leave that step waiting forever.
  mosaicPartSelected = true;
  NextStep();
}

// ---- The end.

void TutorialManager::SkipTutorial() {
  if (!running_) return;
  // Cleared first, so that anything called from here on that leads back to the tutorial returns at
  // once.
  running_ = false;
  ended_ = true;
  // A routine left running could show the hand or reopen pieces after the clean-up below.
  StopRoutine("TypeTutorialText");
  StopRoutine("MoveHighlight");
  StopRoutine("GuideHand");
  GameplayManager* level = Level();
  if (level && level->menuManager) level->menuManager->ClosePopUpMenu(node()->Find(kPopUp));
  ShowHole(false);
  ShowHand(false);
  ShowZoomHand(false);
  HandBack();
  const std::string key = TutorialSteps::CompletionKey(gameMode);
  // The saved key records the completion in the preferences, and the manager's flag below is what
  // Start checks for the rest of this run.
  if (!key.empty()) platform::PlayerPrefs::SetInt(key, 1);
  if (HiddenObjectManager* manager = HiddenObjectManager::Instance())
    if (bool* flag = manager->TutorialFlag(gameMode)) *flag = true;
  if (gameMode == TutorialSteps::kMosaic || gameMode == TutorialSteps::kMemory) SetAllPiecesEnabled(true);
  platform::PlayerPrefs::Save();
  Tell("end");
  StartRoutine("Remove", RemoveLater());
}

void TutorialManager::HandBack() {
  GameplayManager* level = Level();
  if (level == nullptr) return;
  level->SetEnabled(true);
  // The level is given the view state as it is now, since the zoom lessons may have changed it
  // since TakeOver copied it.
  level->isMovingZoomedImage = isMovingZoomedImage;
  level->isZooming = isZooming;
  level->isZoomedIn = isZoomedIn;
  if (gameMode == TutorialSteps::kFlashlight) SetLightEnabled(true);
  if (Camera* cam = Camera::main())
    if (auto* lesson = cam->node()->GetComponent<CameraZoom_Tut>()) platform::Destroy(lesson);
  if (!CameraZoom::IsTablet()) SetSceneCameraEnabled(true);
  // A view the lessons left zoomed in glides back out.
  if (Camera* cam = Camera::main(); cam && isZoomedIn)
    if (auto* zoom = cam->node()->GetComponent<CameraZoom>()) zoom->StartZoomingOut();
  SwitchObjectAreas(true);
  if (LevelControler* holder = LevelControler::Instance())
    if (Node* hint = holder->hintButton.get())
      if (auto* button = hint->GetComponent<platform::Button>()) {
        // Removes the tutorial's own listener before the level's is put back, so that a press
        // reaches just one of them.
        button->onClick.bindings().clear();
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self = Ref<GameplayManager>(level)] {
          if (GameplayManager* gm = self.get()) gm->HintButtonPressed();
        });
      }
  level->gamePaused = false;
  GameplayManager::gameStarted = true;
  zoomAllowed = canZoomIn = canZoomOut = false;
  HiddenObjectManager* manager = HiddenObjectManager::Instance();
  // Restarts the hint's filling from this moment, so the time spent in the tutorial does not count
  // towards it.
  if (manager && manager->fillHint && gameMode != TutorialSteps::kClassic) level->hintFillStartTime = platform::Time::time();
}

platform::Routine TutorialManager::RemoveLater() {
  co_await platform::Seconds(1.0);
  // Only a reference that still points at this node is cleared, as in Start.
  if (GameplayManager* level = Level(); level && level->tutorialObject.get() == node()) level->tutorialObject = {};
  node()->SetActive(false);
  platform::Destroy(node());
}

// Reports progress as a play event with the phase "start", "sentence", "step" or "end", and the
// step number tells repeated phases apart.
void TutorialManager::Tell(const char* what) const {
  platform::PlayEvents::Emit("tutorial", {{"mode", std::to_string(gameMode)},
                                          {"step", std::to_string(currentStep)},
                                          {"phase", what}});
}

// ---- The spotlight and the hands.

platform::Routine TutorialManager::MoveHighlight(double initialDelay, Vec2 end, int index) {
  co_await platform::Seconds(initialDelay);
  // Measured once, so the spotlight moves at an even pace: at 60 frames a second 600 units give
  // steps of 10 and take about a second. Short ways are held to at least 1 unit a frame: 30 units
  // would give 0.5 and so take 30 frames.
  const float step = platform::Time::deltaTime() * Distance(HolePosition(), end);
  while (std::fabs(HolePosition().y - end.y) > 1 || std::fabs(HolePosition().x - end.x) > 1) {
    PutHole(Towards(HolePosition(), end, std::max(step, 1.0f)));
    co_await platform::NextFrame();
  }
  PutHole(end);
  co_await platform::Seconds(0.25);
  // The selected tile and the tile on its home slot take the swap.
  if (gameMode == TutorialSteps::kMosaic && mosaicPart >= 0)
    if (TutorialBoard* board = Board()) {
      board->SetPieceEnabled(mosaicPart, true);
      board->SetPieceEnabled(secondMosaicPart, true);
    }
  // Taps are accepted only now, when the spotlight has arrived, so the player cannot act on the
  // object before it is shown.
  canClickOnObjects = true;
  GameplayManager* level = Level();
  // The index is checked again here because the list may have changed while the routine was
  // waiting.
  if (index != -1 && level && index < static_cast<int>(level->currentHiddenObjects.size()))
    if (ObjectProperties* object = level->currentHiddenObjects[static_cast<size_t>(index)].get())
      SwitchObjectArea(*object, true);
  ShowHandClickOnPosition(end);
  if (platform::Text* text = textTutorial.get()) text->text.clear();
}

platform::Routine TutorialManager::MoveHighlightToHint(Vec2 end) {
  PutHole({0, 0});
  // Two and a half times the pace of MoveHighlight: 600 units from the centre go in steps of 25,
  // about 24 frames at 60 a second.
  const float step = platform::Time::deltaTime() * 2.5f * Distance(HolePosition(), end);
  while (std::fabs(HolePosition().y - end.y) > 1 || std::fabs(HolePosition().x - end.x) > 1) {
    PutHole(Towards(HolePosition(), end, std::max(step, 1.0f)));
    co_await platform::NextFrame();
  }
  PutHole(end);
}

platform::Routine TutorialManager::MoveHandObjectFromOnePointToAnother() {
  // Repeats the gesture from the light to the object until the step ends. The hand, light and
  // object are looked up anew each round, and the routine stops if one of them is gone.
  while (guidingLight_) {
    Node* hand = handObjectHolder.get();
    Node* light = Light();
    ObjectProperties* object = flashlightTutorialObject.get();
    if (hand == nullptr || light == nullptr || object == nullptr) co_return;
    const Vec2 start = CanvasPositionOf(light->position());
    hand->rect.anchoredPosition = {start.x, start.y - 50};
    PlayState(hand, "FlashlightTap");
    co_await platform::Seconds(1.2);
    const Vec2 target0 = CanvasPositionOf(object->node()->position());
    const Vec2 target = {target0.x, target0.y - 50};
    // A fiftieth of the way per frame, so the glide lasts about 50 frames whatever the distance;
    // the floor of 0.2 matches the loop's own tolerance.
    const float speed = 0.02f * Distance(hand->rect.anchoredPosition, target);
    while (Distance(hand->rect.anchoredPosition, target) > 0.2f) {
      hand->rect.anchoredPosition = Towards(hand->rect.anchoredPosition, target, std::max(speed, 0.2f));
      co_await platform::NextFrame();
    }
    PlayState(hand, "FlashlightTapUp");
    co_await platform::Seconds(1.0);
  }
}

void TutorialManager::ShowHole(bool on) const {
  if (Node* holder = maskHoleHolder.get()) holder->SetActive(on);
}

void TutorialManager::ShowHand(bool on) const {
  if (Node* hand = handObjectHolder.get()) hand->SetActive(on);
}

void TutorialManager::ShowZoomHand(bool on, const char* state) const {
  Node* hand = zoomHandHolder.get();
  if (hand == nullptr) return;
  hand->SetActive(on);
  if (on && state) PlayState(hand, state);
}

void TutorialManager::PutHole(Vec2 position) const {
  if (Node* hole = maskHoleHolder ? maskHoleHolder->Find(kHole) : nullptr) hole->rect.anchoredPosition = position;
}

Vec2 TutorialManager::HolePosition() const {
  Node* hole = maskHoleHolder ? maskHoleHolder->Find(kHole) : nullptr;
  return hole ? hole->rect.anchoredPosition : Vec2{};
}

void TutorialManager::ShowHandClickOnPosition(Vec2 position) const {
  Node* hand = handObjectHolder.get();
  if (hand == nullptr) return;
  // The hand's offset from its target is added here, so callers pass the target itself.
  hand->rect.anchoredPosition = {position.x + 20, position.y - 50};
  hand->SetActive(true);
  PlayState(hand, "TutorialTap");
}

Vec2 TutorialManager::CanvasPositionOf(Vec3 world) const {
  const Camera* cam = Camera::main();
  if (cam == nullptr) return {};
  const Vec2 size = canvas ? platform::RectTransformUtil::GetSize(*canvas) : Vec2{};
  const float w = size.x > 0 ? size.x : Camera::kScreenWidth, h = size.y > 0 ? size.y : Camera::kScreenHeight;
  const Vec3 viewport = cam->WorldToViewportPoint(world);
  // Moves the origin from the viewport's corner to the canvas centre: on a canvas 1920 wide, a
  // viewport x of 0.75 becomes 1440 - 960 = 480. Without a canvas size the camera's screen size is
  // used.
  return {viewport.x * w - w / 2, viewport.y * h - h / 2};
}

Vec2 TutorialManager::CanvasPositionOfNode(Node& target) const {
  // Where the node shows on the screen, as an anchored position on the canvas.
  const Vec2 topLeft = platform::RectTransformUtil::ScreenPosition(target);
  // Shifts the origin to the middle of the screen and turns y upwards: on a screen 1080 high, a
  // node 200 from the top comes out at 540 - 200 = 340.
  return {topLeft.x - Camera::kScreenWidth / 2, Camera::kScreenHeight / 2 - topLeft.y};
}

Vec2 TutorialManager::PieceCanvasPosition(Node& piece, float lowered) const {
  // Cards lie in the scene; tiles are interface controls, where a world
  // unit is a hundred canvas units.
  if (gameMode == TutorialSteps::kMemory) {
    const Vec3 at = piece.position();
    // For a card the lowering is in world units and has to happen before the projection, so it
    // scales with the camera's view.
    return CanvasPositionOf({at.x, at.y - lowered, at.z});
  }
  const Vec2 at = CanvasPositionOfNode(piece);
  return {at.x, at.y - lowered * 100};
}

Vec2 TutorialManager::ObjectCanvasPosition(int index) const {
  GameplayManager* level = Level();
  // An index outside the list, including the -1 for no hinted object, gives (0, 0), the middle of
  // the canvas.
  if (level == nullptr || index < 0 || index >= static_cast<int>(level->currentHiddenObjects.size())) return {};
  ObjectProperties* object = level->currentHiddenObjects[static_cast<size_t>(index)].get();
  if (object == nullptr) return {};
  // In this mode the objects are placed as interface nodes, so their position is read from the
  // screen and not projected through the camera.
  if (level->gameMode == GameplayManager::kModeSceneParts) return CanvasPositionOfNode(*object->node());
  // The middle of its touch area, where a tap is sure to find it.
  if (Node* area = object->node()->Find(kObjectArea))
    if (auto* box = area->GetComponent<platform::BoxCollider2D>()) {
      const platform::Vec2 centre = box->bounds().center;
      return CanvasPositionOf({centre.x, centre.y, 0});
    }
  return CanvasPositionOf(object->node()->position());
}

void TutorialManager::SwitchObjectAreas(bool on) const {
  GameplayManager* level = Level();
  if (level == nullptr) return;
  for (auto& ref : level->currentHiddenObjects)
    if (ObjectProperties* object = ref.get()) SwitchObjectArea(*object, on);
}

// Only the collider is switched, so the object stays visible while it cannot be tapped.
void TutorialManager::SwitchObjectArea(ObjectProperties& object, bool on) const {
  Node* area = object.node()->Find(gameMode == GameplayManager::kModeSceneParts ? kPartArea : kObjectArea);
  if (auto* box = area ? area->GetComponent<platform::BoxCollider2D>() : nullptr) box->SetEnabled(on);
}

// Looks for the point nearest to `near` at which a tap would really hit this object and not
// something over it. It casts the same ray as TapObjects does, first at `near` and then on a 16 by
// 16 grid over the picture, and returns nothing if no tried point hits.
std::optional<Vec2> TutorialManager::PickablePoint(ObjectProperties& object, Vec2 near) const {
  GameplayManager* level = Level();
  const Camera* cam = Camera::main();
  Node* area = object.node()->Find(gameMode == GameplayManager::kModeSceneParts ? kPartArea : kObjectArea);
  auto* box = area ? area->GetComponent<platform::BoxCollider2D>() : nullptr;
  const auto* picture = area ? area->GetComponent<platform::SpriteRenderer>() : nullptr;
  if (level == nullptr || cam == nullptr || box == nullptr || picture == nullptr) return std::nullopt;
  // The touch area may be switched off at this time, so it is turned on for the test rays and put
  // back as it was before returning.
  const bool wasOn = box->enabled();
  box->SetEnabled(true);
  const platform::Bounds2D bounds = picture->bounds();
  constexpr int kGrid = 16;
  const auto picks = [&](Vec2 p) {
    const Vec3 screen = cam->WorldToScreenPoint({p.x, p.y, 0});
    return level->RaycastFunction2D({screen.x, screen.y}, *cam) == area;
  };
  std::optional<Vec2> best;
  // If the wished point itself hits, its distance is 0, and the test in the loop then skips the
  // whole grid without casting another ray.
  if (picks(near)) best = near;
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j) {
      const Vec2 p{bounds.min().x + (static_cast<float>(i) + 0.5f) / kGrid * bounds.size.x,
                   bounds.min().y + (static_cast<float>(j) + 0.5f) / kGrid * bounds.size.y};
      // The cheap distance test comes before the ray, so rays are cast only for points that would
      // improve on the best so far.
      if (best && Distance(p, near) >= Distance(*best, near)) continue;
      if (picks(p)) best = p;
    }
  box->SetEnabled(wasOn);
  return best;
}

// ---- Mode parts.

Node* TutorialManager::Light() const {
  Node* holder = flashLightHolder.get();
  return holder && holder->childCount() > 0 ? holder->child(0) : nullptr;
}

// Switches the behaviours on the light's node and leaves its other components alone.
void TutorialManager::SetLightEnabled(bool on) const {
  if (Node* light = Light())
    for (const auto& component : light->components())
      if (auto* behaviour = dynamic_cast<platform::Behaviour*>(component.get())) behaviour->SetEnabled(on);
}

TutorialBoard* TutorialManager::Board() const {
  // Looked up by path on each call, so a board that is missing or gone gives null, which callers
  // have to test. Modes without a board get null too.
  if (gameMode == TutorialSteps::kMosaic) return TutorialBoard::On(platform::SceneManager::Find(kMosaicPanel));
  if (gameMode == TutorialSteps::kMemory) return TutorialBoard::On(platform::SceneManager::Find(kCardPanel));
  return nullptr;
}

void TutorialManager::SetAllPiecesEnabled(bool on) const {
  if (TutorialBoard* board = Board())
    for (int i = 0; i < board->PieceCount(); ++i) board->SetPieceEnabled(i, on);
}

void TutorialManager::SetSceneCameraEnabled(bool on) const {
  if (Camera* cam = Camera::main())
    if (auto* zoom = cam->node()->GetComponent<CameraZoom>()) zoom->SetEnabled(on);
}

// TakeOver and NextStep share this test, so the lesson's camera is added in the same cases in
// which its steps are kept.
bool TutorialManager::CanTeachZoom() const {
  const Camera* cam = Camera::main();
  return cam && cam->node()->GetComponent<CameraZoom>() && !CameraZoom::IsTablet();
}

namespace {
// Ties members to the names used from outside the code, so a member can be renamed here but its
// string has to stay as it is.
const bool registered = platform::RegisterType<TutorialManager>(
    "Hidden.TutorialManager", [](platform::TypeBuilder<TutorialManager>& t) {
      t.Field("textTutorial", &TutorialManager::textTutorial);
      t.Field("pauseBetween2Letters", &TutorialManager::pauseBetween2Letters);
      t.Method("ShowTutorial", &TutorialManager::ShowTutorial);
      t.Method("ShowFullTextForTutorial", &TutorialManager::ShowFullTextForTutorial);
      t.Method("SkipTutorial", &TutorialManager::SkipTutorial);
      t.Method("NextStep", &TutorialManager::NextStep);
      t.Method("HintButtonPressed", &TutorialManager::HintButtonPressed);
    });
}  // namespace

}  // namespace Hidden
