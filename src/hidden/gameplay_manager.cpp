// The level's set-up, the offered-objects bar, and the taps: hits and misses.
#include "hidden/gameplay_manager.h"

#include <algorithm>

#include "bridge/input.h"
#include "hidden/gameplay_object_choice.h"
#include "hidden/gameplay_sounds.h"
#include "hidden/hidden_object_interface.h"
#include "hidden/hidden_object_manager.h"
#include "hidden/level_controler.h"
#include "hidden/menu_manager.h"
#include "hidden/object_properties.h"
#include "hidden/object_sound.h"
#include "hidden/gameplay_timer.h"
#include "hidden_modes/camera_zoom.h"
#include "hidden_modes/flash_light_controler.h"
#include "hidden_modes/hidden_language_manager.h"
#include "hidden_modes/memory_game_manager.h"
#include "hidden_modes/mosaic_game_manager.h"
#include "hidden_modes/tutorial_manager.h"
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
#include "platform/io/prefs.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/focus_navigator.h"
#include "platform/world/camera.h"
#include "platform/world/particle_system.h"
#include "platform/world/physics2d.h"
#include "platform/world/sprite_renderer.h"
#include "story/global_variables.h"

namespace Hidden {

using platform::Camera;
using platform::Log;
using platform::Node;
using platform::Ref;
using platform::Vec2;
using platform::Vec3;
using TemplateStory::GlobalVariables;

// These are shared by the whole process, so they are cleared in Awake, in OnDestroy and by the
// reset below.
bool GameplayManager::gameStarted = false;
bool GameplayManager::isTap = false;
Ref<GameplayManager> GameplayManager::gameplayManager;

namespace {

// The constant exists for its initialiser, which registers the reset before the program's main
// code runs.
const bool reset = platform::AddProcessReset([] {
  GameplayManager::gameStarted = false;
  GameplayManager::isTap = false;
  GameplayManager::gameplayManager = {};
});

constexpr const char* kSceneHolder = "SceneHolder";
// CreateScreen gives the placed template the name SceneHolder, so this one path finds the objects
// whichever template was chosen.
constexpr const char* kObjectsHolder = "SceneHolder/ObjectsHolder";
constexpr const char* kScenePartsHolder = "ScenePrefab/Canvas/GameplayPanel/ScenePartsHolder";
// The touch area lies two levels below its object. Tapped and ElementHitFunction climb two parents
// to get back, so a change of depth here must be matched there.
constexpr const char* kObjectArea = "AnimationHolder/ObjectSprite";
constexpr const char* kPartArea = "AnimationHolder/ScenePartImage";
constexpr double kCountInSeconds = 1.0;
// A touch that lasts longer than this is treated as a swipe and finds nothing.
constexpr double kTapSeconds = 0.2;
// Scene parts: the texture window of a part and the square it is laid on.
constexpr float kPartWidth = 0.428f, kPartHeight = 0.07704f, kPartSquare = 1080;
// In the two-view mode an object's pictures go on one of these layers, which is what makes the
// views differ.
constexpr int kLayerLeftView = 9, kLayerRightView = 10;

// Takes a node off the screen at once (and for good at the end of the frame).
void Remove(Node* node) {
  if (node == nullptr) return;
  node->SetActive(false);
  platform::Destroy(node);
}

template <class T>
T* On(const Ref<Node>& ref) {
  Node* n = ref.get();
  return n ? n->GetComponent<T>() : nullptr;
}

void PlayState(Node* node, const char* state) {
  if (node == nullptr) return;
  if (auto* animator = node->GetComponent<platform::Animator>()) animator->Play(state);
}

// Puts a picture node, and the picture nodes below it, on a layer.
void SetPictureLayer(Node& node, int layer) {
  // Nodes with neither a sprite nor particles keep their layer, but the search still goes on below
  // them.
  if (node.GetComponent<platform::SpriteRenderer>() || node.GetComponent<platform::ParticleSystem>()) node.layer = layer;
  for (int i = 0; i < node.childCount(); ++i) SetPictureLayer(*node.child(i), layer);
}

// Unlike SetPictureLayer this moves every node below, whatever it carries, and leaves the node
// itself alone.
void SetLayerBelow(Node& node, int layer) {
  for (int i = 0; i < node.childCount(); ++i) {
    node.child(i)->layer = layer;
    SetLayerBelow(*node.child(i), layer);
  }
}

}  // namespace

// ---- Creation and set-up.

int GameplayManager::GetNumberOfHiddenObjects() const {
  const HiddenObjectManager* manager = HiddenObjectManager::Instance();
  return manager ? manager->NumberOfHiddenObjects(gameMode, manager->levelDifficulty) : -1;
}

void GameplayManager::Awake() {
  // Until this level is set up, the bridge's answers find no level.
  gameStarted = false;
  isTap = false;
}

void GameplayManager::Start() {
  level_ = LevelControler::Instance();
  // The level keeps the arrow keys as its developer keys; the pad still moves the focus.
  platform::FocusNavigator::ReserveArrowKeys(true);
  // A menu manager assigned in the scene is kept; the canvas is searched just when there is none.
  if (!menuManager)
    if (Node* canvas = platform::SceneManager::Find("Canvas")) menuManager = canvas->GetComponent<MenuManager>();
  InstallBridgeHooks();
  // The selection is checked before anything is placed. Later faults from CreateScreen and
  // SetUpLevel collect in fault_ and are looked at once, after both.
  if (!CheckSelection()) {
    StartRoutine("HandBack", HandBackInstead(fault_));
    return;
  }
  CreateScreen();
  SetUpLevel();
  if (!fault_.empty()) StartRoutine("HandBack", HandBackInstead(fault_));
}

// On false, fault_ holds the reason. On the way it fills the scene id, template name, mode and the
// two name lists that the rest of the set-up reads.
bool GameplayManager::CheckSelection() {
  HiddenObjectManager* manager = HiddenObjectManager::Instance();
  idOfHiddenScene_ = GlobalVariables::idOfHiddenScene;
  const auto found = GlobalVariables::dicOfHiddenScenes.find(idOfHiddenScene_);
  if (manager == nullptr || level_ == nullptr) {
    fault_ = "the level screen has no hidden-object manager or no LevelControler";
    return false;
  }
  if (found == GlobalVariables::dicOfHiddenScenes.end()) {
    fault_ = "there is no hidden scene " + std::to_string(idOfHiddenScene_);
    return false;
  }
  const TemplateStory::HiddenScene& scene = found->second;
  templateName_ = scene.nameOfScene;
  gameMode = manager->gameMode;
  Node* chosen = manager->SelectedTemplate();
  // The template picked in the manager must be the one the scene names; otherwise another level's
  // objects would be played under this id.
  if (chosen == nullptr || chosen->name() != scene.nameOfScene) {
    fault_ = "the package has no level template \"" + scene.nameOfScene + "\"";
    return false;
  }
  if (gameMode < 0 || gameMode >= HiddenObjectManager::kModeCount) {
    fault_ = "there is no game mode " + std::to_string(gameMode);
    return false;
  }
  // Mosaic and memory do not search for objects, so they need no count.
  if (gameMode != kModeMosaic && gameMode != kModeMemory && GetNumberOfHiddenObjects() < 0) {
    fault_ = "difficulty " + std::to_string(manager->levelDifficulty) + " has no count of objects in mode " +
             std::to_string(gameMode);
    return false;
  }
  if (gameMode == kModeMemory) {
    const MemoryGameManager* memory = MemoryGameManager::memoryGameManager.get();
    // CannotDeal gives back a reason, and an empty one means the cards can be dealt.
    fault_ = memory ? memory->CannotDeal(*chosen, manager->levelDifficulty, manager->namesOfObjectToExlude)
                    : "the level screen has no memory card panel";
    if (!fault_.empty()) return false;
  }
  mustHave_ = manager->namesOfObjectThatMustHave;
  excluded_ = manager->namesOfObjectToExlude;
  // A video watched outside a level paid its coins into the store only.
  manager->coins = std::max(0, platform::PlayerPrefs::GetInt("Coins", manager->coins));
  return true;
}

// Needs CheckSelection to have passed: the manager and the template are used here without a check.
void GameplayManager::CreateScreen() {
  HiddenObjectManager& manager = *HiddenObjectManager::Instance();
  if (LanguageManager* language = LanguageManager::Instance())
    language->LoadForApp();
  else
    Log::Warning("Hidden.GameplayManager: no hidden-game language manager; the level's texts stay English");
  Node* placed = platform::Instantiate(*manager.SelectedTemplate(), nullptr);
  if (placed == nullptr) {
    fault_ = "the level template \"" + templateName_ + "\" cannot be placed";
    return;
  }
  placed->SetName(kSceneHolder);
  placed->SetActive(true);
  // A flipped level is mirrored by its x scale, children included.
  if (manager.levelFliped == 1) placed->localScale = {-1, 1, 1};
  sceneHolder_ = placed;
  // The count-in runs while SetUpLevel is still to come. StartGame therefore tests whether the
  // set-up succeeded before it lets play begin.
  StartRoutine("CountIn", CountIn());
  if (level_->soundOffIcon) level_->soundOffIcon->SetActive(!LevelSounds::SoundOn());
  if (level_->musicOffIcon) level_->musicOffIcon->SetActive(!LevelSounds::MusicOn());
  listOfGameplays.assign(HiddenObjectManager::kModeNames.begin(), HiddenObjectManager::kModeNames.end());
  gameStarted = false;
  isTap = false;
  if (Node* background = placed->Find("BackgroundHolder/BackgroundImage")) background->SetPosition({0, 0, 10});
  const Camera* cam = Camera::main();
  // Half the view's width in world units: a size of 5.4 on a 16:9 screen gives 5.4 * 16 / 9 = 9.6.
  // The size is multiplied first, so the division is done in floats.
  halfScreenWidth = (cam ? cam->orthographicSize : 5.4f) * Camera::kScreenWidth / Camera::kScreenHeight;
  if (auto* button = On<platform::Button>(level_->hintButton)) {
    // Bindings and listeners are both emptied before ours is added, so one press cannot run the
    // hint, and its payment, twice.
    button->onClick.bindings().clear();
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self = Ref<GameplayManager>(this)] {
      if (GameplayManager* gm = self.get()) gm->HintButtonPressed();
    });
  }
  WriteScreenTexts();
  if (level_->hintButton) level_->hintButton->SetActive(true);
  SetHintButtonEnabled(true);
  // The first recharge of a level is thus the short one of 6 seconds.
  if (manager.fillHint) hintValue = 0;
  toLevelFinishedPanel = false;
  LevelSounds::PlayGameplayMusic();
}

