#pragma once
// Base record of the items of a scene. Code reads `type` to know the kind and
// casts to the subtype when it needs its fields.
#include "story/global_enum.h"

namespace TemplateStory {

struct StoryItem {
  StoryItem() = default;
  explicit StoryItem(GlobalEnum::StoryItemType t) : type(t) {}
  StoryItem(const StoryItem&) = default;
  StoryItem(StoryItem&&) = default;
  StoryItem& operator=(const StoryItem&) = default;
  StoryItem& operator=(StoryItem&&) = default;
  virtual ~StoryItem() = default;  // items are owned through base pointers

  GlobalEnum::StoryItemType type = GlobalEnum::StoryItemType::TheEnd;
};

// Choices, ChoicesQuest and ChoicesHairClothes: the kinds held by a Choices record.
inline bool IsChoiceType(GlobalEnum::StoryItemType t) {
  using T = GlobalEnum::StoryItemType;
  return t == T::Choices || t == T::ChoicesQuest || t == T::ChoicesHairClothes;
}

}  // namespace TemplateStory
