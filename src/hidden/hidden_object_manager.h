#pragma once
// The hidden-object game's one lasting object: the values every level copies
// when it starts (points, bonus window, offered objects, hints, time attack,
// star thresholds), the coin balance kept under "Coins", the choice of the
// next level (template, mode, difficulty, objects to use and to leave out),
// the tutorial flags of the ten modes and the picture of the transition
// cover.
//
// The first manager created keeps its node across screens; a later copy
// removes itself at once. The level selection reads the hidden scenes of
// the story globals; an id that is not there, or a stored star or coin
// count out of range, is logged (or clamped) and never used as an index.
#include <array>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/object.h"
#include "platform/render/texture.h"

namespace platform {
class Node;
}

namespace TemplateStory {
struct HiddenScene;
}

namespace Hidden {

class HiddenObjectManager : public platform::Component {
 public:
  // Mode numbers and their names, in the level screen's order.
  static constexpr int kModeCount = 10;
  static const std::array<const char*, kModeCount> kModeNames;
  // Stars a hidden scene can hold; a stored value is clamped to 0..kMaxStars.
  static constexpr int kMaxStars = 5;

  std::string prevLoadedScene;
  // Pictures of the transition cover (see SetUpTransitionScreen).
  std::vector<platform::SpritePtr> transitionSprites;
  // The level templates (prefab nodes); each node's name is a level name.
  // A template is built when first asked for, not with the manager: most
  // screens that carry the manager never start a level.
  std::vector<platform::LazyNode> levelTemplates;
  int selectedLevelIndex = 0;
  int levelDifficulty = 0;
  int levelFliped = 0;
  int gameMode = 2;
  // true: hints recharge over time and are free; false: they cost coins.
  bool fillHint = false;
  std::vector<int> hiddenObjectsByDifficulty = {6, 8, 12, 14};
  int basicPointsValue = 10000;
  int coins = 100;
  int hintCost = 50;
  int starsAlreadyCollectedForThisLevel = 0;
  int levelPoints = 0;
  int levelStarsDifficulty = 0;
  std::vector<std::string> namesOfObjectThatMustHave;
  std::vector<std::string> namesOfObjectToExlude;
  std::vector<int> starValuesLevel1 = {40000, 200000, 410000, 700000, 1100000};
  std::vector<int> starValuesLevel2 = {60000, 300000, 650000, 1200000, 2000000};
  std::vector<int> starValuesLevel3 = {120000, 525000, 1140000, 1965000, 3000000};
  std::vector<int> starValuesLevel4 = {160000, 700000, 1520000, 2620000, 4000000};
  std::vector<int> starValuesLevel5 = {200000, 875000, 1900000, 3275000, 5000000};
  int coinsForWatchedVideo = 30;
  int numberOfOfferedObjectsForSearching = 3;
  float hintCountDownTime = 10.0f;
  float timeAttackModeTime = 30.0f;
  int maxBonusMultiplier = 6;
  int bonusTime = 4;
  // Each mode teaches itself until its key is stored.
  bool tutorialCompletedRegular = false;
  bool tutorialCompletedTimeAttack = false;
  bool tutorialCompletedPictures = false;
  bool tutorialCompletedSilhouettes = false;
  bool tutorialCompletedAnagram = false;
  bool tutorialCompletedFlashlight = false;
  bool tutorialCompletedSceneParts = false;
  bool tutorialCompletedFindTheDifference = false;
  bool tutorialCompletedMosaicGame = false;
  bool tutorialCompletedMemoryGame = false;

  // The manager alive now: the one created first, else the first found on
  // the live screens; null when there is none.
  static HiddenObjectManager* Instance();
  // Forgets the instance (tests, a new run).
  static void ResetToDefaults();

  // Selects the level of GlobalVariables::idOfHiddenScene for the story.
  // An id that is not a hidden scene is logged and changes nothing.
  void SetGame();
  // The same for a replay from the map (the argument is not used: the caller
  // stores the id in GlobalVariables::idOfHiddenScene first). After three or
  // more stars the replay hides every object the story needed in the scene.
  void SetGameForId(int idOfScene);
  // Sets each tutorial flag whose key is stored.
  void UpdateTutorials();
  // Clears all ten flags (the options screen deletes the keys).
  void ResetTutorials();
  // Puts transitionSprites[n] on the first child of the screen's
  // "TransitionCover" node; a missing node, child or picture is logged.
  void SetUpTransitionScreen();

  // The threshold row chosen by levelStarsDifficulty (clamped to 0..4).
  const std::vector<int>& StarValues() const;
  // The ten flags by mode number; nullptr outside 0..9.
  bool* TutorialFlag(int mode);
  // Objects to find in `mode` at `difficulty`, by the difficulty table;
  // -1 for a difficulty without a count (outside 0..3 in modes other than 7).
  int NumberOfHiddenObjects(int mode, int difficulty) const;
  // Index in levelTemplates of the last template named `name`; -1 for none.
  // Reads the names from the template files without building them.
  int TemplateIndex(const std::string& name) const;
  // The template selectedLevelIndex names, built on first use; null when the
  // index is outside the list or the template cannot be built (logged).
  platform::Node* SelectedTemplate() const;
  // Stores the coin balance (clamped at 0) under "Coins" and saves.
  void SetCoins(int value);

  // The first manager keeps its node, reads the tutorials and the coins;
  // a later one destroys itself.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The record of GlobalVariables::idOfHiddenScene; null (logged) when absent.
  TemplateStory::HiddenScene* CurrentScene();
  // Steps shared by SetGame and SetGameForId: the story scene id, the log
  // line, difficulty and mode.
  void ApplyCommonSelection(const TemplateStory::HiddenScene& item);
  // The stored stars of the story scene (0..5), 0 when absent.
  static int StoredStars(const std::string& storySceneId);
  void SelectTemplate(const std::string& nameOfScene);
  void OnSceneLoaded(const std::string& screen);
  // A copy starts without the screen-load listener of the one it copies.
  struct ListenerId {
    int id = 0;
    ListenerId() = default;
    ListenerId(const ListenerId&) {}
    ListenerId& operator=(const ListenerId&) { return *this; }
  };
  ListenerId loadedListener_;
};

}  // namespace Hidden
