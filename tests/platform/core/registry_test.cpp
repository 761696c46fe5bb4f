/*
 * Exercises the type registry through the registered Probe: setting fields from text, calling
 * methods by name, sending messages to a node or a whole tree, and registering one name twice.
 * Refused input must return false and leave the target as it was. The seeded random generator is
 * checked here as well.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/runtime.h"
#include "probe.h"

using namespace platform;
using probe::Calls;
using probe::Probe;

namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { Calls().clear(); }
  Runtime runtime;
};

TEST_F(RegistryTest, FieldsAreSetFromText) {
  const TypeInfo* t = Registry::Find("Test.Probe");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(Registry::FindByShortOrFull("Probe"), t);
  Probe p;
  std::string error;
  FieldInput in;
  in.text = "12";
  EXPECT_TRUE(t->FindField("count")->set(p, in, error));
  EXPECT_EQ(p.count, 12);
  in.text = "1.5";
  // An int field refuses a fraction instead of rounding it, while the float field below takes the
  // same text. The error must quote the rejected text.
  EXPECT_FALSE(t->FindField("count")->set(p, in, error));  // not whole
  EXPECT_NE(error.find("1.5"), std::string::npos);
  EXPECT_TRUE(t->FindField("speed")->set(p, in, error));
  EXPECT_FLOAT_EQ(p.speed, 1.5f);
  in.text = "fast";
  EXPECT_FALSE(t->FindField("speed")->set(p, in, error));
}

TEST_F(RegistryTest, MethodsAreCalledByNameWithZeroOrOneArgument) {
  Node* n = SceneManager::ActiveScene()->AddRoot(std::make_unique<Node>("N"));
  auto* p = n->AddComponent<Probe>();
  std::string error;
  // The accepted calls add 1, 4 and 5, which makes 10. A number held as a double and a number held
  // as text both convert to the int parameter, and the two refused calls further down leave the
  // total alone.
  EXPECT_TRUE(CallMethod(*p, "Bump", {}, error));
  EXPECT_TRUE(CallMethod(*p, "Add", Value{4.0}, error));
  EXPECT_TRUE(CallMethod(*p, "Add", Value{std::string("5")}, error));
  EXPECT_EQ(p->count, 10);
  EXPECT_FALSE(CallMethod(*p, "Add", Value{std::string("five")}, error));
  EXPECT_FALSE(CallMethod(*p, "Nope", {}, error));
  EXPECT_EQ(p->count, 10);
}

TEST_F(RegistryTest, SendMessageReachesEveryComponentOfANodeAndBroadcastGoesDown) {
  Node* root = SceneManager::ActiveScene()->AddRoot(std::make_unique<Node>("R"));
  auto* a = root->AddComponent<Probe>();
  auto* b = root->AddComponent<Probe>();
  Node* child = root->CreateChild("c");
  auto* c = child->AddComponent<Probe>();
  child->SetActive(false);  // broadcast reaches inactive nodes too
  // The result counts the components that received the message. Bump reaches only the root's two
  // probes, making them 1 and 1; the broadcast then adds 2 to all three, giving 3, 3 and 2.
  EXPECT_EQ(SendMessage(*root, "Bump"), 2);
  EXPECT_EQ(BroadcastMessage(*root, "Add", Value{2.0}), 3);
  EXPECT_EQ(a->count, 3);
  EXPECT_EQ(b->count, 3);
  EXPECT_EQ(c->count, 2);
  LogCapture log;
  // The final true asks for a receiver, so finding none is logged as an error as well as returning
  // 0.
  EXPECT_EQ(SendMessage(*child, "Missing", {}, true), 0);
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "no receiver"));
}

TEST_F(RegistryTest, RandomIsRepeatableForASeed) {
  Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 10));
  Random::InitState(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 10), first[i]);
  for (int i = 0; i < 1000; ++i) {
    // The int range leaves out its upper bound, giving -3 to 2 here, while the float range may
    // return its upper bound. Equal int bounds return that value, as the last check shows.
    const int v = Random::Range(-3, 3);
    EXPECT_GE(v, -3);
    EXPECT_LT(v, 3);
    const float f = Random::Range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
  }
  EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace

namespace {

struct FirstOfAName : Component {};
struct SecondOfAName : Component {};

TEST_F(RegistryTest, ANameRegisteredTwiceBelongsToTheLaterTypeOnly) {
  LogCapture log;
  RegisterType<FirstOfAName>("Test.Twice");
  RegisterType<SecondOfAName>("Test.Twice");
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "registered twice"));
  // The later registration takes the name and also removes the earlier type's own entry, so an
  // instance of the earlier type has no type information at all.
  EXPECT_EQ(Registry::Find(std::type_index(typeid(FirstOfAName))), nullptr);
  const TypeInfo* second = Registry::Find(std::type_index(typeid(SecondOfAName)));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second, Registry::Find("Test.Twice"));
  EXPECT_EQ(FirstOfAName().type(), nullptr);
}

TEST_F(RegistryTest, NumbersOutsideTheFieldsRangeOrNotFiniteAreRefused) {
  const TypeInfo* t = Registry::Find("Test.Probe");
  Probe p;
  struct Case {
    const char* field;
    const char* text;
  };
  // 3000000000 is past the int maximum of 2147483647, and 1e39 fits a double but not a float,
  // whose maximum is about 3.4e38. "+-1" is refused for its two signs.
  for (const Case& c : {Case{"count", "1e30"}, Case{"count", "3000000000"}, Case{"count", "-3000000000"},
                        Case{"count", "nan"}, Case{"count", "inf"}, Case{"count", "+-1"}, Case{"speed", "nan"},
                        Case{"speed", "-inf"}, Case{"speed", "1e39"}}) {
    FieldInput in;
    in.text = c.text;
    std::string error;
    EXPECT_FALSE(t->FindField(c.field)->set(p, in, error)) << c.field << " = " << c.text;
    EXPECT_NE(error.find(c.text), std::string::npos) << error;
  }
  FieldInput edge;
  edge.text = "-2147483648";
  std::string error;
  EXPECT_TRUE(t->FindField("count")->set(p, edge, error)) << error;
  // The smallest int is written as a subtraction because 2147483648 does not fit an int, so its
  // negated literal would have a wider type.
  EXPECT_EQ(p.count, -2147483647 - 1);

  p.count = 0;
  // Method arguments get the same range checks as fields, whether they arrive as numbers or as
  // text. A refused argument must stop the call, so the count stays 0.
  for (const Value& v : {Value{1e30}, Value{-1e30}, Value{std::string("nan")}, Value{std::string("1e30")}}) {
    EXPECT_FALSE(CallMethod(p, "Add", v, error));
    EXPECT_EQ(p.count, 0);
  }
}

}  // namespace
