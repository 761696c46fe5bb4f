/*
 * Checks the conversion of names to enum numbers: an exact name gives its value silently, while an
 * unknown one is logged as an error and gives the number after the enum's last value.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "story/global_enum.h"

namespace TemplateStory {
namespace {

using platform::LogCapture;
using platform::LogLevel;

TEST(GlobalEnumTest, NamesConvertToTheirValuesExactly) {
  LogCapture log;
  EXPECT_EQ(GlobalEnum::GetEnumType<GlobalEnum::StoryItemType>("ChoicesHairClothes"), 6);
  EXPECT_EQ(GlobalEnum::GetEnumType<GlobalEnum::ChapterStatus>("Promotion"), 4);
  EXPECT_EQ(GlobalEnum::GetEnumType<GlobalEnum::HairType>("Straight"), 0);
  EXPECT_EQ(GlobalEnum::GetEnumType<GlobalEnum::HairType>("Curly"), 6);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(GlobalEnumTest, UnknownNameLogsAndReturnsOnePastTheLast) {
  struct Case {
    int32_t got;
    int32_t expected;
  };
  LogCapture log;
  // The initialisers already make the conversions, so the log capture has to exist before this
  // table. Curly, the last HairType, is 6, so an unknown hair name gives 7; letter case counts, as
  // "joy" shows.
  Case cases[] = {
      {GlobalEnum::GetEnumType<GlobalEnum::ActorEmotion>("joy"), 6},
      {GlobalEnum::GetEnumType<GlobalEnum::StoryItemType>("Question"), 7},
      {GlobalEnum::GetEnumType<GlobalEnum::ChapterStatus>("unlock"), 5},
      {GlobalEnum::GetEnumType<GlobalEnum::HairType>(""), 7},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
  EXPECT_TRUE(log.Has(LogLevel::Error, "GetEnumType :joy_"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "GetEnumType :Question_"));
}

}  // namespace
}  // namespace TemplateStory
