/*
 * Loads the story package, restores the player's place, name and look from PlayerPrefs, and writes
 * changes back as they happen. SetStoryBook has to run first: it fills the book, runs the unlock
 * pass, repairs the cursor and restores the names. After that, callers move the cursor, save it
 * and ask which scene comes next. The fields sit in one object shared through static references,
 * while finished marks, scene branches and avatar ids are read from the store when they are
 * needed.
 */
#include "story/global_variables.h"


#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/io/prefs.h"
#include "story/cursor_repair.h"
#include "story/general_global_variables.h"
#include "story/parser.h"

namespace TemplateStory {

using platform::Log;
using platform::PlayerPrefs;
using Status = GlobalEnum::ChapterStatus;

// The names below are references into this object and cannot be bound again, so state is reset by
// assigning to it.
GlobalValues GlobalVariables::values;
std::function<void()>& GlobalVariables::showFinishPrevious = values.showFinishPrevious;
std::function<void()>& GlobalVariables::onMyNameChanged = values.onMyNameChanged;
std::shared_ptr<StoryBook>& GlobalVariables::storyBook = values.storyBook;
std::string& GlobalVariables::projectName = values.projectName;
ActorNamesTable& GlobalVariables::actorNamesByLang = values.actorNamesByLang;
LocationNamesTable& GlobalVariables::hiddenLocationsByLang = values.hiddenLocationsByLang;
HiddenScenesTable& GlobalVariables::dicOfHiddenScenes = values.dicOfHiddenScenes;
ContentFaults& GlobalVariables::contentFaults = values.contentFaults;
std::string& GlobalVariables::strMyName = values.strMyName;
std::string& GlobalVariables::strMyAvatarName = values.strMyAvatarName;
std::string& GlobalVariables::strMyChlothes = values.strMyChlothes;
std::string& GlobalVariables::strWeponBowOnMe = values.strWeponBowOnMe;
std::string& GlobalVariables::strAnimActor = values.strAnimActor;
std::string& GlobalVariables::actorToShow = values.actorToShow;
int32_t& GlobalVariables::isNextScene = values.isNextScene;
int32_t& GlobalVariables::idOfHiddenScene = values.idOfHiddenScene;
std::shared_ptr<StoryChapter>& GlobalVariables::selectedChapter = values.selectedChapter;
std::string& GlobalVariables::mapToShow = values.mapToShow;
std::string& GlobalVariables::prevMapToShow = values.prevMapToShow;
bool& GlobalVariables::isFirstSceneLoaded = values.isFirstSceneLoaded;
bool& GlobalVariables::getCoins = values.getCoins;
std::string& GlobalVariables::progressNotice = values.progressNotice;

namespace {
const bool reset = platform::AddProcessReset(&GlobalVariables::ResetToDefaults);
constexpr const char* kInvalidFormat = "Invalid Format - prazan string";
// The key SetNextScene writes while scene_47 is the current scene; GetNextScene and GetStartScene
// both read it.
const std::string kBranchOfScene47 = "NextScene_scene_47";

// Runs a copy: the hook may be replaced or cleared while it runs.
bool RunHook(const std::function<void()>& hook) {
  // The result tells the caller whether a hook was installed; ShowFinishPrevious logs when there
  // was none.
  if (!hook) return false;
  std::function<void()> run = hook;
  run();
  return true;
}

// The name of the scene under the cursor, empty off the book (not logged).
std::string SceneNameAt(const StoryBook& book) {
  // The "story over" place lies one past the last chapter and is a normal state, so the bounds are
  // tested here and give an empty name.
  if (book.currentChapter < 0 || book.currentChapter >= static_cast<int32_t>(book.listChapter.size())) return "";
  const auto& scenes = book.listChapter[static_cast<size_t>(book.currentChapter)]->listStoryScene;
  if (book.currentScene < 0 || book.currentScene >= static_cast<int32_t>(scenes.size())) return "";
  return scenes[static_cast<size_t>(book.currentScene)].nameScene;
}

constexpr const char* kSceneNameKey = "currentSceneName";

std::string WithoutPhone(std::string name) {
  const std::string phone = "_Phone";
  // After a cut the following text has moved to the same position, so the search goes on from
  // there: "Guard_Phone" becomes "Guard".
  for (size_t at = name.find(phone); at != std::string::npos; at = name.find(phone, at)) name.erase(at, phone.size());
  return name;
}
}  // namespace

bool GlobalVariables::SetStoryBook() {
  // A fresh book is installed before reading, so storyBook is not null even when the package is
  // refused.
  storyBook = std::make_shared<StoryBook>();
  contentFaults.clear();
  StoryPackage package = Parser::ReadPackage(PackageScope::StartUp);
  const bool loaded = package.ok();
  if (loaded) {
    storyBook = std::move(package.storyBook);
    actorNamesByLang = std::move(package.actorNamesByLang);
    hiddenLocationsByLang = std::move(package.hiddenLocationsByLang);
    dicOfHiddenScenes = std::move(package.dicOfHiddenScenes);
    // Both this pass and the cursor work on the book just moved in, so they must come after the
    // move.
    RunUnlockPass();
    RestoreCursor();
  } else {
    // Refused as a whole: nothing half-read is kept and the stored progress
    // is not touched, so a fixed package picks up where the player was.
    ContentFile::LogAll(package.faults);
    contentFaults = std::move(package.faults);
    actorNamesByLang.clear();
    hiddenLocationsByLang.clear();
    dicOfHiddenScenes.clear();
  }
  // The names come from the store and not from the package, so they are restored after a refusal
  // as well.
  RestoreNames();
  strAnimActor = "none";
  return loaded;
}

void GlobalVariables::RunUnlockPass() {
  // The key carries the index of the last chapter: 13 chapters give "chapter_12_old". A package
  // with another number of chapters has another key, so the pass runs again for it.
  int32_t n = storyBook->numberOfStoryChapter - 1;
  std::string key = "chapter_" + std::to_string(n) + "_old";
  if (PlayerPrefs::HasKey(key)) return;
  // The mark is saved before the loop, so a pass that is broken off is not repeated at the next
  // start.
  PlayerPrefs::SetInt(key, 1);
  PlayerPrefs::Save();
  for (int32_t index = n; index >= 1; --index) {
    // The presence of the key is what counts, not its value. Chapter 0 is left out of the loop.
    if (!PlayerPrefs::HasKey("Finished_" + std::to_string(index))) continue;
    // A chapter the player already has open stays open: the star rule of
    // SetChapterStatus would store Lock over it.
    if (GetChapterStatus(index) == static_cast<int32_t>(Status::Unlock)) continue;
    storyBook->SetChapterStatus(index, Status::Unlock);
  }
}

void GlobalVariables::RestoreCursor() {
  // This one key stands for the whole stored place, since the cursor keys are written together.
  // Without it a new story is started and stored.
  if (!PlayerPrefs::HasKey("currentScene")) {
    ResetStory();
    return;
  }
  storyBook->currentChapter = PlayerPrefs::GetInt("currentChapter");
  storyBook->currentScene = PlayerPrefs::GetInt("currentScene");
  storyBook->currentStoryItem = PlayerPrefs::GetInt("currentStoryItem");
  // -1 means no answer given; 0 would be the first answer, so a missing key needs this default.
  storyBook->currentAnswerIndex = PlayerPrefs::GetInt("currentAnswer", -1);
  storyBook->currentLine = PlayerPrefs::GetInt("currentLine");
  // The package may have changed since: the scene is found by its name.
  progressNotice = RepairSceneCursor(*storyBook, PlayerPrefs::GetString(kSceneNameKey));
  if (!progressNotice.empty()) {
    Log::Warning("Progress moved: the stored place is not in this version of the story");
    // Saved at once, so the next start finds the repaired place and does not show the notice
    // again. Item, answer and line may still be out of range here; RepairItemCursor settles them
    // once the scene's items are read.
    SaveCurrentProgress();
  }
}

void GlobalVariables::RestoreNames() {
  if (PlayerPrefs::HasKey("myname")) {
    strMyName = PlayerPrefs::GetString("myname");
    // The setter in the other branch runs the hook itself, so listeners hear of the name either
    // way.
    RunHook(onMyNameChanged);
  } else {
    // Defaults here and below go through the setters, which store them; the next start then takes
    // the first branch.
    SetMyName("Player");
  }
  if (PlayerPrefs::HasKey("myAvatarName")) {
    strMyAvatarName = PlayerPrefs::GetString("myAvatarName");
  } else {
    SetMyAvatartName("Avatar");
  }
  if (PlayerPrefs::HasKey("myclothes")) {
    strMyChlothes = PlayerPrefs::GetString("myclothes");
  } else {
    SetMyClothes("Office");
  }
  if (PlayerPrefs::HasKey("WeponBowOnMe")) {
    strWeponBowOnMe = PlayerPrefs::GetString("WeponBowOnMe");
  } else {
    // The default depends on whether chapter 4 is finished. It is stored at once, so finishing
    // that chapter later does not change it here.
    SetWeponBowOnMe(PlayerPrefs::HasKey("Finished_4") ? "On" : "Off");
  }
}

void GlobalVariables::SaveCurrentProgress() {
  if (!storyBook) {
    Log::Error("SaveCurrentProgress: no story book");
    return;
  }
  PlayerPrefs::SetInt("currentChapter", storyBook->GetCurrentNumOfChapter());
  PlayerPrefs::SetInt("currentScene", storyBook->currentScene);
  PlayerPrefs::SetInt("currentStoryItem", storyBook->currentStoryItem);
  PlayerPrefs::SetInt("currentAnswer", storyBook->currentAnswerIndex);
  PlayerPrefs::SetInt("currentLine", storyBook->currentLine);
  // The name is stored beside the indexes so that RestoreCursor can find the scene after it has
  // moved. Past the last chapter the name is empty.
  PlayerPrefs::SetString(kSceneNameKey, SceneNameAt(*storyBook));
  PlayerPrefs::Save();
}

void GlobalVariables::ResetStory() {
  // The cursor in memory and the stored one are reset together. Without a book only the store is
  // written, with an empty scene name.
  if (storyBook) storyBook->cursor() = StoryCursor{};
  PlayerPrefs::SetInt("currentChapter", 0);
  PlayerPrefs::SetInt("currentScene", 0);
  PlayerPrefs::SetInt("currentStoryItem", 0);
  PlayerPrefs::SetInt("currentAnswer", -1);
  PlayerPrefs::SetInt("currentLine", 0);
  PlayerPrefs::SetString(kSceneNameKey, storyBook ? SceneNameAt(*storyBook) : "");
  PlayerPrefs::Save();
}

void GlobalVariables::SetChapterStory(int32_t index) {
  // Choosing the chapter the player is already in changes nothing, so the place in it is kept.
  if (!storyBook || index == storyBook->currentChapter) return;
  // The reset stores chapter 0, so the new index must be set after it and saved again. It also
  // clears scene, item, answer and line, which belonged to the old chapter. The index is not
  // checked against the book here.
  ResetStory();
  storyBook->currentChapter = index;
  SaveCurrentProgress();
}

void GlobalVariables::SetChapterStatus(int32_t index, GlobalEnum::ChapterStatus status) {
  // This writes the store alone; the state held by the chapter in the book is not changed.
  PlayerPrefs::SetInt("ChapterStatus_" + std::to_string(index), static_cast<int>(status));
  PlayerPrefs::Save();
}

int32_t GlobalVariables::GetChapterStatus(int32_t index) {
  std::string key = "ChapterStatus_" + std::to_string(index);
  // The enumeration starts at 0, so -1 cannot be mistaken for a stored status.
  return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key) : -1;
}

