#pragma once
// Runs one hidden-object level on the level screen "Level", on the node
// "GameplayManager". As the screen opens it places the level template the
// HiddenObjectManager selected (as "SceneHolder"), prepares the screen for
// the game mode, chooses the objects to find and offers the first few in
// the bar; one second later play starts. Each tap on the scene is then a hit
// or a miss; finds score points with a bonus multiplier, hints point at an
// offered object, and when everything is found (or time attack's clock runs
// out) the level ends with one more star, the level's coins, and a way back
// to the story or the map.
//
// The work is split by concern: set-up and picking (gameplay_manager.cpp),
// points, pause and the sound switches (gameplay_scoring.cpp), hints and
// coins (gameplay_hints.cpp), the level end (gameplay_level_end.cpp) and the
// hit and miss pop-ups (gameplay_pop_ups.cpp).
//
// A level the package cannot play (a template, mode, difficulty or object
// it lacks, too few objects to choose from) is logged and handed back to the
// story (or the map) without a star. The mosaic and the memory game
// (hidden_modes/) run their own boards and end the level themselves.
#include <array>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/texture.h"

namespace platform {
class AudioSource;
class BoxCollider2D;
class Camera;
class Node;
class Text;
}  // namespace platform

namespace Hidden {

class HiddenObjectInterface;
class HiddenObjectManager;
class FlashLightControler;
class LevelControler;
class MenuManager;
class ObjectProperties;

class GameplayManager : public platform::Behaviour {
 public:
  static constexpr int kModeTimeAttack = 1;
  static constexpr int kModeAnagram = 4;
  static constexpr int kModeFlashlight = 5;
  static constexpr int kModeSceneParts = 6;
  static constexpr int kModeFindTheDifference = 7;
  static constexpr int kModeMosaic = 8;
  static constexpr int kModeMemory = 9;
  // Not a mode of the selection: a level without taps or objects.
  static constexpr int kModeNone = 10;

  // ---- Level play.
  int gameMode = 0;
  int numberOfOfferedObjectsForSearching = 3;
  int hiddenObjectsNumber = 0;
  // Input and timers are stopped; true until play starts.
  bool gamePaused = true;
  platform::Ref<platform::Node> hiddenObjectsHolder;
  std::vector<platform::Ref<ObjectProperties>> remainingHiddenObjectsList;
  std::vector<platform::Ref<ObjectProperties>> currentHiddenObjects;
  int hintedObjectIndex = -1;
  float halfScreenWidth = 0;
  // Gesture flags the scene camera writes.
  bool isMovingZoomedImage = false;
  bool isZooming = false;
  bool isZoomedIn = false;
  std::vector<platform::Ref<platform::AudioSource>> ambientAndIdleSounds;
  // Screen fields: the tutorial of this screen and the mode-specific parts.
  platform::Ref<platform::Node> tutorialObject;
  platform::Ref<platform::Node> flashLightHolder;
  platform::Ref<platform::Node> findTheDifferenceCamera;
  platform::Ref<platform::Node> textureRenderCamera;
  platform::Ref<platform::Node> cardGamePanelHolder;
  platform::SpritePtr transparentSprite;
  std::vector<std::string> listOfGameplays;
  bool toLevelFinishedPanel = false;

  // The level is running: taps count.
  static bool gameStarted;
  // The current touch is still short enough to be a tap.
  static bool isTap;
  // This level's manager, set at the end of its set-up.
  static platform::Ref<GameplayManager> gameplayManager;

  // ---- Points, bonus window, click penalty (screen fields where marked).
  int score = 0;
  int coinsCollected = 0;
  int basicPointsValue = 10000;
  int currentBonusPointsMultiplier = 1;
  int maxBonusPointsMultiplier = 6;
  int bonusTime = 4;
  double bonusTimerStartTime = 0;
  double bonusTimeLeftWhenPaused = 0;
  int clicksTimeoutMaxClicks = 4;     // screen
  int clicksTimeoutCounter = 0;
  double clicksTimeoutStartTime = 0;
  float clicksTimeoutTime = 1.0f;     // screen
  float pauseCounterTime = 3.0f;      // screen
  float timeAttackModeTime = 30.0f;
  platform::Ref<MenuManager> menuManager;

  // ---- Hints.
  platform::Ref<ObjectProperties> hintedObject;
  float hintCountDownTime = 10.0f;
  int hintValue = 0;
  double hintFillStartTime = 0;
  double hintTimeLeftWhenPaused = 0;

  // ---- Level end.
  int newNumberOfStars = 0;
  // Speed of the star fill: one star fills in 60 / stepSpeed frames (screen).
  float stepSpeed = 1.5f;

  // ---- Set-up and picking.
  // The count of objects to find for gameMode at the selected difficulty; -1 without one.
  int GetNumberOfHiddenObjects() const;
  // Starts play (one second after the screen opens).
  void StartGame();
  // The touch area of an object under a screen point (reference pixels, y
  // up) seen through `cam`: the front-most area, else the next one, whose
  // grandparent is an object; null when neither is.
  platform::Node* RaycastFunction2D(platform::Vec2 screenPosition, const platform::Camera& cam) const;
  // Night mode's light; null in other modes.
  FlashLightControler* FlashLight() const;
  // The touch has been held too long to be a tap.
  void SetTouchToBeSwipe();
  // The player found the object owning the touch area.
  void ElementHitFunction(platform::Node& colliderHit);
  // The player tapped beside every offered object.
  void ElementMissFunction();
  // Puts the next object into the found object's slot, or empties it.
  void RefreshInterfaceOfferedHiddenObjects(ObjectProperties& foundObjectProperties);
  void StopAllAmbientAndIdleSounds();
  void PlayAllAmbientAndIdleSounds();