void GameplayManager::WriteScreenTexts() {
  const InterfaceWords& words = LanguageManager::texts;
  const LanguageManager* language = LanguageManager::Instance();
  const LevelControler& l = *level_;
  // Each row pairs a text node of the screen with its word. A new label needs a row here and
  // nothing in the loop.
  const std::pair<const Ref<Node>*, const std::string*> labels[] = {
      {&l.pauseText, &words.pause_},
      {&l.pauseContinueText, &words.continue_},
      {&l.pauseResumeText, &words.continue_},
      {&l.pauseQuitText, &words.quit},
      {&l.levelFinishedPointsWonText, &words.pointsWon},
      {&l.levelFinishedCoinsRewardText, &words.coinsReward20},
      {&l.levelFinishedPointsToNextStarText, &words.pointsToNextStar},
      {&l.levelFinishedContinueText, &words.continue_},
      {&l.levelFinishedDoubleCoinsText, &words.doubleCoins},
      {&l.videoAvailableWatchVideoToGetMoreCoinsText, &words.watchVideoToGetMoreCoins},
      {&l.videoAvailableWatchVideoText, &words.watchVideo},
      {&l.videoUnavailableWatchVideoText, &words.watchVideo},
      {&l.videoAvailableNoText, &words.no},
      {&l.videoAvailableYesText, &words.yes},
      {&l.videoUnavailableVideoNotAvailableText, &words.videoNotAvailable},
      {&l.videoUnavailableOkText, &words.ok},
      {&l.downloadingText, &words.downloading},
      {&l.downloadingContentText, &words.downloadingContentForNewWorld},
      {&l.rateHeaderText, &words.rate},
      {&l.rateButtonText, &words.rate},
      {&l.rateTakeMomentToReviewText, &words.pleaseTakeMomentToReview},
      {&l.rateLaterButtonText, &words.later},
  };
  for (const auto& [node, word] : labels) {
    auto* text = On<platform::Text>(*node);
    // Screens may lack some of these texts; the rest are still written.
    if (text == nullptr) continue;
    if (language) language->SetFont(*text);
    text->text = *word;
  }
}