void GlobalVariables::SetFinished(const std::string& chapNumber) {
  // RunUnlockPass builds the same key from a plain integer, so the number must be written without
  // padding: it finds "4" but not "04".
  PlayerPrefs::SetString("Finished_" + chapNumber, "End");
  PlayerPrefs::Save();
}

void GlobalVariables::SetNextScene(const std::string& toScene) {
  StoryScene* scene = storyBook ? storyBook->GetCurrentScene() : nullptr;
  if (scene == nullptr) {
    Log::Error("SetNextScene: no current scene for " + toScene);
    return;
  }
  // The target is stored without its "scene_" prefix, which GetNextScene adds when it reads the
  // value. The value "Check" is special there and defers the decision to the scene_47 branch.
  PlayerPrefs::SetString("NextScene_" + scene->nameScene, toScene);
  PlayerPrefs::Save();
}

int32_t GlobalVariables::GetNextScene() {
  if (!storyBook) return 0;
  StoryScene* scene = storyBook->GetCurrentScene();
  const int32_t cur = storyBook->currentScene;
  const int32_t following = NextIndex(cur);
  if (scene == nullptr) return following;
  const std::string key = "NextScene_" + scene->nameScene;
  if (!PlayerPrefs::HasKey(key)) return following;
  const std::string value = PlayerPrefs::GetString(key);

  if (value != "Check") {
    // A stored "50" looks for "scene_50" among the scenes of the current chapter.
    const std::string target = "scene_" + value;
    const auto& scenes = storyBook->GetCurrentChapter()->listStoryScene;
    for (size_t i = 0; i < scenes.size(); ++i) {
      if (scenes[i].nameScene == target) return static_cast<int32_t>(i);
    }
    // A target that is not in this chapter gives one past its last scene: 9 in a chapter of 9
    // scenes.
    return static_cast<int32_t>(scenes.size());
  }

  // "Check": the branch follows the answer given in scene_47.
  if (!PlayerPrefs::HasKey(kBranchOfScene47)) return following;
  // Any stored value other than "48-0" counts as the second way.
  const bool firstWay = PlayerPrefs::GetString(kBranchOfScene47) == "48-0";
  const std::string& s = scene->nameScene;
  // These results are fixed scene indexes within the current chapter, not scene names. Adding,
  // removing or moving scenes in those chapters means changing the numbers here as well.
  if (s == "scene_49" || s == "scene_56" || s == "scene_62" || s == "scene_74") return firstWay ? 5 : 6;
  // For scene_65 a stored "48-0" gives index 3 and another value gives 4.
  if (s == "scene_65") return firstWay ? 3 : 4;
  if (s == "scene_78") return firstWay ? 1 : 2;
  return following;
}

