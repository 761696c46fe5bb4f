/*
 * Reads and moves the cursor through chapters, scenes, items and lines, and keeps chapter status
 * in memory and in the store. Each reader builds on the one above it, from line to item to scene
 * to chapter, and a nullptr from any level passes down. Reading can change the cursor: scene 0
 * turns into the start scene, and a plain line clears the answer index. A scene's items must be
 * loaded with ReadCurrentScene before items or lines can be read from it.
 */
#include "story/story_book.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/io/prefs.h"
#include "story/choices.h"
#include "story/global_variables.h"
#include "story/parser.h"
#include "story/story_line.h"

namespace TemplateStory {

using platform::Log;

namespace {
template <class T>
const T* Find(const std::unordered_map<std::string, T>& table, const std::string& key) {
  // The pointer stays valid while the entry exists, since unordered_map does not move its elements
  // when it grows.
  auto it = table.find(key);
  return it == table.end() ? nullptr : &it->second;
}
template <class T>
bool Add(std::unordered_map<std::string, T>& table, const std::string& key, T value) {
  // emplace leaves an existing entry alone, so the first record with an id wins and a duplicate
  // gives false.
  return table.emplace(key, std::move(value)).second;
}
}  // namespace

StoryChapter* StoryBook::GetCurrentChapter() {
  if (currentChapter < 0 || currentChapter >= static_cast<int32_t>(listChapter.size())) {
    Log::Error("currentChapter < listChapter.Count");
    return nullptr;
  }
  return listChapter[static_cast<size_t>(currentChapter)].get();
}

StoryScene* StoryBook::GetCurrentScene() {
  StoryChapter* chapter = GetCurrentChapter();
  if (chapter == nullptr) return nullptr;
  // Must run before the range test, so that the index tested and used is the start scene's.
  CheckStartScene();
  if (currentScene < 0 || currentScene >= static_cast<int32_t>(chapter->listStoryScene.size())) {
    Log::Info("currentScene >= listStoryScene.Count");
    return nullptr;
  }
  return &chapter->listStoryScene[static_cast<size_t>(currentScene)];
}

// Scene 0 acts as "take the start scene"; GetNextChapter sets it for that. The replacement is made
// on the first read of the scene, not when the chapter changes.
void StoryBook::CheckStartScene() {
  if (currentScene == 0) currentScene = GlobalVariables::GetStartScene();
}

StoryItem* StoryBook::GetCurrentStoryItem() {
  StoryScene* scene = GetCurrentScene();
  if (scene == nullptr) return nullptr;
  // A scene whose items are not loaded has an empty list and so ends here too.
  if (currentStoryItem < 0 || currentStoryItem >= static_cast<int32_t>(scene->listStoryItems.size())) {
    Log::Info("currentStoryItem >= tempScene.listStoryItems.Count");
    return nullptr;
  }
  return scene->listStoryItems[static_cast<size_t>(currentStoryItem)].get();
}

GlobalEnum::StoryItemType StoryBook::GetCurrentType() {
  StoryItem* item = GetCurrentStoryItem();
  if (item == nullptr) return GlobalEnum::StoryItemType::TheEnd;
  if (auto* choices = dynamic_cast<Choices*>(item); choices && IsChoiceType(item->type)) {
    // The item keeps its own type; Response is answered only while a selected answer is set on it.
    if (choices->GetAnswerSelected() != nullptr) return GlobalEnum::StoryItemType::Response;
  }
  return item->type;
}

const Line* StoryBook::GetCurrentLine() {
  StoryItem* item = GetCurrentStoryItem();
  if (item == nullptr) return nullptr;
  // Past the last line this gives nullptr without logging. With 2 lines, currentLine 0 and 1 give
  // a line and 2 gives nullptr.
  auto lineAt = [this](const std::vector<Line>& lines) -> const Line* {
    if (currentLine < 0 || currentLine >= static_cast<int32_t>(lines.size())) return nullptr;
    return &lines[static_cast<size_t>(currentLine)];
  };
  if (IsChoiceType(item->type)) {
    auto* choices = dynamic_cast<Choices*>(item);
    if (choices == nullptr) return nullptr;
    // Before an answer is chosen, a choice has a single line, its question.
    if (choices->GetAnswerSelected() == nullptr) return currentLine == 0 ? choices->GetQuestion() : nullptr;
    const Response* response = choices->GetResponse();
    return response ? lineAt(response->listLines) : nullptr;
  }
  auto* lines = dynamic_cast<StoryLine*>(item);
  if (lines == nullptr) return nullptr;
  // Drops an answer index left from an earlier choice, so reading a plain line writes to the
  // cursor.
  if (item->type != GlobalEnum::StoryItemType::Response) currentAnswerIndex = -1;
  return lineAt(lines->listLines);
}

const Line* StoryBook::GetCurrentQuestion() {
  auto* choices = dynamic_cast<Choices*>(GetCurrentStoryItem());
  if (choices == nullptr) {
    Log::Error("GetCurrentQuestion: current item is not a choice");
    return nullptr;
  }
  return choices->GetQuestion();
}

const std::vector<Answer>* StoryBook::GetListAnswer() {
  auto* choices = dynamic_cast<Choices*>(GetCurrentStoryItem());
  if (choices == nullptr) {
    Log::Error("GetListAnswer: current item is not a choice");
    return nullptr;
  }
  return &choices->listAnswers;
}

int32_t StoryBook::GetCurrentNumOfChapter() {
  // An index equal to the chapter count is kept, as GetNextChapter leaves it after the last
  // chapter. With 5 chapters, 5 stays and 6 is reset.
  if (currentChapter > static_cast<int32_t>(listChapter.size())) {
    // ResetStory resets the loaded book; this one may be another.
    cursor() = StoryCursor{};
    GlobalVariables::ResetStory();
  }
  return currentChapter;
}

const Line* StoryBook::GetNextLine() {
  currentLine = NextIndex(currentLine);
  return GetCurrentLine();
}

StoryItem* StoryBook::GetNextStoryItem() {
  // The line and answer index belong to the item being left, so both start afresh.
  currentStoryItem = NextIndex(currentStoryItem);
  currentLine = 0;
  currentAnswerIndex = -1;
  return GetCurrentStoryItem();
}

StoryScene* StoryBook::GetNextScene() {
  // The branch rule looks at the scene being left, so it runs first.
  int32_t next = GlobalVariables::GetNextScene();
  currentAnswerIndex = -1;
  currentStoryItem = 0;
  currentLine = 0;
  // The new scene's items are not loaded here; ReadCurrentScene does that.
  currentScene = next;
  return GetCurrentScene();
}

// Sets scene 0, which the next GetCurrentScene turns into the start scene.
StoryChapter* StoryBook::GetNextChapter() {
  currentScene = 0;
  currentStoryItem = 0;
  currentLine = 0;
  currentAnswerIndex = -1;
  currentChapter = NextIndex(currentChapter);
  return GetCurrentChapter();
}

std::vector<ActionStory> StoryBook::SetAnswer(int32_t index) {
  StoryItem* item = GetCurrentStoryItem();
  auto* choices = dynamic_cast<Choices*>(item);
  if (choices == nullptr) {
    Log::Error("SetAnswer: current item is not a choice");
    return {};
  }
  // Both refusals come before any change, so a bad index leaves cursor and item as they were.
  if (index < 0 || index >= static_cast<int32_t>(choices->listAnswers.size())) {
    Log::Error("SetAnswer: no answer " + std::to_string(index));
    return {};
  }
  // GetCurrentLine now reads the chosen response, which must begin at its first line.
  currentLine = 0;
  currentAnswerIndex = index;
  // The choice is kept in the item as well as in the cursor, because GetCurrentType and
  // GetCurrentLine ask the item and not currentAnswerIndex.
  choices->SetAnswer(index);
  // Returned as a copy, so the caller can run the actions even if one of them clears the items.
  return choices->selectedAnswer->actions;
}

void StoryBook::ReadCurrentScene() {
  StoryScene* scene = GetCurrentScene();
  if (scene == nullptr) {
    Log::Error("THE END OF STORY!!!!");
    return;
  }
  // A file with faults leaves the scene empty, and GetCurrentType then answers TheEnd.
  Parser::ReadXMLScene(*scene);
}

// Ends the life of every loaded item and line, so pointers to them must not be kept. ReadXMLScene
// skips a filled scene, so this is also what lets a scene be read again in another language.
void StoryBook::ClearAllStoryItems() {
  for (auto& chapter : listChapter) {
    for (auto& scene : chapter->listStoryScene) scene.listStoryItems.clear();
  }
}

int32_t StoryBook::StarsOfChapterBeforeCursor() {
  const int32_t chapter = GetCurrentNumOfChapter();
  // Cursor chapter 3 reads index 2; chapters 0 and 1 both read index 0.
  const int32_t index = chapter > 0 ? chapter - 1 : 0;
  if (index >= static_cast<int32_t>(listChapter.size())) return 0;
  // Summed wide: the entries come from the store and may be anything.
  int64_t stars = 0;
  for (const auto& scene : listChapter[static_cast<size_t>(index)]->listStoryScene) {
    std::string key = "FinishedHidden_" + scene.SceneId();
    // A scene without a stored entry adds nothing.
    if (platform::PlayerPrefs::HasKey(key)) stars += platform::PlayerPrefs::GetInt(key);
  }
  // Clamped before narrowing: two entries of 2147483647 sum to 4294967294 and give 2147483647.
  return static_cast<int32_t>(std::clamp<int64_t>(stars, INT32_MIN, INT32_MAX));
}

void StoryBook::SetChapterStatus(int32_t index, GlobalEnum::ChapterStatus status) {
  // The test depends on the cursor's chapter, not on index: 19 stars refuse a change to any
  // chapter, 20 allow it.
  if (StarsOfChapterBeforeCursor() < kStarsToUnlock) {
    // The in-memory state stays; only the store learns that it is locked,
    // unless the player already has the chapter open: that is never taken back.
    if (GlobalVariables::GetChapterStatus(index) != static_cast<int32_t>(GlobalEnum::ChapterStatus::Unlock))
      GlobalVariables::SetChapterStatus(index, GlobalEnum::ChapterStatus::Lock);
    GlobalVariables::ShowFinishPrevious();
    return;
  }
  if (index >= 0 && index < static_cast<int32_t>(listChapter.size())) {
    // Memory and store are written together so that they agree.
    listChapter[static_cast<size_t>(index)]->state = status;
    GlobalVariables::SetChapterStatus(index, status);
  }
}

void StoryBook::SetChaoterUnlock(const StoryChapter& chapter) {
  // Compares addresses, not contents. A chapter held from before the book was rebuilt is not
  // found, and the call does nothing.
  auto it = std::find_if(listChapter.begin(), listChapter.end(),
                         [&](const auto& c) { return c.get() == &chapter; });
  if (it == listChapter.end()) return;
  auto index = static_cast<int32_t>(it - listChapter.begin());
  // The first chapter is left out here, while SetChaoterUnlockAtIndex passes index 0 on as well.
  if (index > 0) SetChapterStatus(index, GlobalEnum::ChapterStatus::Unlock);
}

void StoryBook::SetChaoterUnlockAtIndex(int32_t index) { SetChapterStatus(index, GlobalEnum::ChapterStatus::Unlock); }

// Moves a chapter only from Lock to FreeToUnlock; one that is already past Lock is not set back.
// The star count is not asked here.
void StoryBook::SetChapterFreeToUnlock(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(listChapter.size())) return;
  StoryChapter& chapter = *listChapter[static_cast<size_t>(index)];
  if (chapter.state != GlobalEnum::ChapterStatus::Lock) return;
  chapter.state = GlobalEnum::ChapterStatus::FreeToUnlock;
  GlobalVariables::SetChapterStatus(index, chapter.state);
}