// Order matters here: the counts and the holder come first, then the mode's changes to the screen,
// then the choice of objects, and the static reference last.
void GameplayManager::SetUpLevel() {
  if (!fault_.empty()) return;
  HiddenObjectManager& manager = *HiddenObjectManager::Instance();
  gameMode = manager.gameMode;
  Log::Info("GAME MODE " + std::to_string(gameMode));
  hiddenObjectsNumber = GetNumberOfHiddenObjects();
  numberOfOfferedObjectsForSearching = manager.numberOfOfferedObjectsForSearching;
  hintCountDownTime = manager.hintCountDownTime;
  timeAttackModeTime = manager.timeAttackModeTime;
  basicPointsValue = manager.basicPointsValue;
  maxBonusPointsMultiplier = manager.maxBonusMultiplier;
  bonusTime = manager.bonusTime;
  coinsCollected = 0;
  isMovingZoomedImage = isZooming = isZoomedIn = false;
  // Scene parts are made on the screen's own panel, while the other modes find their objects in
  // the placed template.
  hiddenObjectsHolder = gameMode == kModeSceneParts ? platform::SceneManager::Find(kScenePartsHolder)
                                                    : platform::SceneManager::Find(kObjectsHolder);
  if (!hiddenObjectsHolder && gameMode != kModeMosaic && gameMode != kModeMemory) {
    fault_ = gameMode == kModeSceneParts ? std::string("the level screen has no ") + kScenePartsHolder
                                         : "the level template \"" + templateName_ + "\" has no ObjectsHolder";
    return;
  }
  // On screens wider than 2:1 the camera shows slightly less height.
  if (Camera* cam = Camera::main(); cam && cam->GetAspect() > 2.0f) cam->orthographicSize = 4.98f;
  // Must precede the reading of the holder's children below, since in the scene-parts mode this
  // call creates them.
  PrepareScreenForMode();

  currentHiddenObjects.clear();
  remainingHiddenObjectsList.clear();
  ambientAndIdleSounds.clear();
  if (Node* ambient = sceneHolder_ ? sceneHolder_->Find("AmbientSoundsHolder") : nullptr)
    for (int i = 0; i < ambient->childCount(); ++i)
      if (auto* source = ambient->child(i)->GetComponent<platform::AudioSource>()) ambientAndIdleSounds.emplace_back(source);
  if (hiddenObjectsHolder)
    for (int i = 0; i < hiddenObjectsHolder->childCount(); ++i) {
      auto* object = hiddenObjectsHolder->child(i)->GetComponent<ObjectProperties>();
      // An object joins the list just when it has an idle sound; ambient sources join regardless.
      if (object && object->soundIdle)
        if (platform::AudioSource* source = object->AudioHolder()) ambientAndIdleSounds.emplace_back(source);
    }
  hintedObjectIndex = -1;
  if (gameMode != kModeMosaic && gameMode != kModeMemory) {
    // Leaves before gameplayManager is set, so the count-in finds no level to start and Start
    // hands back.
    if (!ChooseObjects()) return;
    FillTheBar();
  }
  SetBonusFill(0);
  // From here on the level counts as set up. StartGame compares this reference with itself and
  // refuses to run without it.
  gameplayManager = this;
  TellLevel("start");
}

void GameplayManager::PrepareScreenForMode() {
  if (Camera* cam = Camera::main())
    if (auto* animator = cam->node()->GetComponent<platform::Animator>()) animator->SetEnabled(false);
  // The holder's parent is what gets removed, so the whole mosaic panel goes.
  Node* mosaicPanel = level_->mosaicGamePanelHolder ? level_->mosaicGamePanelHolder->parent() : nullptr;
  Node* cardPanel = cardGamePanelHolder ? cardGamePanelHolder.get() : level_->cardGamePanelHolder.get();
  Node* memory = level_->memoryGameInterfaceHolder.get();
  const int m = gameMode;
  const bool keepsFlashlight = m == kModeFlashlight;
  const bool keepsTwoViews = m == kModeFindTheDifference;
  // Each mode keeps its own nodes and the others' are removed. FlashLight later relies on this by
  // returning null when the holder is gone.
  if (!keepsFlashlight) Remove(flashLightHolder.get());
  if (!keepsTwoViews) {
    Remove(findTheDifferenceCamera.get());
    Remove(level_->findTheDifferenceFrameHolder.get());
  }
  if (m != kModeMosaic) Remove(mosaicPanel);
  if (m != kModeMemory) {
    Remove(cardPanel);
    Remove(memory);
  }
  if (m != kModeSceneParts && m != kModeMosaic) Remove(textureRenderCamera.get());
  // A range test, so it depends on the numeric order of the mode constants. With the zoom
  // disabled, ShowHintZoomedOut gives the hint directly.
  if (m >= kModeSceneParts && m <= kModeMemory)
    if (CameraZoom* zoom = Camera::main() ? Camera::main()->node()->GetComponent<CameraZoom>() : nullptr) zoom->SetEnabled(false);
  // The template's objects are not searched for in these two modes, so they leave the picture.
  if (m == kModeSceneParts || m == kModeMosaic) Remove(sceneHolder_ ? sceneHolder_->Find("ObjectsHolder") : nullptr);
  // The clock takes its time from the field SetUpLevel has just filled.
  if (m == kModeTimeAttack)
    if (Timer* clock = On<Timer>(level_->timeAttackTimerHolder)) clock->SetCountDown(timeAttackModeTime);
  if (m == kModeMosaic || m == kModeMemory || m == kModeFindTheDifference) {
    if (Node* bar = level_->bonusPointsTimeBar.get()) bar->SetActive(false);
    if (Node* holder = level_->bonusProgressHolder.get()) holder->SetActive(false);
  }
  if (m == kModeMosaic)
    if (auto* icon = On<platform::Image>(level_->hintButtonIcon)) icon->sprite = level_->mosaicGameHintIcon;
  // These two come after the removals and use what the mode has kept.
  if (m == kModeSceneParts) MakeSceneParts();
  if (m == kModeFindTheDifference) SetUpTwoViews();
}

