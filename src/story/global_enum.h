#pragma once
// The story enumerations and the conversion from the names written in the
// story files. Values are plain ints underneath because an unknown name turns
// into "one past the last value" and callers keep that value.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/enum_names.h"

namespace TemplateStory {

class GlobalEnum {
 public:
  enum class StoryItemType : int32_t {
    Narator = 0, StoryLine = 1, Choices = 2, Response = 3, ChoicesQuest = 4, TheEnd = 5, ChoicesHairClothes = 6
  };
  enum class ActorEmotion : int32_t { Neutral = 0, Joy = 1, Anger = 2, Surprise = 3, Sad = 4, Contempt = 5 };
  enum class ActorType : int32_t { Narator = 0, Me = 1, Other = 2 };
  enum class ChapterStatus : int32_t { Unlock = 0, FreeToUnlock = 1, Lock = 2, End = 3, Promotion = 4 };
  enum class HairType : int32_t { Straight = 0, Wavy = 1, Elegant = 2, Bun = 3, Ponytail = 4, Short = 5, Curly = 6 };

  // Position of name among E's value names (exact, case-sensitive). When absent
  // logs "GetEnumType :" + name + "_" and returns the number of names.
  template <class E>
  static int32_t GetEnumType(std::string_view name) {
    return Find(name, platform::EnumNames<E>());
  }

  // The name of a value, or "?<number>" for a value outside the enumeration.
  template <class E>
  static std::string Name(E value) {
    return platform::EnumName(value);
  }

  // True when the value is one of E's named values.
  template <class E>
  static bool IsValid(E value) {
    return platform::IsNamedValue(value);
  }

 private:
  static int32_t Find(std::string_view name, platform::EnumNameTable names);
};

STORYHUNT_ENUM_NAMES(GlobalEnum::StoryItemType, "Narator", "StoryLine", "Choices", "Response", "ChoicesQuest", "TheEnd",
                     "ChoicesHairClothes");
STORYHUNT_ENUM_NAMES(GlobalEnum::ActorEmotion, "Neutral", "Joy", "Anger", "Surprise", "Sad", "Contempt");
STORYHUNT_ENUM_NAMES(GlobalEnum::ActorType, "Narator", "Me", "Other");
STORYHUNT_ENUM_NAMES(GlobalEnum::ChapterStatus, "Unlock", "FreeToUnlock", "Lock", "End", "Promotion");
STORYHUNT_ENUM_NAMES(GlobalEnum::HairType, "Straight", "Wavy", "Elegant", "Bun", "Ponytail", "Short", "Curly");

using StoryItemType = GlobalEnum::StoryItemType;
using ActorEmotion = GlobalEnum::ActorEmotion;
using ChapterStatus = GlobalEnum::ChapterStatus;

}  // namespace TemplateStory