int32_t GlobalVariables::GetStartScene() {
  if (!storyBook) return 0;
  const int32_t c = storyBook->currentChapter;
  if (c < 0 || c >= static_cast<int32_t>(storyBook->listChapter.size())) return 0;
  // The chapter is recognised by its name, which need not match its index in the book.
  const std::string& name = storyBook->listChapter[static_cast<size_t>(c)]->name;
  if ((name == "11" || name == "12") && PlayerPrefs::HasKey(kBranchOfScene47) &&
      PlayerPrefs::GetString(kBranchOfScene47) == "48-1") {
    // The second way skips the chapter's first scene. Here "48-1" must match exactly; other values
    // start at 0.
    return 1;
  }
  return 0;
}

int32_t GlobalVariables::GetLastUnlockSceneIndex() {
  if (!storyBook) return 0;
  int32_t last = 0;
  const auto& chapters = storyBook->listChapter;
  for (size_t i = 0; i < chapters.size(); ++i) {
    Status state = chapters[i]->state;
    // Unlock, Unlock, FreeToUnlock, Lock gives 2: a chapter that is free to unlock counts but ends
    // the walk. A Promotion chapter counts and does not stop it. When the first chapter is locked
    // the result is still 0.
    if (state == Status::Lock || state == Status::End) break;
    last = static_cast<int32_t>(i);
    if (state == Status::FreeToUnlock) break;
  }
  return last;
}

