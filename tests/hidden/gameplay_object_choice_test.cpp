// Which objects a level asks for and in which order they are offered.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "hidden/gameplay_object_choice.h"
#include "platform/core/random.h"

namespace {

using Hidden::ChooseObjects;
using Hidden::ObjectCandidate;
using Hidden::ObjectChoiceRules;

// Ten objects a0..a9 at x = -9..9; the even ones have pictures, a0 and a2
// are silhouettes.
std::vector<ObjectCandidate> Objects() {
  // Object i stands at x = -9 + 2i, so a3 to a6 stand at -3, -1, 1 and 3. The view test below
  // relies on these positions.
  std::vector<ObjectCandidate> out;
  for (int i = 0; i < 10; ++i)
    out.push_back({"a" + std::to_string(i), i % 2 == 0, i == 0 || i == 2, -9.0f + 2.0f * static_cast<float>(i)});
  return out;
}

// Turns the chosen indices back into names. The indices refer to the list passed to ChooseObjects,
// so this works only for a choice made from Objects(), which builds the same list on each call.
std::vector<std::string> Names(const Hidden::ObjectChoice& choice) {
  const auto objects = Objects();
  std::vector<std::string> out;
  for (int i : choice.chosen) out.push_back(objects[static_cast<size_t>(i)].name);
  return out;
}

TEST(ObjectChoice, MustHaveObjectsAreOfferedLastAndExcludedOnesNever) {
  // The other objects are drawn at random, so the rule is tried with twenty fixed seeds, and a
  // failure can be repeated from its seed.
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    platform::Random::InitState(seed);
    ObjectChoiceRules rules;
    rules.count = 6;
    // No candidate is called "missing"; the name is passed over without costing a place, and six
    // objects are still chosen.
    rules.mustHave = {"a7", "a3", "missing"};
    rules.excluded = {"a1", "a5"};
    const auto names = Names(ChooseObjects(rules, Objects()));
    ASSERT_EQ(names.size(), 6u);
    // Reversed: the must-have names end the list, in reverse order.
    EXPECT_EQ(names[4], "a3");
    EXPECT_EQ(names[5], "a7");
    // A set drops duplicates, so a size of 6 proves the six names differ.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 6u) << "no object twice";
    for (const auto& n : names) EXPECT_TRUE(n != "a1" && n != "a5") << n;
  }
}

TEST(ObjectChoice, HiddenScenesTwelveAndFifteenKeepTheMustHaveObjectsInFront) {
  ObjectChoiceRules rules;
  rules.count = 4;
  rules.mustHave = {"a7", "a3"};
  // Without the reversal the must-have names lead in their given order and the drawn ones follow.
  rules.keepOrder = true;
  const auto names = Names(ChooseObjects(rules, Objects()));
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0], "a7");
  EXPECT_EQ(names[1], "a3");
}

TEST(ObjectChoice, EachModeDrawsFromItsOwnCandidates) {
  struct Case {
    int mode;
    int count;
    std::set<std::string> allowed;
  };
  const Case cases[] = {
      {2, 5, {"a0", "a2", "a4", "a6", "a8"}},  // pictures
      {3, 2, {"a0", "a2"}},                    // silhouettes with pictures
      {7, 3, {"a3", "a4", "a5", "a6"}},        // within 3 of x = 0
  };
  // Modes 2 and 3 ask for as many objects as they allow. Mode 7 takes three of four, where a3 and
  // a6 lie exactly on the edge of the view, 3 from its centre.
  for (const Case& c : cases) {
    for (uint64_t seed = 1; seed <= 10; ++seed) {
      platform::Random::InitState(seed);
      ObjectChoiceRules rules;
      rules.gameMode = c.mode;
      rules.count = c.count;
      rules.viewX = 0;
      rules.viewHalfWidth = 3.0f;
      const auto choice = ChooseObjects(rules, Objects());
      ASSERT_TRUE(choice.fault.empty()) << "mode " << c.mode << ": " << choice.fault;
      const auto names = Names(choice);
      EXPECT_EQ(names.size(), static_cast<size_t>(c.count));
      for (const auto& n : names) EXPECT_TRUE(c.allowed.count(n)) << "mode " << c.mode << " chose " << n;
    }
  }
}

TEST(ObjectChoice, TooFewCandidatesIsAFaultInsteadOfAnEndlessDraw) {
  ObjectChoiceRules rules;
  rules.gameMode = 3;
  // Only a0 and a2 are silhouettes with pictures, so a request for three cannot be met, and
  // nothing is chosen rather than a shorter list.
  rules.count = 3;
  const auto choice = ChooseObjects(rules, Objects());
  EXPECT_TRUE(choice.chosen.empty());
  EXPECT_EQ(choice.fault, "the level needs 3 objects and has 2 it can offer in mode 3");
  rules.gameMode = 0;
  // Ten objects less two excluded leave eight, one short of nine.
  rules.count = 9;
  rules.excluded = {"a0", "a1"};
  EXPECT_FALSE(ChooseObjects(rules, Objects()).fault.empty());
}

TEST(ObjectChoice, TimeAttackOffersEveryObjectShownInTheLevelsOrder) {
  ObjectChoiceRules rules;
  rules.gameMode = 1;
  // Neither the count nor the must-have list shapes this mode: nine names come back although two
  // are asked for, and only the excluded a4 is left out.
  rules.count = 2;
  rules.mustHave = {"a9"};
  rules.excluded = {"a4"};
  EXPECT_EQ(Names(ChooseObjects(rules, Objects())),
            (std::vector<std::string>{"a0", "a1", "a2", "a3", "a5", "a6", "a7", "a8", "a9"}));
}

TEST(ObjectChoice, TheBarStartsWithAtMostTheObjectsToFindAndKeepsMustHavesForLater) {
  // With 0 first, the smaller of the other two numbers wins; with 1 first, three slots stay
  // although only two objects are given.
  EXPECT_EQ(Hidden::SlotsAtStart(0, 3, 6), 3);
  EXPECT_EQ(Hidden::SlotsAtStart(0, 3, 2), 2);
  EXPECT_EQ(Hidden::SlotsAtStart(1, 3, 2), 3);
  // Six objects with one must-have leave a draw among the first five. When the must-haves would
  // leave nothing to draw, as with 2 and 2, the whole range is used.
  EXPECT_EQ(Hidden::FirstFillDrawRange(6, 1), 5);
  EXPECT_EQ(Hidden::FirstFillDrawRange(2, 2), 2);
  EXPECT_EQ(Hidden::FirstFillDrawRange(6, 0), 6);
}

}  // namespace
