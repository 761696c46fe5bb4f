/*
 * Checks the conversions between enum values and their registered names, and the field parser that
 * accepts either a name or a number. One three-value enum serves both tests: the first calls the
 * name functions directly, the second feeds text through FieldCodec and also checks the error
 * message.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/field_codec.h"

using namespace platform;

namespace {

enum class Weather { Sunny, Rainy, Stormy };
// Names pair with values by position, so this list must keep the enum's order: Rainy is 1 and
// takes the second name.
STORYHUNT_ENUM_NAMES(Weather, "Sunny", "Rainy", "Stormy");

TEST(EnumNamesTest, NamesConvertBothWays) {
  EXPECT_EQ(EnumFromName<Weather>("Rainy"), Weather::Rainy);
  EXPECT_EQ(EnumFromName<Weather>("rainy"), std::nullopt) << "names are exact";
  // The result is an index into the name list, not an enum value, with -1 for no match. "Storm"
  // fails because the whole name must match.
  EXPECT_EQ(enum_names::FindIgnoringCase(EnumNames<Weather>(), "STORMY"), 2);
  EXPECT_EQ(enum_names::FindIgnoringCase(EnumNames<Weather>(), "Storm"), -1);
  EXPECT_EQ(EnumName(Weather::Stormy), "Stormy");
  EXPECT_EQ(EnumName(static_cast<Weather>(7)), "?7");
  EXPECT_EQ(EnumName(static_cast<Weather>(-1)), "?-1");
  EXPECT_TRUE(IsNamedValue(Weather::Sunny));
  EXPECT_FALSE(IsNamedValue(static_cast<Weather>(3)));
  EXPECT_EQ(enum_names::List(EnumNames<Weather>()), "Sunny, Rainy or Stormy");
}

TEST(EnumNamesTest, ScreenFieldsTakeANameOrItsNumber) {
  struct Case {
    const char* text;
    bool ok;
    Weather value;
  };
  const Case cases[] = {
      {"Stormy", true, Weather::Stormy}, {"1", true, Weather::Rainy},   {" 2 ", true, Weather::Stormy},
      {"3", false, {}},                  {"-1", false, {}},              {"1.5", false, {}},
      {"1e300", false, {}},              {"stormy", false, {}},          {"", false, {}},
  };
  for (const Case& c : cases) {
    FieldInput in;
    in.text = c.text;
    // No accepted case expects Sunny, so a Parse that returned true without writing its result
    // would fail the check below.
    Weather out = Weather::Sunny;
    std::string error;
    EXPECT_EQ(FieldCodec<Weather>::Parse(in, out, error), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(out, c.value) << c.text;
    } else {
      EXPECT_EQ(out, Weather::Sunny) << c.text << " leaves the field alone";
      EXPECT_EQ(error, "'" + std::string(c.text) + "' is not one of Sunny, Rainy, Stormy");
    }
  }
}

}  // namespace
