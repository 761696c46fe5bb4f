#pragma once
// The story enumerations and the conversion from the names written in the
// story files. Values are plain ints underneath because an unknown name turns
// into "one past the last value" and callers keep that value.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace TemplateStory {

class GlobalEnum {
 public:
  enum class StoryItemType : int32_t {
    Narator = 0, StoryLine = 1, Choices = 2, Response = 3, ChoicesQuest = 4, TheEnd = 5, ChoicesHairClothes = 6
  };
  enum class ActorEmotion : int32_t { Neutral = 0, Joy = 1, Anger = 2, Surprise = 3, Sad = 4, Contempt = 5 };
  enum class ActorType : int32_t { Narator = 0, Me = 1, Other = 2 };
  enum class ChapterStatus : int32_t { Unlock = 0, FreeToUnlock = 1, Lock = 2, End = 3, Promotion = 4 };
  enum class HairType : int32_t { Straight = 0, Wavy = 1, Elegant = 2, Bun = 3, Ponytail = 4 };

  // Position of name among E's value names (exact, case-sensitive). When absent
  // logs "GetEnumType :" + name + "_" and returns the number of names.
  template <class E>
  static int32_t GetEnumType(std::string_view name) {
    return Find(name, Names<E>());
  }

  // The name of a value, or "?<number>" for a value outside the enumeration.
  template <class E>
  static std::string Name(E value) {
    return NameAt(static_cast<int32_t>(value), Names<E>());
  }

  // True when the value is one of E's named values.
  template <class E>
  static bool IsValid(E value) {
    auto v = static_cast<int32_t>(value);
    return v >= 0 && v < static_cast<int32_t>(Names<E>().size());
  }

  template <class E>
  static std::span<const std::string_view> Names();

 private:
  static int32_t Find(std::string_view name, std::span<const std::string_view> names);
  static std::string NameAt(int32_t value, std::span<const std::string_view> names);
};

template <> std::span<const std::string_view> GlobalEnum::Names<GlobalEnum::StoryItemType>();
template <> std::span<const std::string_view> GlobalEnum::Names<GlobalEnum::ActorEmotion>();
template <> std::span<const std::string_view> GlobalEnum::Names<GlobalEnum::ActorType>();
template <> std::span<const std::string_view> GlobalEnum::Names<GlobalEnum::ChapterStatus>();
template <> std::span<const std::string_view> GlobalEnum::Names<GlobalEnum::HairType>();

using StoryItemType = GlobalEnum::StoryItemType;
using ActorEmotion = GlobalEnum::ActorEmotion;
using ChapterStatus = GlobalEnum::ChapterStatus;

}  // namespace TemplateStory
