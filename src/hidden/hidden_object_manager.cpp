/*
 * Holds the one manager that outlives screen changes and prepares the next level in its fields.
 * Awake settles which manager stays and loads tutorials and coins; the screen-load listener then
 * renews the transition cover. For a level, the caller first stores the hidden scene's id in the
 * story globals, then SetGame or SetGameForId turns that record into mode, difficulty, object
 * lists and template index, and SelectedTemplate builds the node. Coins, stars and tutorial keys
 * live in PlayerPrefs.
 */
#include "hidden/hidden_object_manager.h"

#include <algorithm>
#include <map>
#include <utility>

#include "hidden_modes/tutorial_steps.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/render/sprite_library.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/prefs.h"
#include "platform/ui/image.h"
#include "platform/world/sprite_renderer.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

namespace Hidden {

using platform::Log;
using platform::Node;
using platform::PlayerPrefs;
using platform::SceneManager;
using TemplateStory::GlobalVariables;
using TemplateStory::HiddenScene;

// The position is the mode number, and TutorialFlag lists its flags in the same order. Code here
// tests modes by number, such as 4 for "Scrambled Words" and 7 for "Find The Difference", so
// reordering the names breaks those tests.
const std::array<const char*, HiddenObjectManager::kModeCount> HiddenObjectManager::kModeNames = {
    "Classic",      "Time attack",   "Picture Search",      "Silhouettes", "Scrambled Words",
    "Night Mode",   "Picture Parts", "Find The Difference", "Mosaic",      "Memory Game"};

namespace {

const std::string kCoinsKey = "Coins";

// A static inside a function is built on first use, so it does not depend on the order in which
// the files' globals are set up.
platform::Ref<HiddenObjectManager>& Current() {
  static platform::Ref<HiddenObjectManager> current;
  return current;
}

const bool reset = platform::AddProcessReset(&HiddenObjectManager::ResetToDefaults);

bool Contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

void AppendOnce(std::vector<std::string>& list, const std::string& name) {
  if (!Contains(list, name)) list.push_back(name);
}

// The records of one story scene up to (and with) `item`, lowest id first:
// the table itself has no order.
std::vector<const HiddenScene*> EarlierOfSameScene(const HiddenScene& item) {
  // The map sorts by id. With records 7, 2 and 5 in one story scene and item 5, the result is 2,
  // 5: the item itself comes last. The pointers lead into the story table, not to copies.
  std::map<int, const HiddenScene*> byId;
  for (const auto& [id, record] : GlobalVariables::dicOfHiddenScenes)
    if (record.id <= item.id && record.storySceneId == item.storySceneId) byId[record.id] = &record;
  std::vector<const HiddenScene*> out;
  for (const auto& [id, record] : byId) out.push_back(record);
  return out;
}

// Looks at the node itself, then goes down each child in turn, so the first match in that order
// wins.
Node* FindNamed(Node& from, const std::string& name) {
  if (from.name() == name) return &from;
  for (int i = 0; i < from.childCount(); ++i)
    if (Node* found = FindNamed(*from.child(i), name)) return found;
  return nullptr;
}

}  // namespace

// A manager waiting to be destroyed does not count as alive, neither the remembered one nor those
// found on the screens.
HiddenObjectManager* HiddenObjectManager::Instance() {
  if (HiddenObjectManager* live = Current().get(); live && !live->destroyPending()) return live;
  if (!platform::Runtime::Current()) return nullptr;
  for (Node* root : SceneManager::Roots()) {
    std::vector<HiddenObjectManager*> found;
    root->GetComponentsInChildren(found, true);
    for (HiddenObjectManager* m : found)
      if (!m->destroyPending()) {
        // Remembering the find also decides who stays: another manager that wakes later sees this
        // one in Awake and removes itself.
        Current() = m;
        return m;
      }
  }
  return nullptr;
}

void HiddenObjectManager::ResetToDefaults() { Current() = nullptr; }

// ---- Lifecycle ----

void HiddenObjectManager::Awake() {
  if (HiddenObjectManager* first = Current().get(); first && first != this && !first->destroyPending()) {
    // The copy leaves before it touches the remembered instance, the tutorials or the stored
    // coins.
    platform::Destroy(node());
    return;
  }
  Current() = this;
  if (node()->parent())
    Log::Warning("Hidden.HiddenObjectManager on '" + node()->Path() +
                 "' is not a top-level node: it goes away with its screen");
  else
    SceneManager::DontDestroyOnLoad(node());
  UpdateTutorials();
  // On a first run nothing is stored, so the field's own value becomes the opening balance. After
  // that the stored number replaces the field.
  if (!PlayerPrefs::HasKey(kCoinsKey)) {
    PlayerPrefs::SetInt(kCoinsKey, coins);
    PlayerPrefs::Save();
  } else {
    const int stored = PlayerPrefs::GetInt(kCoinsKey, coins);
    if (stored < 0) {
      Log::Warning("Hidden.HiddenObjectManager: the stored coin balance " + std::to_string(stored) +
                   " is below 0 and is taken as 0");
      // Writes the 0 back as well, so a stored -20 is reported once and not again at the next
      // start.
      SetCoins(0);
    } else {
      coins = stored;
    }
  }
}

void HiddenObjectManager::OnEnable() {
  // A copy on its way out must not listen, or each screen load would be handled twice.
  if (Current().get() != this) return;
  Log::Info("OnEnable called");
  // An id of 0 means not listening, so enabling twice adds one listener. The callback holds a Ref
  // and checks it, because the manager may be gone when a screen loads.
  if (loadedListener_.id == 0)
    loadedListener_.id = SceneManager::AddLoadedListener([ref = platform::Ref<HiddenObjectManager>(this)](
                                                          const std::string& screen) {
      if (HiddenObjectManager* self = ref.get()) self->OnSceneLoaded(screen);
    });
}

void HiddenObjectManager::OnDisable() {
  if (loadedListener_.id == 0) return;
  Log::Info("OnDisable");
  SceneManager::RemoveLoadedListener(loadedListener_.id);
  // Back to 0, so that the next OnEnable registers again.
  loadedListener_.id = 0;
}

void HiddenObjectManager::OnDestroy() {
  // A rejected copy also passes through here and must leave the first manager's place alone.
  if (Current().get() == this) Current() = nullptr;
}

void HiddenObjectManager::OnSceneLoaded(const std::string& screen) {
  Log::Info("OnSceneLoaded: " + screen);
  // The first screen this manager hears of is only recorded; the cover is set from the second one
  // on.
  if (!prevLoadedScene.empty()) SetUpTransitionScreen();
  prevLoadedScene = screen;
}

// ---- Tutorials and coins ----

bool* HiddenObjectManager::TutorialFlag(int mode) {
  // Ordered by mode number, as in kModeNames. The entries point at the members, so a caller can
  // write a flag through the result.
  bool* flags[kModeCount] = {&tutorialCompletedRegular,       &tutorialCompletedTimeAttack,
                             &tutorialCompletedPictures,      &tutorialCompletedSilhouettes,
                             &tutorialCompletedAnagram,       &tutorialCompletedFlashlight,
                             &tutorialCompletedSceneParts,    &tutorialCompletedFindTheDifference,
                             &tutorialCompletedMosaicGame,    &tutorialCompletedMemoryGame};
  return mode >= 0 && mode < kModeCount ? flags[mode] : nullptr;
}

void HiddenObjectManager::UpdateTutorials() {
  // Flags are only raised here. Deleting a key does not lower its flag; ResetTutorials does that.
  // The loop stays within 0..9, where TutorialFlag does not return null.
  for (int mode = 0; mode < kModeCount; ++mode)
    if (PlayerPrefs::HasKey(TutorialSteps::CompletionKey(mode))) *TutorialFlag(mode) = true;
}

void HiddenObjectManager::ResetTutorials() {
  for (int mode = 0; mode < kModeCount; ++mode) *TutorialFlag(mode) = false;
}

void HiddenObjectManager::SetCoins(int value) {
  coins = std::max(0, value);
  PlayerPrefs::SetInt(kCoinsKey, coins);
  PlayerPrefs::Save();
}

// ---- Level selection ----

HiddenScene* HiddenObjectManager::CurrentScene() {
  // The result points into the story table, so what a caller writes through it changes the record
  // itself.
  auto found = GlobalVariables::dicOfHiddenScenes.find(GlobalVariables::idOfHiddenScene);
  if (found == GlobalVariables::dicOfHiddenScenes.end()) {
    Log::Error("Hidden.HiddenObjectManager: there is no hidden scene " +
               std::to_string(GlobalVariables::idOfHiddenScene) + "; the level selection is unchanged");
    return nullptr;
  }
  return &found->second;
}

void HiddenObjectManager::ApplyCommonSelection(const HiddenScene& item) {
  // SetUpTransitionScreen reads this id later when no "Transition" number is stored.
  GeneralGlobalVariables::idOfStorryScene = item.storySceneId;
  Log::Info("TemplateStory.GlobalVariables.idOfHiddenScene " + std::to_string(GlobalVariables::idOfHiddenScene));
  levelDifficulty = item.difficulty;
  gameMode = item.gameMode;
}

// The key is built from the story scene, so all its hidden scenes share one count. A stored 9 is
// returned as 5, while the stored number stays as it was.
int HiddenObjectManager::StoredStars(const std::string& storySceneId) {
  const std::string key = "FinishedHidden_" + storySceneId;
  if (!PlayerPrefs::HasKey(key)) return 0;
  const int stored = PlayerPrefs::GetInt(key, 0);
  const int stars = std::clamp(stored, 0, kMaxStars);
  if (stars != stored)
    Log::Warning("Hidden.HiddenObjectManager: '" + key + "' holds " + std::to_string(stored) + " stars; taken as " +
                 std::to_string(stars));
  return stars;
}

// An unknown name keeps the earlier choice, so the index is not replaced by -1.
void HiddenObjectManager::SelectTemplate(const std::string& nameOfScene) {
  const int index = TemplateIndex(nameOfScene);
  if (index < 0) {
    Log::Error("Hidden.HiddenObjectManager: no level template is named '" + nameOfScene + "'; template " +
               std::to_string(selectedLevelIndex) + " stays selected");
    return;
  }
  selectedLevelIndex = index;
}

void HiddenObjectManager::SetGame() {
  HiddenScene* item = CurrentScene();
  if (!item) return;
  ApplyCommonSelection(*item);
  // Scrambled words do not read right to left: those languages play the classic mode.
  const std::string language = PlayerPrefs::GetString("choosenLanguage", "_usa");
  // Has to follow ApplyCommonSelection, which has just written the record's own mode.
  if ((language == "_ar" || language == "_ir") && gameMode == 4) gameMode = 0;
  // Filled before the loop below, which uses it as a filter. If record 1 excludes "key", record 2
  // excludes "lamp" and record 2 must have "key", then selecting record 2 leaves out only "lamp".
  namesOfObjectThatMustHave = item->mustHaveObject;
  // A level also hides what the earlier levels of its story scene left out.
  std::vector<std::string> excluded;
  for (const HiddenScene* r : EarlierOfSameScene(*item))
    for (const std::string& name : r->objectToExclude)
      if (!Contains(namesOfObjectThatMustHave, name)) excluded.push_back(name);
  namesOfObjectToExlude = std::move(excluded);
  starsAlreadyCollectedForThisLevel = StoredStars(item->storySceneId);
  // Three stars or more override the difficulty taken from the record.
  if (starsAlreadyCollectedForThisLevel > 2) levelDifficulty = 3;
  SelectTemplate(item->nameOfScene);
}

void HiddenObjectManager::SetGameForId(int /*idOfScene*/) {
  HiddenScene* item = CurrentScene();
  if (!item) return;
  ApplyCommonSelection(*item);
  starsAlreadyCollectedForThisLevel = StoredStars(item->storySceneId);
  if (starsAlreadyCollectedForThisLevel > 2) {
    // A replay after three stars hides everything the story needed here so far.
    levelDifficulty = 3;
    std::vector<std::string> hidden;
    // The lists join without repeats. If record 1 excludes "key" and must have "lamp", and record
    // 2 excludes "key" and must have "cup", a replay of record 2 hides "key", "lamp" and "cup".
    for (const HiddenScene* r : EarlierOfSameScene(*item)) {
      for (const std::string& name : r->objectToExclude) AppendOnce(hidden, name);
      for (const std::string& name : r->mustHaveObject) AppendOnce(hidden, name);
    }
    for (const std::string& name : item->mustHaveObject) AppendOnce(hidden, name);
    namesOfObjectToExlude = std::move(hidden);
    // This empties the record in the story table, not a copy, so the names have to be gathered
    // above first.
    item->mustHaveObject.clear();
    namesOfObjectThatMustHave.clear();
  } else {
    namesOfObjectThatMustHave = item->mustHaveObject;
    std::vector<std::string> excluded;
    for (const HiddenScene* r : EarlierOfSameScene(*item))
      for (const std::string& name : r->objectToExclude)
        if (!Contains(namesOfObjectThatMustHave, name)) AppendOnce(excluded, name);
    namesOfObjectToExlude = std::move(excluded);
  }
  SelectTemplate(item->nameOfScene);
}

// The loop goes on after a match, so with equal names at 0 and 2 the answer is 2. A template is
// built here only when the name asked for is empty, since the test for a real name ends before
// get().
int HiddenObjectManager::TemplateIndex(const std::string& name) const {
  int index = -1;
  for (int i = 0; i < static_cast<int>(levelTemplates.size()); ++i)
    // An empty name is also what a template that cannot be built gives.
    if (levelTemplates[i].name() == name && (!name.empty() || levelTemplates[i].get())) index = i;
  return index;
}

Node* HiddenObjectManager::SelectedTemplate() const {
  // The index is a registered field and can hold a number that does not fit the list, so it is
  // checked at each use. An empty list gives null too.
  if (selectedLevelIndex < 0 || selectedLevelIndex >= static_cast<int>(levelTemplates.size())) return nullptr;
  return levelTemplates[selectedLevelIndex].get();
}

// Mode 7 has its own counts and falls back to 4. The other modes read the table: with the default
// values, difficulty 2 gives 12 and difficulty 4 gives -1, which the caller must handle.
int HiddenObjectManager::NumberOfHiddenObjects(int mode, int difficulty) const {
  if (mode == 7) {
    static const int kDifference[] = {4, 6, 8, 10};
    return difficulty >= 0 && difficulty <= 3 ? kDifference[difficulty] : 4;
  }
  if (difficulty < 0 || difficulty >= static_cast<int>(hiddenObjectsByDifficulty.size())) return -1;
  return hiddenObjectsByDifficulty[difficulty];
}

const std::vector<int>& HiddenObjectManager::StarValues() const {
  const std::vector<int>* rows[] = {&starValuesLevel1, &starValuesLevel2, &starValuesLevel3, &starValuesLevel4,
                                    &starValuesLevel5};
  // A value of 7 picks the fifth row, and -1 the first. The reference is to a member, so it lasts
  // no longer than the manager.
  return *rows[std::clamp(levelStarsDifficulty, 0, 4)];
}

// ---- Transition cover ----

void HiddenObjectManager::SetUpTransitionScreen() {
  int n = 0;
  // A stored number other than 0 goes before the story scene; a stored 0 counts as none. Otherwise
  // scene "1" takes picture 1, "4a" and "3b" take picture 2, and the rest take picture 0.
  if (PlayerPrefs::HasKey("Transition") && PlayerPrefs::GetInt("Transition") != 0) {
    n = PlayerPrefs::GetInt("Transition");
  } else {
    const std::string& scene = GeneralGlobalVariables::idOfStorryScene;
    n = scene == "1" ? 1 : (scene == "4a" || scene == "3b") ? 2 : 0;
  }
  // The number may come straight from storage, so it is checked against the list before it is used
  // as an index.
  if (n < 0 || n >= static_cast<int>(transitionSprites.size())) {
    Log::Warning("Hidden.HiddenObjectManager: no transition picture " + std::to_string(n) + " (there are " +
                 std::to_string(transitionSprites.size()) + ")");
    return;
  }
  // Without a running Runtime the scene stays null, and the search for the cover ends in the
  // warning below.
  platform::Scene* scene = platform::Runtime::Current() ? SceneManager::ActiveScene() : nullptr;
  Node* cover = scene ? FindNamed(scene->root(), "TransitionCover") : nullptr;
  if (!cover || cover->childCount() == 0) {
    Log::Warning("Hidden.HiddenObjectManager: the screen has no 'TransitionCover' with a picture child");
    return;
  }
  Node* picture = cover->child(0);
  // The cover's picture may be a UI image or a world sprite; the sprite is tried only when there
  // is no image.
  if (auto* image = picture->GetComponent<platform::Image>())
    image->sprite = transitionSprites[n];
  else if (auto* sprite = picture->GetComponent<platform::SpriteRenderer>())
    sprite->sprite = transitionSprites[n];
  else
    Log::Warning("Hidden.HiddenObjectManager: '" + picture->Path() + "' shows no picture");
}

namespace {
// The tutorial flags, the star count and the two object lists are not registered: Awake and the
// level selection fill them while the game runs.
const bool registered = platform::RegisterType<HiddenObjectManager>(
    "Hidden.HiddenObjectManager", [](platform::TypeBuilder<HiddenObjectManager>& t) {
      using M = HiddenObjectManager;
      t.Field("transitionSprites", &M::transitionSprites);
      t.Field("levelTemplates", &M::levelTemplates);
      t.Field("selectedLevelIndex", &M::selectedLevelIndex);
      t.Field("levelDifficulty", &M::levelDifficulty);
      t.Field("levelFliped", &M::levelFliped);
      t.Field("gameMode", &M::gameMode);
      t.Field("fillHint", &M::fillHint);
      t.Field("hiddenObjectsByDifficulty", &M::hiddenObjectsByDifficulty);
      t.Field("basicPointsValue", &M::basicPointsValue);
      t.Field("coins", &M::coins);
      t.Field("hintCost", &M::hintCost);
      t.Field("levelStarsDifficulty", &M::levelStarsDifficulty);
      t.Field("starValuesLevel1", &M::starValuesLevel1);
      t.Field("starValuesLevel2", &M::starValuesLevel2);
      t.Field("starValuesLevel3", &M::starValuesLevel3);
      t.Field("starValuesLevel4", &M::starValuesLevel4);
      t.Field("starValuesLevel5", &M::starValuesLevel5);
      t.Field("coinsForWatchedVideo", &M::coinsForWatchedVideo);
      t.Field("numberOfOfferedObjectsForSearching", &M::numberOfOfferedObjectsForSearching);
      t.Field("hintCountDownTime", &M::hintCountDownTime);
      t.Field("timeAttackModeTime", &M::timeAttackModeTime);
      t.Field("maxBonusMultiplier", &M::maxBonusMultiplier);
      t.Field("bonusTime", &M::bonusTime);
      t.Method("SetGame", &M::SetGame);
      t.Method("SetGameForId", &M::SetGameForId);
      t.Method("UpdateTutorials", &M::UpdateTutorials);
      t.Method("ResetTutorials", &M::ResetTutorials);
      t.Method("SetUpTransitionScreen", &M::SetUpTransitionScreen);
    });
}  // namespace

}  // namespace Hidden