const ActorData* StoryBook::GetActorData(const std::string& name) const { return Find(dicActorsData, name); }
const MyColor* StoryBook::GetSkinColor(const std::string& id) const { return Find(dicColorSkin, id); }
const MyColor* StoryBook::GetEyeColor(const std::string& id) const { return Find(dicColorEye, id); }
const HairType* StoryBook::GetHairType(const std::string& id) const { return Find(dicHairType, id); }
const ClothesType* StoryBook::GetClothesType(const std::string& id) const { return Find(dicClothesType, id); }
const HairAccessories* StoryBook::GetHairAccessories(const std::string& id) const {
  return Find(dicHairAccessories, id);
}

const MyColor* StoryBook::GetSkinTone(const std::string& id) const { return Find(dicSkinTone, id); }

// In these fillers the key comes from the record itself while Add takes its own copy as the value,
// so the move inside Add cannot empty the key.
bool StoryBook::AddSkinColor(MyColor color) { return Add(dicColorSkin, color.idCol, color); }
bool StoryBook::AddEyeColor(MyColor color) { return Add(dicColorEye, color.idCol, color); }
bool StoryBook::AddHairType(HairType hair) { return Add(dicHairType, hair.idHairType, hair); }
bool StoryBook::AddClothesType(ClothesType clothes) { return Add(dicClothesType, clothes.idClothes, clothes); }
bool StoryBook::AddHairAccessories(HairAccessories accessories) {
  return Add(dicHairAccessories, accessories.idAccessories, accessories);
}
// Keyed by idCol like the other colours but kept in its own table, so one id may stand in several
// tables.
bool StoryBook::AddSkinTone(MyColor tone) { return Add(dicSkinTone, tone.idCol, tone); }

}  // namespace TemplateStory
