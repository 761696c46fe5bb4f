#pragma once
// One hidden-object game the story can launch.
#include <cstdint>
#include <string>
#include <vector>

namespace TemplateStory {

struct HiddenScene {
  int32_t id = 0;
  std::string storySceneId;
  int32_t idOfChapter = 0;
  std::string nameOfScene;
  int32_t gameMode = 0;
  int32_t difficulty = 0;
  bool finishScene = false;
  int32_t idOfName = 0;
  std::vector<std::string> mustHaveObject;
  std::vector<std::string> objectToExclude;
};

}  // namespace TemplateStory
