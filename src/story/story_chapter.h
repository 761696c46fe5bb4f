#pragma once
// One chapter of the book: its titles, lock state and scenes.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "story/global_enum.h"
#include "story/story_scene.h"

namespace TemplateStory {

struct StoryChapter {
  // Stars earned in the chapter before the cursor's chapter (the chapter this
  // is called on is not used): the sum of "FinishedHidden_" + scene id over
  // that chapter's scenes.
  int32_t ReturnNumberOfStarsForUnlock() const;
  // At least 20 of those stars.
  bool IsUnlocked() const;

  std::vector<StoryScene> listStoryScene;
  std::unordered_map<std::string, std::string> dicNameLanguages;
  std::string name = "0";
  GlobalEnum::ChapterStatus state = GlobalEnum::ChapterStatus::Lock;
  std::string linkios;
  std::string linkgp;
};

}  // namespace TemplateStory
