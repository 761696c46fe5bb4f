#pragma once
// One answer button of a choice item.
#include <cstdint>
#include <string>
#include <vector>

#include "story/action_story.h"

namespace TemplateStory {

struct Answer {
  std::string textAnswer;
  int32_t idResponse = 0;  // position in the owning Choices' listResponses
  std::vector<ActionStory> actions;
};

}  // namespace TemplateStory
