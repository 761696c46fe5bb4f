#include "story/global_enum.h"

#include "platform/core/log.h"

namespace TemplateStory {

namespace {
constexpr std::array<std::string_view, 7> kStoryItemType = {
    "Narator", "StoryLine", "Choices", "Response", "ChoicesQuest", "TheEnd", "ChoicesHairClothes"};
constexpr std::array<std::string_view, 6> kActorEmotion = {"Neutral", "Joy", "Anger", "Surprise", "Sad", "Contempt"};
constexpr std::array<std::string_view, 3> kActorType = {"Narator", "Me", "Other"};
constexpr std::array<std::string_view, 5> kChapterStatus = {"Unlock", "FreeToUnlock", "Lock", "End", "Promotion"};
constexpr std::array<std::string_view, 5> kHairType = {"Straight", "Wavy", "Elegant", "Bun", "Ponytail"};
}  // namespace

template <> std::span<const std::string_view> GlobalEnum::Names<GlobalEnum::StoryItemType>() { return kStoryItemType; }
template <> std::span<const std::string_view> GlobalEnum::Names<GlobalEnum::ActorEmotion>() { return kActorEmotion; }
template <> std::span<const std::string_view> GlobalEnum::Names<GlobalEnum::ActorType>() { return kActorType; }
template <> std::span<const std::string_view> GlobalEnum::Names<GlobalEnum::ChapterStatus>() { return kChapterStatus; }
template <> std::span<const std::string_view> GlobalEnum::Names<GlobalEnum::HairType>() { return kHairType; }

int32_t GlobalEnum::Find(std::string_view name, std::span<const std::string_view> names) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int32_t>(i);
  }
  platform::Log::Error("GetEnumType :" + std::string(name) + "_");
  return static_cast<int32_t>(names.size());
}

std::string GlobalEnum::NameAt(int32_t value, std::span<const std::string_view> names) {
  if (value >= 0 && value < static_cast<int32_t>(names.size())) return std::string(names[static_cast<size_t>(value)]);
  return "?" + std::to_string(value);
}

}  // namespace TemplateStory
