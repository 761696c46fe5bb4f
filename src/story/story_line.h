#pragma once
// The items made of a plain list of lines: StoryLine, and its kinds Narator
// and Response (a response lives only inside a Choices record).
#include <cstdint>
#include <vector>

#include "story/line.h"
#include "story/story_item.h"

namespace TemplateStory {

struct StoryLine : StoryItem {
  StoryLine() : StoryItem(GlobalEnum::StoryItemType::StoryLine) {}
  std::vector<Line> listLines;

 protected:
  explicit StoryLine(GlobalEnum::StoryItemType t) : StoryItem(t) {}
};

struct Narator : StoryLine {
  Narator() : StoryLine(GlobalEnum::StoryItemType::Narator) {}
};

struct Response : StoryLine {
  Response() : StoryLine(GlobalEnum::StoryItemType::Response) {}
  int32_t index = 0;  // as written in the file; responses are addressed by position
};

}  // namespace TemplateStory