// Each part is a small window onto the texture the render camera draws, laid over the spot it was
// cut from.
void GameplayManager::MakeSceneParts() {
  Node* holder = hiddenObjectsHolder.get();
  Node* part = level_->scenePartTemplate.get();
  Camera* textureCamera = textureRenderCamera ? textureRenderCamera->GetComponent<Camera>() : nullptr;
  if (holder == nullptr || part == nullptr) {
    fault_ = "the level screen has no scene-part template or parts holder";
    return;
  }
  for (int k = 1; k <= hiddenObjectsNumber; ++k) {
    Node* copy = platform::Instantiate(*part, holder);
    if (copy == nullptr) continue;
    copy->localScale = {1, 1, 1};
    copy->localPosition = {};
    copy->SetActive(true);
    auto* properties = copy->GetComponent<ObjectProperties>();
    // A template without the component gets one, since the choice of objects passes over nodes
    // that lack it.
    if (properties == nullptr) properties = copy->AddComponent<ObjectProperties>();
    properties->objectName = "Part" + std::to_string(k);
    // The node bears the object's name because the must-have and excluded lists are matched
    // against node names.
    copy->SetName(properties->objectName);
    properties->objectPosition = {};
    // x and y are the window's lower corner as fractions of the texture. The upper limits leave
    // room for the window's own width and height.
    const float x = platform::Random::Range(0.0f, 0.58f);
    const float y = platform::Random::Range(0.16f, 0.91f);
    Node* picture = copy->childCount() > 0 && copy->child(0)->childCount() > 0 ? copy->child(0)->child(0) : nullptr;
    if (auto* raw = picture ? picture->GetComponent<platform::RawImage>() : nullptr) {
      if (textureCamera) raw->texture = textureCamera->targetTexture;
      raw->uvRect = {x, y, kPartWidth, kPartHeight};
    }
    // The window's centre is scaled to the square and shifted so that 0 is the middle. An x of
    // 0.286 gives (0.286 + 0.214) * 1080 - 540 = 0, and a y of 0.5 gives about 41.6.
    copy->rect.anchoredPosition = {(x + kPartWidth / 2) * kPartSquare - kPartSquare / 2,
                                   (y + kPartHeight / 2) * kPartSquare - kPartSquare / 2};
    // The parts only take taps through their touch areas, never as interface.
    std::vector<platform::Graphic*> graphics;
    copy->GetComponentsInChildren(graphics, true);
    for (platform::Graphic* graphic : graphics) graphic->raycastTarget = false;
    // Off until the part is offered, so a part not yet asked for cannot be tapped.
    SwitchTouchArea(*properties, false);
  }
  const Camera* cam = Camera::main();
  // The panel shrinks as the screen widens: at an aspect of 2 the scale is 1.778 / 2 = 0.889.
  const float scale = 1.778f / (cam ? cam->GetAspect() : 1.778f);
  holder->localScale = {scale, scale, 1};
}

void GameplayManager::SetUpTwoViews() {
  Camera* main = Camera::main();
  if (main == nullptr) return;
  // The main camera draws the left half of the screen; Tapped sends touches on the right half to
  // the second camera.
  main->rect = {0, 0, 0.5f, 1};
  // Both cameras get the same random shift to one side, so they look at the same part of the
  // scene. With a half width of 9.6 it is at most 4.8. ChooseObjects reads the camera's x
  // afterwards, so the shift must be made first.
  float r = platform::Random::Range(0.0f, halfScreenWidth * 0.5f);
  if (platform::Random::Range(0, 2) == 0) r = -r;
  main->node()->SetPosition({r, 0, -10});
  if (findTheDifferenceCamera) findTheDifferenceCamera->SetPosition({r, 0, -10});
  // From here the bonus fill goes to this mode's own bar, as the usual one has been hidden.
  bonusBar_ = level_->findTheDifferenceBonusProgressImage;
  if (Node* bar = bonusBar_.get()) bar->SetActive(true);
  if (auto* text = On<platform::Text>(level_->findTheDifferenceText))
    text->text = "0 / " + std::to_string(hiddenObjectsNumber);
}

// Collects the candidates, lets the free function choose by the rules, and stores the result in
// remainingHiddenObjectsList. Nothing is offered yet; FillTheBar does that.
bool GameplayManager::ChooseObjects() {
  ObjectChoiceRules rules;
  rules.gameMode = gameMode;
  rules.count = hiddenObjectsNumber;
  rules.mustHave = mustHave_;
  rules.excluded = excluded_;
  rules.keepOrder = idOfHiddenScene_ == 12 || idOfHiddenScene_ == 15;
  if (const Camera* cam = Camera::main()) rules.viewX = cam->node()->position().x;
  // Each view is half a screen wide, so its half width is a quarter of the screen, less 0.3 as a
  // margin: 9.6 * 0.5 - 0.3 = 4.5.
  rules.viewHalfWidth = halfScreenWidth * 0.5f - 0.3f;
  std::vector<ObjectCandidate> candidates;
  std::vector<ObjectProperties*> objects;
  for (int i = 0; i < hiddenObjectsHolder->childCount(); ++i) {
    Node* child = hiddenObjectsHolder->child(i);
    auto* object = child->GetComponent<ObjectProperties>();
    if (object == nullptr) continue;
    // An excluded object is not shown at all.
    if (std::find(excluded_.begin(), excluded_.end(), child->name()) != excluded_.end()) child->SetActive(false);
    // The two lists grow in step, so an index the choice gives back is valid in both. Skipping a
    // child in one alone would pick wrong objects.
    objects.push_back(object);
    candidates.push_back({child->name(), object->objectSprite != nullptr, object->isSilhouette, child->position().x});
  }
  // Outside the time attack, a required object that the template lacks makes the level unplayable.
  if (gameMode != kModeTimeAttack)
    for (const std::string& name : mustHave_)
      if (std::none_of(candidates.begin(), candidates.end(), [&](const ObjectCandidate& c) { return c.name == name; })) {
        fault_ = "the level template \"" + templateName_ + "\" has no object \"" + name + "\" to find";
        return false;
      }
  // The qualifier is needed: inside the class the plain name would find this method and not the
  // free function.
  const ObjectChoice choice = Hidden::ChooseObjects(rules, candidates);
  if (!choice.fault.empty()) {
    fault_ = "the level template \"" + templateName_ + "\": " + choice.fault;
    return false;
  }
  // The order of the choice is kept, and later finds take their successors from the front of this
  // list.
  for (int index : choice.chosen) remainingHiddenObjectsList.emplace_back(objects[static_cast<size_t>(index)]);
  return true;
}

