/*
 * Checks the per-type state objects that a runtime makes on request and owns. Asking for a state
 * builds it at most once per runtime, while FindState only looks. When the runtime goes, nodes are
 * torn down first and the states follow, newest first, so a state may use an older one in its
 * destructor. The helper types write their births and deaths to one shared event list, and the
 * tests compare its exact order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/runtime.h"

using namespace platform;

namespace {

// A function-local static outlives the runtimes made inside the tests, so destructors can still
// write to it. Each test clears it first.
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

// A state that adds a frame system, as the engine modules' states do.
struct Counter {
  int frames = 0;
  explicit Counter(Runtime& runtime) {
    Events().push_back("Counter made");
    // The system keeps a bare pointer to this object, so the state has to stay at one address for
    // as long as the runtime runs frames.
    runtime.AddSystem(FramePhase::Animators, [this] { ++frames; });
  }
  ~Counter() { Events().push_back("Counter gone"); }
};

// A state that leans on an older one, also when it goes.
struct Tally {
  // Member initializers run before the constructor body, so the counter is complete before "Tally
  // made" is logged. That makes it the older state and keeps this reference valid in the
  // destructor.
  Counter& counter = Runtime::Get().State<Counter>();
  Tally() { Events().push_back("Tally made"); }
  ~Tally() { Events().push_back("Tally gone, counter at " + std::to_string(counter.frames)); }
};

// Uses a state while its node is torn down with the runtime.
class Leaver : public Component {
 public:
  void OnDestroy() override {
    Runtime::Get().State<Counter>();
    Events().push_back("Leaver destroyed");
  }
};

TEST(RuntimeStateTest, OneStatePerTypeMadeOnFirstUseAndGoneWithTheRuntimeNewestFirst) {
  Events().clear();
  {
    Runtime runtime;
    EXPECT_EQ(runtime.FindState<Counter>(), nullptr);
    Tally& tally = runtime.State<Tally>();
    // Comparing addresses shows that the second request returns the same object and not an equal
    // copy.
    EXPECT_EQ(&runtime.State<Tally>(), &tally);
    EXPECT_EQ(runtime.FindState<Counter>(), &tally.counter);
    runtime.Run(3);
    EXPECT_EQ(tally.counter.frames, 3);
    auto node = std::make_unique<Node>("Leaving");
    node->AddComponent<Leaver>();
    SceneManager::ActiveScene()->AddRoot(std::move(node));
  }
  // The inner block has ended the runtime by now. Reading 3 frames in Tally's destructor works
  // only because Counter is destroyed after it.
  EXPECT_EQ(Events(), (std::vector<std::string>{"Counter made", "Tally made", "Leaver destroyed", "Tally gone, counter at 3",
                                                "Counter gone"}));

  Events().clear();
  Runtime next;
  EXPECT_EQ(next.FindState<Counter>(), nullptr) << "each runtime starts without states";
  EXPECT_EQ(next.State<Counter>().frames, 0);
}

TEST(RuntimeStateTest, AStateFirstAskedForDuringTeardownIsDestroyedToo) {
  Events().clear();
  {
    Runtime runtime;
    auto node = std::make_unique<Node>("Leaving");
    node->AddComponent<Leaver>();
    SceneManager::ActiveScene()->AddRoot(std::move(node));
  }
  // Here nothing asks for the counter until OnDestroy does, so it is made in the middle of the
  // teardown and must still get its destructor call.
  EXPECT_EQ(Events(), (std::vector<std::string>{"Counter made", "Leaver destroyed", "Counter gone"}));
}

}  // namespace
