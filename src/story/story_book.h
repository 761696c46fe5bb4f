#pragma once
// The loaded story: chapters, actors and avatar options read from the
// package, plus the cursor (inherited, so its fields read as the book's).
//
// Pointers returned by the readers and lookups point into the book and stay
// valid until the book is rebuilt (or, for items and lines, until the scene's
// items are cleared). nullptr means "none".
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "story/action_story.h"
#include "story/actor_data.h"
#include "story/answer.h"
#include "story/avatar_options.h"
#include "story/global_enum.h"
#include "story/line.h"
#include "story/story_chapter.h"
#include "story/story_cursor.h"
#include "story/story_item.h"
#include "story/story_scene.h"

namespace TemplateStory {

class StoryBook : public StoryCursor {
 public:
  // A chapter changes state only once the chapter before the cursor's chapter
  // has earned this many stars.
  static constexpr int32_t kStarsToUnlock = 20;

  StoryCursor& cursor() { return *this; }
  const StoryCursor& cursor() const { return *this; }

  // Reading under the cursor; an index out of range is logged and reads as nullptr.
  StoryChapter* GetCurrentChapter();
  // Runs CheckStartScene first.
  StoryScene* GetCurrentScene();
  // Scene 0 becomes GlobalVariables::GetStartScene().
  void CheckStartScene();
  StoryItem* GetCurrentStoryItem();
  // TheEnd without an item; Response while a choice has its answer; else the item's type.
  GlobalEnum::StoryItemType GetCurrentType();
  // The question (line 0 of an unanswered choice), the chosen response's line
  // or the item's line at currentLine; nullptr past them.
  const Line* GetCurrentLine();
  // nullptr (logged) when the current item is not a choice.
  const Line* GetCurrentQuestion();
  const std::vector<Answer>* GetListAnswer();
  // currentChapter; a cursor past the book is reset (and saved) first.
  int32_t GetCurrentNumOfChapter();
  int32_t GetCurrentNumOfScene() const { return currentScene; }
  int32_t GetCurrentNumOfStoryItem() const { return currentStoryItem; }
  int32_t GetCurrentNumOfLine() const { return currentLine; }
  int32_t GetCurrentAnswerIndex() const { return currentAnswerIndex; }

  // Moving the cursor (none of these saves it). Each returns what is now
  // under the cursor, nullptr past the end; an index at the int limit stays.
  const Line* GetNextLine();
  StoryItem* GetNextStoryItem();
  StoryScene* GetNextScene();
  StoryChapter* GetNextChapter();
  // Chooses answer `index` of the current choice item and returns its actions
  // for the caller to run; not a choice item or no such answer: logs, no change.
  std::vector<ActionStory> SetAnswer(int32_t index);
  void SetCurrentChapter(int32_t value) { currentChapter = value; }
  void SetCurrentScene(int32_t value) { currentScene = value; }
  void SetCurrentStoryItem(int32_t value) { currentStoryItem = value; }
  void SetCurrentLine(int32_t value) { currentLine = value; }
  void SetCurrentAnswerIndex(int32_t value) { currentAnswerIndex = value; }
  void ReadCurrentScene();
  void ClearAllStoryItems();

  // Chapter status (stored in the preference store as well).
  void SetChapterStatus(int32_t index, GlobalEnum::ChapterStatus status);
  void SetChaoterUnlock(const StoryChapter& chapter);
  void SetChaoterUnlockAtIndex(int32_t index);
  void SetChapterFreeToUnlock(int32_t index);
  // Stars earned in the chapter before the cursor's chapter (the first
  // chapter itself while the cursor is there); 0 past the book.
  int32_t StarsOfChapterBeforeCursor();

  // Lookups: nullptr when the key is absent.
  const ActorData* GetActorData(const std::string& name) const;
  const MyColor* GetSkinColor(const std::string& id) const;
  const MyColor* GetEyeColor(const std::string& id) const;
  const HairType* GetHairType(const std::string& id) const;
  const ClothesType* GetClothesType(const std::string& id) const;
  const HairAccessories* GetHairAccessories(const std::string& id) const;
  const MyColor* GetSkinTone(const std::string& id) const;
  // Fillers: false (nothing stored) when the id is already taken.
  bool AddSkinColor(MyColor color);
  bool AddEyeColor(MyColor color);
  bool AddHairType(HairType hair);
  bool AddClothesType(ClothesType clothes);
  bool AddHairAccessories(HairAccessories accessories);
  bool AddSkinTone(MyColor tone);

  // Chapters are shared so a chapter picked in the chapter list stays valid
  // after the main menu rebuilds the book.
  std::vector<std::shared_ptr<StoryChapter>> listChapter;
  std::unordered_map<std::string, ActorData> dicActorsData;
  std::unordered_map<std::string, MyColor> dicColorSkin;  // the hair colours
  std::unordered_map<std::string, MyColor> dicColorEye;
  std::unordered_map<std::string, HairType> dicHairType;
  std::unordered_map<std::string, ClothesType> dicClothesType;
  std::unordered_map<std::string, HairAccessories> dicHairAccessories;
  std::unordered_map<std::string, MyColor> dicSkinTone;  // the avatar's skin
  int32_t numberOfStoryChapter = 0;
};

}  // namespace TemplateStory