// Moves the first objects from the remaining list to the offered ones, giving each a slot and a
// live touch area.
void GameplayManager::FillTheBar() {
  if (gameMode == kModeFindTheDifference) {
    OfferInTwoViews();
    return;
  }
  Node* bar = level_->hiddenObjectsHolderInterface.get();
  Node* slotTemplate = level_->hiddenObjectSlotTemplate.get();
  if (bar == nullptr || slotTemplate == nullptr) {
    fault_ = "the level screen has no offered-objects bar or slot template";
    return;
  }
  const int slots = SlotsAtStart(gameMode, numberOfOfferedObjectsForSearching, hiddenObjectsNumber);
  for (int i = 0; i < slots && !remainingHiddenObjectsList.empty(); ++i) {
    const int range = FirstFillDrawRange(static_cast<int>(remainingHiddenObjectsList.size()),
                                         static_cast<int>(mustHave_.size()));
    // The draw covers just the first entries of the list, a range worked out from its size and the
    // number of required objects.
    const auto drawn = remainingHiddenObjectsList.begin() + platform::Random::Range(0, range);
    // Read out before the erase, which makes the iterator invalid.
    ObjectProperties* object = drawn->get();
    remainingHiddenObjectsList.erase(drawn);
    Node* slotNode = platform::Instantiate(*slotTemplate, bar);
    if (slotNode == nullptr || object == nullptr) continue;
    slotNode->SetActive(true);
    // Touch areas are on for offered objects alone, so the list and the switches have to change
    // together.
    SwitchTouchArea(*object, true);
    currentHiddenObjects.emplace_back(object);
    if (auto* slot = slotNode->GetComponent<HiddenObjectInterface>()) ShowInSlot(*slot, *object);
  }
}

// There is no bar here and all objects are open at once. Each one's pictures go at random to the
// left or the right layer, so it is a difference between the two views.
void GameplayManager::OfferInTwoViews() {
  for (auto& ref : remainingHiddenObjectsList) {
    ObjectProperties* object = ref.get();
    if (object == nullptr) continue;
    currentHiddenObjects.push_back(ref);
    SwitchTouchArea(*object, true);
    const int layer = platform::Random::Range(0, 2) == 1 ? kLayerRightView : kLayerLeftView;
    if (Node* holder = object->node()->Find("AnimationHolder")) {
      for (int i = 0; i < holder->childCount(); ++i) SetPictureLayer(*holder->child(i), layer);
      if (Node* particles = holder->Find("ParticlesHolder")) SetLayerBelow(*particles, layer);
    }
  }
  // Emptied so that a find brings up no successor, and the level ends when the offered list runs
  // out.
  remainingHiddenObjectsList.clear();
}

// Used for the first fill and again when a find frees a slot, so each case must set all that the
// previous object may have changed.
void GameplayManager::ShowInSlot(HiddenObjectInterface& slot, ObjectProperties& object) {
  const bool pictures = gameMode == 2 || gameMode == 3 || gameMode == kModeSceneParts;
  if (Node* images = slot.imagesGameplayHolder.get()) images->SetActive(pictures);
  if (Node* texts = slot.textsGameplayHolder.get()) texts->SetActive(!pictures);
  switch (gameMode) {
    case kModeAnagram: slot.SetText(object.anagram); break;
    case 2:
    case 3: {
      slot.SetImage(object.objectSprite);
      if (platform::Image* image = slot.hiddenObjectImage.get()) {
        // Mode 3 paints the picture black, leaving its outline; mode 2 resets it to full colour.
        image->color = gameMode == 3 ? platform::Color{0, 0, 0, 1} : platform::Color{1, 1, 1, 1};
        const auto& sprite = object.objectSprite;
        const bool low = sprite && sprite->rect.height < 50;
        // Low, wide pictures get a lower box: a sprite of 120 by 40 is given 45, while one of 40
        // by 40 stays at 80.
        image->node()->rect.sizeDelta.y = low && sprite->rect.width > 55 ? 45.0f : 80.0f;
      }
      break;
    }
    case kModeSceneParts: {
      platform::RawImage* raw = slot.hiddenObjectRawImage.get();
      Node* partPicture = object.node()->childCount() > 0 && object.node()->child(0)->childCount() > 0
                              ? object.node()->child(0)->child(0)
                              : nullptr;
      const auto* window = partPicture ? partPicture->GetComponent<platform::RawImage>() : nullptr;
      if (raw && window) {
        // The slot shows the same window of the same texture as the part. SlotShowing later
        // recognises the part by this copied window.
        raw->texture = window->texture;
        raw->uvRect = window->uvRect;
        raw->node()->SetActive(true);
        // The cut-out keeps its shape: as wide as the slot's picture, as high as that makes it.
        if (raw->texture && window->uvRect.width > 0 && window->uvRect.height > 0) {
          const float aspect = window->uvRect.width * static_cast<float>(raw->texture->width()) /
                               (window->uvRect.height * static_cast<float>(raw->texture->height()));
          // For a square texture the aspect is 0.428 / 0.07704, about 5.56, so a picture 200 wide
          // becomes 36 high. The checks above keep zero sizes out of the division.
          raw->node()->rect.sizeDelta.y = raw->node()->rect.sizeDelta.x / aspect;
        }
        if (platform::Image* image = slot.hiddenObjectImage.get()) image->node()->SetActive(false);
        slot.SetRawImage(raw);
      }
      break;
    }
    default: slot.SetText(object.translation); break;
  }
}

// Scene parts and template objects keep their touch areas under different names, so the mode picks
// the path.
Node* GameplayManager::TouchArea(ObjectProperties& object) const {
  return object.node()->Find(gameMode == kModeSceneParts ? kPartArea : kObjectArea);
}

void GameplayManager::SwitchTouchArea(ObjectProperties& object, bool on) const {
  Node* area = TouchArea(object);
  if (area == nullptr) return;
  // Just the collider is switched; the object stays visible, which is why it can be seen before it
  // is asked for.
  if (auto* box = area->GetComponent<platform::BoxCollider2D>()) box->SetEnabled(on);
}

// ---- Start of play.

platform::Routine GameplayManager::CountIn() {
  co_await platform::Seconds(kCountInSeconds);
  StartGame();
}