  // ---- Pause and switches.
  void PauseGame();
  void UnpauseGame();
  // Clears gamePaused only (the rewarded video has ended).
  void UnpauseGameAfterWatchedVideo();
  void SoundOnOff();
  void MusicOnOff();

  // ---- Hints and coins.
  void HintButtonPressed();
  void ShowHint();
  // After 0.25 s the text shows the translation.
  void ChangeAnagramIntoTranslation(platform::Text& textComponent, const std::string& translationText);
  // Asks the bridge for the rewarded video.
  void WatchVideoForFreeHint();
  void ShowPlusCoinsAnimation();
  void ShowMinusCoinsAnimation();
  // The coins a hint costs in this mode.
  int HintPrice() const;

  // ---- Level end.
  void GameOver();
  void ContinueToNextLevel();
  void BackToMainMenuFromEndGame();
  // The pause panel's quit: the map, without results.
  void BackToMainMenu();
  void ReplayLevel();
  void PlayButtonClickSound();
  // The end has been counted: stars known, the level's coins in the balance.
  bool levelSettled() const { return settled_; }

  // ---- Pop-ups.
  // Places a screen node over a scene point.
  void SetObjectPositionToCanvasPosition(platform::Node& obj, platform::Vec3 worldPosition);
  void ObjectHitAnimationPlay(platform::Vec3 position, int pointsNumber, const std::string& objName);
  void ObjectMissAnimationPlay();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause();
  void OnDestroy() override;

 private:
  // Set-up and taps (gameplay_manager.cpp).
  bool CheckSelection();
  void CreateScreen();
  // The panels' labels in the player's language.
  void WriteScreenTexts();
  void SetUpLevel();
  void PrepareScreenForMode();
  void MakeSceneParts();
  void SetUpTwoViews();
  bool ChooseObjects();
  void FillTheBar();
  void OfferInTwoViews();
  void ShowInSlot(HiddenObjectInterface& slot, ObjectProperties& object);
  HiddenObjectInterface* SlotShowing(ObjectProperties& object) const;
  platform::Node* TouchArea(ObjectProperties& object) const;
  void SwitchTouchArea(ObjectProperties& object, bool on) const;
  void HandleTouches();
  void HandleDeveloperKeys();
  void Tapped(platform::Vec2 topLeftPosition);
  platform::Routine CountIn();
  void StartMosaic(bool fill);
  // Scoring and pausing (gameplay_scoring.cpp).
  void ScoreTheFind(ObjectProperties& found);
  void CloseBonusWindow();
  void SetBonusFill(float fill) const;
  void RestartBonusBar();
  platform::Routine BonusBar();
  platform::Routine ResumedBonusBar();
  // Counts a quick miss; true when it starts the forced pause.
  bool CountQuickMiss();
  void ResetQuickMisses();
  platform::Routine ForcedPause();
  void OpenPopUp(const platform::Ref<platform::Node>& panel);
  void ClosePopUp(const platform::Ref<platform::Node>& panel);
  // Hints (gameplay_hints.cpp).
  double RechargeLength() const;
  bool PointerShowing() const;
  // Shows the hint, once the camera has zoomed back out if it is zoomed in.
  void ShowHintZoomedOut();
  void ChooseHintedObject();
  // The mosaic's hint: paid in full, one tile put home.
  void MosaicHint();
  void PointAtHintedObject(bool bothViews);
  void EndHint();
  void SetHintButtonEnabled(bool enabled) const;
  void StartRecharge();
  void StopRecharge();
  void ResumeRecharge();
  platform::Routine Recharge(double length, bool resumed);
  void HintButtonReady();
  void RestartReminderBlink();
  void StopReminderBlink();
  platform::Routine ReminderBlink();
  platform::Routine AnagramIntoTranslation(platform::Ref<platform::Text> text, std::string translation);
  platform::Routine CoinsPopUp(platform::Ref<platform::Node> holder, const char* state);
  void RefreshCardCoins() const;
  void InstallBridgeHooks();
  void RemoveBridgeHooks();
  // Level end (gameplay_level_end.cpp).
  platform::Routine EndSequence();
  platform::Routine FillStar(int index, float target, float span, float step);
  // Counts the end once: the new star count and the level's coins in the balance.
  void Settle();
  void TellLevel(const char* phase, const std::string& fault = "");
  void SetFinishButtonsInteractable(bool on) const;
  // Stores the code and closes the transition cover.
  void LeaveWith(int code);
  platform::Routine ToLoadingScreen();
  platform::Routine HandBackInstead(std::string fault);
  // Pop-ups (gameplay_pop_ups.cpp).
  // Where pop-ups and pointers go for an object: its pivot in the world (a
  // screen point, y up, for scene parts).
  platform::Vec3 AnchorOf(ObjectProperties& object) const;
  std::string HitAnimationState(platform::Vec3 anchor) const;

  platform::Ref<LevelControler> level_;
  platform::Ref<platform::Node> sceneHolder_;
  // The bonus bar in use (the difference bar in find the difference); empty: the level's own.
  platform::Ref<platform::Node> bonusBar_;
  std::vector<std::string> mustHave_;
  std::vector<std::string> excluded_;
  int idOfHiddenScene_ = 0;
  std::string templateName_;
  // Why this level cannot be played; empty when it can.
  std::string fault_;
  bool ending_ = false;
  bool settled_ = false;
  bool leaving_ = false;
  // The touch being handled, reference pixels, y down.
  platform::Vec2 touchPosition_;
};

}  // namespace Hidden
