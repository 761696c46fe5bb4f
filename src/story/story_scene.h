#pragma once
// One story scene of a chapter. Its items are read only when it is played.
#include <memory>
#include <string>
#include <vector>

#include "story/story_item.h"

namespace TemplateStory {

struct StoryScene {
  // The scene id: nameScene without its leading "scene_" (the key of the
  // progress entries).
  std::string SceneId() const { return nameScene.size() > 6 ? nameScene.substr(6) : std::string(); }

  std::string nameChapter = "0";
  std::string nameScene = "scene";
  std::vector<std::unique_ptr<StoryItem>> listStoryItems;
  bool isLast = false;
  bool isFirst = false;
  std::string thumbName;
};

}  // namespace TemplateStory
