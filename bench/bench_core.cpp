// Engine core: node lookup by path and one frame of many behaviours with routines.
#include <benchmark/benchmark.h>

#include "platform/core/behaviour.h"
#include "platform/core/runtime.h"

using namespace platform;

namespace {

// A tree of depth 4 with `fanout` children per node; looks up the last leaf.
void BM_FindByPath(benchmark::State& state) {
  Runtime runtime;
  const int fanout = static_cast<int>(state.range(0));
  Node* root = SceneManager::ActiveScene()->AddRoot(std::make_unique<Node>("Canvas"));
  std::function<void(Node*, int)> grow = [&](Node* n, int depth) {
    if (depth == 0) return;
    for (int i = 0; i < fanout; ++i) grow(n->CreateChild("n" + std::to_string(i)), depth - 1);
  };
  grow(root, 4);
  const std::string last = "n" + std::to_string(fanout - 1);
  const std::string path = last + "/" + last + "/" + last + "/" + last;
  for (auto _ : state) benchmark::DoNotOptimize(root->Find(path));
}
BENCHMARK(BM_FindByPath)->Arg(4)->Arg(16);

class Ticker : public Behaviour {
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
  Routine Loop() {
    for (;;) {
      co_await NextFrame();
      ++ticks;
    }
  }
};

// One frame: Update on every behaviour and one routine step each.
void BM_FrameOfBehaviours(benchmark::State& state) {
  Runtime runtime;
  Node* root = SceneManager::ActiveScene()->AddRoot(std::make_unique<Node>("Root"));
  for (int i = 0; i < state.range(0); ++i) {
    auto* t = root->CreateChild("t")->AddComponent<Ticker>();
    t->StartRoutine("loop", t->Loop());
  }
  for (auto _ : state) runtime.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfBehaviours)->Arg(100)->Arg(1000);

}  // namespace