// Called a second after the screen is placed. It resets score and multiplier, and does nothing if
// the set-up failed or another level has taken the static reference.
void GameplayManager::StartGame() {
  if (!fault_.empty() || gameplayManager.get() != this) return;
  HiddenObjectManager* manager = HiddenObjectManager::Instance();
  const bool fill = manager && manager->fillHint;
  currentBonusPointsMultiplier = 1;
  score = 0;
  if (gameMode == kModeMosaic) {
    // The mosaic has its own start, so the tutorial handling below is passed over.
    StartMosaic(fill);
    return;
  }
  // With a tutorial, play starts when it hands the level back.
  TutorialManager* tutorial = On<TutorialManager>(tutorialObject);
  // While a tutorial is due, gameStarted stays false and HandleTouches takes no taps.
  if (tutorial == nullptr) {
    gamePaused = false;
    gameStarted = true;
  }
  if (gameMode != kModeNone) RestartReminderBlink();
  CloseBonusWindow();
  // Shown last, once the reminder and the bonus window are in their starting state.
  if (tutorial) tutorial->ShowTutorial();
}

// The mosaic shows its tutorial itself, when its shuffle ends.
void GameplayManager::StartMosaic(bool fill) {
  gamePaused = false;
  gameStarted = true;
  // With fillHint the mosaic begins with an empty hint that must recharge; otherwise the hint is
  // ready and the reminder counts.
  if (fill)
    StartRecharge();
  else
    RestartReminderBlink();
  CloseBonusWindow();
  if (MosaicGameManager* mosaic = MosaicGameManager::mosaicGameManager.get())
    mosaic->StartGame();
  else
    StartRoutine("HandBack", HandBackInstead("the level screen has no mosaic board"));
}

// ---- Taps.

void GameplayManager::Update() {
  // Once an exit is chosen neither the back key nor a tap may act on the level.
  if (leaving_) return;
  if (Input::GetKeyDown(platform::Key::Back)) {
    // The back key toggles the pause. Before play starts, and with no pause on, it does nothing.
    if (gameStarted && !gamePaused)
      PauseGame();
    else if (gamePaused)
      UnpauseGame();
  }
  // The modes without objects to tap stop here, after the back key, which works in them too.
  if (gameMode == kModeMosaic || gameMode == kModeMemory || gameMode == kModeNone) return;
  HandleTouches();
  HandleDeveloperKeys();
}

// A tap is a touch that begins and ends off the interface within the tap time. isTap carries that
// verdict from the first phase to the last.
void GameplayManager::HandleTouches() {
  if (Input::touchCount() == 0) return;
  const platform::Touch touch = Input::GetTouch(0);
  const platform::EventSystem* events = platform::EventSystem::current();
  const bool overInterface = events && events->IsPointerOverGameObject(touch.fingerId);
  if (touch.phase == platform::TouchPhase::Began && gameStarted && !gamePaused && !overInterface) {
    isTap = true;
    // Without this the timer of an earlier touch would cut the new one short: touches at 0 and
    // 0.15 seconds would have the second one expire at 0.2, after 0.05.
    CancelInvoke("SetTouchToBeSwipe");
    Invoke("SetTouchToBeSwipe", kTapSeconds);
  }
  // The state is tested again because a pause, a zoom or a panel may have come up since the touch
  // began.
  if (touch.phase == platform::TouchPhase::Ended && isTap && gameStarted && !gamePaused && !overInterface &&
      !isZooming && !isMovingZoomedImage)
    Tapped(touch.position);
}

void GameplayManager::Tapped(Vec2 topLeftPosition) {
  touchPosition_ = topLeftPosition;
  const Camera* cam = Camera::main();
  // In the two-view mode the half of the screen decides the camera. The main camera stays in use
  // if the second has none.
  if (gameMode == kModeFindTheDifference && topLeftPosition.x > static_cast<int>(Camera::kScreenWidth) / 2)
    if (Camera* right = findTheDifferenceCamera ? findTheDifferenceCamera->GetComponent<Camera>() : nullptr) cam = right;
  if (cam == nullptr) return;
  Node* area = RaycastFunction2D(Camera::ScreenFromTopLeft(topLeftPosition), *cam);
  // The two parents need no check, because RaycastFunction2D returns just areas whose grandparent
  // carries the component.
  ObjectProperties* object = area ? area->parent()->parent()->GetComponent<ObjectProperties>() : nullptr;
  // An object that is not being asked for counts as a miss, the same as empty background.
  bool offered = object && std::any_of(currentHiddenObjects.begin(), currentHiddenObjects.end(),
                                              [&](const Ref<ObjectProperties>& r) { return r.get() == object; });
  const FlashLightControler* light = FlashLight();
  // An object outside the light cannot be found, even if it is offered.
  if (offered && gameMode == kModeFlashlight && !(light && light->IsLit(*object))) offered = false;
  if (offered)
    ElementHitFunction(*area);
  else
    ElementMissFunction();
}

void GameplayManager::HandleDeveloperKeys() {
  HiddenObjectManager* manager = HiddenObjectManager::Instance();
  if (manager == nullptr) return;
  // This changes the manager's value; the level's own figure was taken from it in SetUpLevel.
  if (Input::GetKeyDown(platform::Key::Up)) manager->basicPointsValue += 10000;
  if (Input::GetKeyDown(platform::Key::Down)) manager->basicPointsValue -= 10000;
}

// Returns the touch area under the point, or null. Scene parts are tested as rectangles on the
// screen, the other objects by their colliders in the world.
Node* GameplayManager::RaycastFunction2D(Vec2 screenPosition, const Camera& cam) const {
  std::vector<Node*> areas;
  if (gameMode == kModeSceneParts) {
    // The parts lie on the screen: the last drawn is in front.
    if (Node* holder = hiddenObjectsHolder.get())
      for (int i = holder->childCount() - 1; i >= 0; --i)
        if (Node* area = holder->child(i)->Find(kPartArea);
            area && area->activeInHierarchy() && area->GetComponent<platform::BoxCollider2D>() &&
            area->GetComponent<platform::BoxCollider2D>()->enabled() &&
            platform::RectTransformUtil::RectangleContainsScreenPoint(*area, Camera::TopLeftFromScreen(screenPosition)))
          areas.push_back(area);
  } else {
    const Vec3 world = cam.ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
    // The camera's mask limits the search to layers it draws, so each view answers for its own
    // objects.
    for (platform::BoxCollider2D* box : platform::Physics2D::OverlapPointAll(world.xy(), cam.cullingMask))
      areas.push_back(box->node());
  }
  // Just the two foremost areas are looked at, so an object under two others that carry no
  // properties is not found.
  for (size_t i = 0; i < areas.size() && i < 2; ++i) {
    Node* parent = areas[i]->parent();
    Node* grandparent = parent ? parent->parent() : nullptr;
    if (grandparent && grandparent->GetComponent<ObjectProperties>()) return areas[i];
  }
  return nullptr;
}