std::string GlobalVariables::ContentFaultMessage() {
  if (contentFaults.empty()) return "";
  std::string text = contentFaults.front().ToString();
  // Three faults give the text of the first and " (and 2 more)".
  if (contentFaults.size() > 1) text += " (and " + std::to_string(contentFaults.size() - 1) + " more)";
  return text;
}

bool GlobalVariables::SetStoredText(const std::string& key, const std::string& value, std::string& field) {
  // An empty value is refused before the field or the store is touched, so both keep the old one.
  // The result lets SetMyName run its hook only after a real store.
  if (value.empty()) {
    Log::Error(kInvalidFormat);
    return false;
  }
  field = value;
  PlayerPrefs::SetString(key, value);
  PlayerPrefs::Save();
  return true;
}

void GlobalVariables::SetMyName(const std::string& name) {
  if (SetStoredText("myname", name, strMyName)) RunHook(onMyNameChanged);
}
void GlobalVariables::SetMyAvatartName(const std::string& name) { SetStoredText("myAvatarName", name, strMyAvatarName); }
void GlobalVariables::SetMyClothes(const std::string& clothes) { SetStoredText("myclothes", clothes, strMyChlothes); }
void GlobalVariables::SetWeponBowOnMe(const std::string& active) {
  SetStoredText("WeponBowOnMe", active, strWeponBowOnMe);
}

namespace {
// Unlike SetStoredText this keeps no field and accepts an empty id; the getters read the id back
// from the store.
void StoreId(const std::string& key, const std::string& id) {
  PlayerPrefs::SetString(key, id);
  PlayerPrefs::Save();
}
}  // namespace

void GlobalVariables::SetAvatartHairType(const std::string& id) { StoreId("AvatartHairType", id); }
void GlobalVariables::SetAvatarSkinColor(const std::string& id) { StoreId("AvatarSkinColor", id); }
void GlobalVariables::SetAvatartEyeColor(const std::string& id) { StoreId("AvatartEyeColor", id); }
void GlobalVariables::SetAvatartClothesType(const std::string& id) { StoreId("AvatartClothesType", id); }
void GlobalVariables::SetAvatartHairAccessories(const std::string& id) { StoreId("AvatartHairAccessories", id); }
void GlobalVariables::SetAvatarSkinTone(const std::string& id) { StoreId("AvatarSkinTone", id); }

