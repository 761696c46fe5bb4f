#pragma once
// One spoken or narrated line of a story item.
#include <string>
#include <vector>

#include "story/action_story.h"
#include "story/global_enum.h"

namespace TemplateStory {

struct Line {
  std::string textLine;
  std::string actor = "me";
  GlobalEnum::ActorEmotion emotion = GlobalEnum::ActorEmotion::Neutral;
  std::vector<ActionStory> actions;
};

}  // namespace TemplateStory