// Invoke reaches this by its registered name, so renaming it means changing the strings in
// HandleTouches and in the registration too.
void GameplayManager::SetTouchToBeSwipe() { isTap = false; }

FlashLightControler* GameplayManager::FlashLight() const {
  Node* holder = flashLightHolder.get();
  return holder && holder->childCount() > 0 ? holder->child(0)->GetComponent<FlashLightControler>() : nullptr;
}

// Handles one find from start to end: score, successor, bar, lists, hint index, feedback and the
// end of the level. Several steps depend on what the lists hold at that moment.
void GameplayManager::ElementHitFunction(Node& colliderHit) {
  // Switched off first, so a further tap cannot find the same object again while its animation
  // runs.
  if (auto* box = colliderHit.GetComponent<platform::BoxCollider2D>()) box->SetEnabled(false);
  Node* objectNode = colliderHit.parent() ? colliderHit.parent()->parent() : nullptr;
  ObjectProperties* found = objectNode ? objectNode->GetComponent<ObjectProperties>() : nullptr;
  if (found == nullptr) return;
  const auto at = std::find_if(currentHiddenObjects.begin(), currentHiddenObjects.end(),
                               [&](const Ref<ObjectProperties>& r) { return r.get() == found; });
  // The place is noted before the lists change; it tells below whether the hinted object has moved
  // up.
  const int index = static_cast<int>(at - currentHiddenObjects.begin());
  // ScoreTheFind changes the score itself, so the event's points are the difference.
  const int before = score;
  ScoreTheFind(*found);
  platform::PlayEvents::Emit("find", {{"object", found->objectName}, {"points", std::to_string(score - before)}});
  // In every mode: the hand never stays on an object that is found.
  if (hintedObject.get() == found) EndHint();
  if (!remainingHiddenObjectsList.empty())
    if (ObjectProperties* next = remainingHiddenObjectsList.front().get()) {
      // The successor becomes tappable and is offered, but stays at the front of the remaining
      // list until the bar has been refreshed from it.
      SwitchTouchArea(*next, true);
      currentHiddenObjects.emplace_back(next);
    }
  RefreshInterfaceOfferedHiddenObjects(*found);
  // Must follow the refresh, which shows the front entry. Erased earlier, the slot would show the
  // object after it.
  if (!remainingHiddenObjectsList.empty()) remainingHiddenObjectsList.erase(remainingHiddenObjectsList.begin());
  std::erase_if(currentHiddenObjects, [&](const Ref<ObjectProperties>& r) { return r.get() == found; });
  // With the hint on index 3 and the find at 1, the hinted object is now at 2 and is looked up
  // afresh. A find behind it leaves the index valid.
  if (hintedObjectIndex >= 0 && index < hintedObjectIndex) {
    const auto hinted = std::find_if(currentHiddenObjects.begin(), currentHiddenObjects.end(),
                                     [&](const Ref<ObjectProperties>& r) { return r == hintedObject; });
    hintedObjectIndex = hinted == currentHiddenObjects.end() ? -1 : static_cast<int>(hinted - currentHiddenObjects.begin());
  }
  RestartBonusBar();
  if (gameMode != kModeFindTheDifference) {
    // The object's own reference is preferred, and the animator on its node is the fallback.
    platform::Animator* animator = found->animator ? found->animator.get() : objectNode->GetComponent<platform::Animator>();
    if (animator) animator->Play("ObjectClicked");
  } else if (auto* text = On<platform::Text>(level_->findTheDifferenceText)) {
    // Found so far is the total less those still offered: 8 objects with 5 left read 3 / 8.
    text->text = std::to_string(hiddenObjectsNumber - static_cast<int>(currentHiddenObjects.size())) + " / " +
                 std::to_string(hiddenObjectsNumber);
  }
  platform::AudioSource* source = found->AudioHolder();
  if (found->soundClick && LevelSounds::SoundOn() && source) {
    source->Stop();
    // The click sound borrows the object's audio source, so the idle sound is stopped before the
    // clip is exchanged.
    found->StopIdleSound();
    source->clip = found->soundClick;
    source->Play();
  } else {
    LevelSounds::Play(LevelSounds::Effect::CorrectClick);
  }
  if (Node* particles = objectNode->Find("AnimationHolder/ParticlesHolder"))
    if (auto* system = particles->GetComponentInChildren<platform::ParticleSystem>()) system->Play();
  ResetQuickMisses();
  HiddenObjectManager* manager = HiddenObjectManager::Instance();
  // With fillHint the reminder belongs to the recharge, and a find must not start it while the
  // button is empty.
  if (!(manager && manager->fillHint)) RestartReminderBlink();
  // Comes last, when the successor has already joined: an empty list here means nothing is left to
  // find.
  if (currentHiddenObjects.empty()) GameOver();
}

// Slots keep no link to their object, so the match is made on what the slot shows in the present
// mode. Null means no active slot shows it.
HiddenObjectInterface* GameplayManager::SlotShowing(ObjectProperties& object) const {
  Node* bar = level_ ? level_->hiddenObjectsHolderInterface.get() : nullptr;
  if (bar == nullptr) return nullptr;
  for (int i = 0; i < bar->childCount(); ++i) {
    auto* slot = bar->child(i)->GetComponent<HiddenObjectInterface>();
    if (slot == nullptr || !bar->child(i)->activeSelf()) continue;
    const platform::Text* text = slot->hiddenObjectText.get();
    switch (gameMode) {
      case 2:
      case 3:
        if (slot->hiddenObjectImage && slot->hiddenObjectImage->sprite == object.objectSprite) return slot;
        break;
      case kModeAnagram:
        // Either word counts, because a hint may have turned the anagram into its translation.
        if (text && (text->text == object.anagram || text->text == object.translation)) return slot;
        break;
      case kModeSceneParts: {
        Node* picture = object.node()->childCount() > 0 && object.node()->child(0)->childCount() > 0
                            ? object.node()->child(0)->child(0)
                            : nullptr;
        const auto* window = picture ? picture->GetComponent<platform::RawImage>() : nullptr;
        const platform::RawImage* shown = slot->hiddenObjectRawImage.get();
        // All parts share the same window size, so the corner tells them apart. Exact comparison
        // works because ShowInSlot copied the values unchanged.
        if (window && shown && shown->uvRect.x == window->uvRect.x && shown->uvRect.y == window->uvRect.y) return slot;
        break;
      }
      default:
        if (text && text->text == object.translation) return slot;
        break;
    }
  }
  return nullptr;
}