std::string GlobalVariables::GetAvatarParameter(const std::string& key) {
  if (PlayerPrefs::HasKey(key)) return PlayerPrefs::GetString(key);
  // The first read stores "0", so even a getter can write to the store. Later reads find the key.
  PlayerPrefs::SetString(key, "0");
  PlayerPrefs::Save();
  return "0";
}

std::string GlobalVariables::GetAvatartHairTypeKey() { return GetAvatarParameter("AvatartHairType"); }
std::string GlobalVariables::GetAvatarSkinColorKey() { return GetAvatarParameter("AvatarSkinColor"); }
std::string GlobalVariables::GetAvatartEyeColorKey() { return GetAvatarParameter("AvatartEyeColor"); }
std::string GlobalVariables::GetAvatartClothesTypeKey() { return GetAvatarParameter("AvatartClothesType"); }
std::string GlobalVariables::GetAvatartHairAccessoriesKey() { return GetAvatarParameter("AvatartHairAccessories"); }
std::string GlobalVariables::GetAvatarSkinToneKey() { return GetAvatarParameter("AvatarSkinTone"); }

const HairType* GlobalVariables::GetAvatartHairType() {
  // Without a book the id is not asked for, so the default "0" is not stored either. The other
  // lookups below work the same way.
  return storyBook ? storyBook->GetHairType(GetAvatartHairTypeKey()) : nullptr;
}
const MyColor* GlobalVariables::GetAvatarSkinColor() {
  return storyBook ? storyBook->GetSkinColor(GetAvatarSkinColorKey()) : nullptr;
}
const MyColor* GlobalVariables::GetAvatartEyeColor() {
  return storyBook ? storyBook->GetEyeColor(GetAvatartEyeColorKey()) : nullptr;
}
const ClothesType* GlobalVariables::GetAvatartClothesType() {
  return storyBook ? storyBook->GetClothesType(GetAvatartClothesTypeKey()) : nullptr;
}
const HairAccessories* GlobalVariables::GetAvatartHairAccessories() {
  return storyBook ? storyBook->GetHairAccessories(GetAvatartHairAccessoriesKey()) : nullptr;
}
const MyColor* GlobalVariables::GetAvatarSkinTone() {
  return storyBook ? storyBook->GetSkinTone(GetAvatarSkinToneKey()) : nullptr;
}

bool GlobalVariables::ShowStartLanguage() {
  // The first call sets the mark, so a second call returns false even in the same run.
  if (PlayerPrefs::HasKey("isAppStarted")) return false;
  PlayerPrefs::SetInt("isAppStarted", 1);
  PlayerPrefs::Save();
  return true;
}

void GlobalVariables::SetTackaForArabian(std::string& text) {
  // front() needs a character. The loop keeps the length the same, so this one test is enough.
  if (text.empty()) return;
  // Moves up to three leading marks to the end, and a "!" arrives there as ".". "...abc" becomes
  // "abc...", "!abc" becomes "abc.", and a fourth leading dot stays in front.
  for (int i = 0; i < 3; ++i) {
    if (text.front() != '.' && text.front() != '!') break;
    text.erase(0, 1);
    text += ".";
  }
}

std::optional<std::string> GlobalVariables::GetSpriteEmotion(const std::string& nameEmo, const ActorData& actor) {
  if (nameEmo != "null") {
    std::string sheet = projectName + "/Texture/" + actor.texture;
    // The phone variant of an actor shares the pictures of the plain one: "Guard_Phone" with "Joy"
    // looks for "Guard_Joy".
    if (auto sprite = GeneralGlobalVariables::FindSpriteInSheet(sheet, WithoutPhone(actor.name) + "_" + nameEmo)) {
      return sprite;
    }
  }
  // The two narrators may lack a picture without an error. For others the full name is logged,
  // "_Phone" included.
  if (actor.name != "Narator" && actor.name != "Narator_Clock") {
    Log::Error("ERROR: Ne postoji Emo sa imenom: " + actor.name + "_" + nameEmo + " u tex " + actor.texture);
  }
  return std::nullopt;
}

void GlobalVariables::ShowFinishPrevious() {
  if (!RunHook(showFinishPrevious)) Log::Info("PopUpManager.ShowFinishPrevious: no pop-up installed yet");
}

}  // namespace TemplateStory