void GameplayManager::RefreshInterfaceOfferedHiddenObjects(ObjectProperties& foundObjectProperties) {
  // From this mode on there is no offered-objects bar to refresh.
  if (gameMode >= kModeFindTheDifference) return;
  HiddenObjectInterface* slot = SlotShowing(foundObjectProperties);
  if (slot == nullptr) return;
  // The successor takes over the found object's slot in place, so the other slots do not move.
  // With none left the slot departs.
  if (!remainingHiddenObjectsList.empty() && remainingHiddenObjectsList.front()) {
    ShowInSlot(*slot, *remainingHiddenObjectsList.front());
    PlayState(slot->node(), "HiddenObjectBump");
    return;
  }
  PlayState(slot->node(), "HiddenObjectDeparting");
  if (gameMode != 2 && gameMode != 3) slot->SetText("");
  if (gameMode >= 1 && gameMode <= 3)
    if (platform::Image* image = slot->hiddenObjectImage.get()) {
      // The slot itself stays in the bar, so its picture is blanked.
      image->sprite = transparentSprite;
      // Without a transparent picture an empty image would show as a plain box.
      if (!transparentSprite) image->node()->SetActive(false);
    }
}

// ---- Ambient and idle sounds.

void GameplayManager::StopAllAmbientAndIdleSounds() {
  // Stops the repeating of each sound; sources whose node has no ObjectSound are left as they are.
  // PlayAllAmbientAndIdleSounds is the counterpart.
  for (auto& source : ambientAndIdleSounds)
    if (source)
      if (auto* repeat = source->node()->GetComponent<ObjectSound>()) repeat->StopInvokingPlayAudioSound();
}

void GameplayManager::PlayAllAmbientAndIdleSounds() {
  for (auto& source : ambientAndIdleSounds)
    if (source)
      if (auto* repeat = source->node()->GetComponent<ObjectSound>()) repeat->StartInvokingPlayAudioSound();
}

// Losing the foreground takes the same path as the back key's pause.
void GameplayManager::OnApplicationPause() { PauseGame(); }

void GameplayManager::OnDestroy() {
  // Cleared just when it still names this object, so a level that has since taken over keeps its
  // reference.
  if (gameplayManager.get() == this) gameplayManager = {};
  // Gives back the arrow keys that Start reserved.
  platform::FocusNavigator::ReserveArrowKeys(false);
  gameStarted = false;
  isTap = false;
  // The bridge would otherwise go on holding hooks for a level that no longer exists.
  RemoveBridgeHooks();
}

namespace {
// As with the reset, the constant's initialiser does the work at start-up. The strings are the
// names by which fields and methods are looked up, so a renamed member should keep its string or
// have its users changed too.
const bool registered = platform::RegisterType<GameplayManager>(
    "Hidden.GameplayManager", [](platform::TypeBuilder<GameplayManager>& t) {
      t.Field("tutorialObject", &GameplayManager::tutorialObject);
      t.Field("flashLightHolder", &GameplayManager::flashLightHolder);
      t.Field("findTheDifferenceCamera", &GameplayManager::findTheDifferenceCamera);
      t.Field("textureRenderCamera", &GameplayManager::textureRenderCamera);
      t.Field("cardGamePanelHolder", &GameplayManager::cardGamePanelHolder);
      t.Field("transparentSprite", &GameplayManager::transparentSprite);
      t.Field("menuManager", &GameplayManager::menuManager);
      t.Field("clicksTimeoutMaxClicks", &GameplayManager::clicksTimeoutMaxClicks);
      t.Field("clicksTimeoutTime", &GameplayManager::clicksTimeoutTime);
      t.Field("pauseCounterTime", &GameplayManager::pauseCounterTime);
      t.Field("stepSpeed", &GameplayManager::stepSpeed);
      t.Field("gamePaused", &GameplayManager::gamePaused);
      t.Method("StartGame", &GameplayManager::StartGame);
      t.Method("SetTouchToBeSwipe", &GameplayManager::SetTouchToBeSwipe);
      t.Method("ElementMissFunction", &GameplayManager::ElementMissFunction);
      t.Method("StopAllAmbientAndIdleSounds", &GameplayManager::StopAllAmbientAndIdleSounds);
      t.Method("PlayAllAmbientAndIdleSounds", &GameplayManager::PlayAllAmbientAndIdleSounds);
      t.Method("PauseGame", &GameplayManager::PauseGame);
      t.Method("UnpauseGame", &GameplayManager::UnpauseGame);
      t.Method("UnpauseGameAfterWatchedVideo", &GameplayManager::UnpauseGameAfterWatchedVideo);
      t.Method("SoundOnOff", &GameplayManager::SoundOnOff);
      t.Method("MusicOnOff", &GameplayManager::MusicOnOff);
      t.Method("HintButtonPressed", &GameplayManager::HintButtonPressed);
      t.Method("ShowHint", &GameplayManager::ShowHint);
      t.Method("WatchVideoForFreeHint", &GameplayManager::WatchVideoForFreeHint);
      t.Method("ShowPlusCoinsAnimation", &GameplayManager::ShowPlusCoinsAnimation);
      t.Method("ShowMinusCoinsAnimation", &GameplayManager::ShowMinusCoinsAnimation);
      t.Method("GameOver", &GameplayManager::GameOver);
      t.Method("ContinueToNextLevel", &GameplayManager::ContinueToNextLevel);
      t.Method("BackToMainMenuFromEndGame", &GameplayManager::BackToMainMenuFromEndGame);
      t.Method("BackToMainMenu", &GameplayManager::BackToMainMenu);
      t.Method("ReplayLevel", &GameplayManager::ReplayLevel);
      t.Method("PlayButtonClickSound", &GameplayManager::PlayButtonClickSound);
      t.Method("ObjectMissAnimationPlay", &GameplayManager::ObjectMissAnimationPlay);
      t.Method("OnApplicationPause", &GameplayManager::OnApplicationPause);
    });
}  // namespace

}  // namespace Hidden
