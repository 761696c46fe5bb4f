// Picking in a cluttered hidden-object scene: one point query among 200
// overlapping colliders tested by their pictures' alpha, with and without
// occluding clutter drawn in front of them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/runtime.h"
#include "platform/world/physics2d.h"
#include "platform/world/sprite_renderer.h"

using namespace platform;

namespace {

constexpr int kObjects = 200;

// A round blob of w x h pixels at 100 pixels per unit: clear in its corners.
SpritePtr Blob(int w, int h) {
  PixelBuffer px;
  px.Resize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
      uint8_t* p = px.At(x, y);
      p[0] = 180, p[1] = 120, p[2] = 60;
      p[3] = dx * dx + dy * dy < 0.25f ? 255 : 0;
    }
  auto s = std::make_shared<Sprite>();
  s->texture = std::make_shared<Texture>(std::move(px), "blob");
  s->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  s->pixelsPerUnit = 100;
  return s;
}

// 200 objects of 80-200 px, turned and some mirrored, all overlapping the
// middle of the screen, in a tree like a level's; `range(0)` decoys that hide
// picks drawn over them. The tap lands in the middle.
void BM_PickAmongAlphaTested(benchmark::State& state) {
  Runtime runtime;
  Random::InitState(7);
  Node* level = SceneManager::ActiveScene()->AddRoot(std::make_unique<Node>("Level"));
  Node* holder = level->CreateChild("ObjectsHolder");
  for (int i = 0; i < kObjects; ++i) {
    Node* sprite = holder->CreateChild("Object")->CreateChild("AnimationHolder")->CreateChild("ObjectSprite");
    sprite->localPosition = {Random::Range(-0.6f, 0.6f), Random::Range(-0.6f, 0.6f), 0};
    sprite->localEulerAngles.z = Random::Range(-30.0f, 30.0f);
    auto* r = sprite->AddComponent<SpriteRenderer>();
    r->sprite = Blob(Random::Range(80, 200), Random::Range(80, 200));
    r->sortingOrder = 10 + i;
    r->flipX = i % 3 == 0;
    auto* box = sprite->AddComponent<BoxCollider2D>();
    box->size = {r->LocalRect().width, r->LocalRect().height};
    box->alphaTest = true;
  }
  Node* decoys = level->CreateChild("Decoys");
  for (int i = 0; i < state.range(0); ++i) {
    Node* d = decoys->CreateChild("Decoy");
    d->localPosition = {Random::Range(-3.0f, 3.0f), Random::Range(-2.0f, 2.0f), 0};
    auto* r = d->AddComponent<SpriteRenderer>();
    r->sprite = Blob(Random::Range(60, 160), Random::Range(60, 160));
    r->sortingOrder = 10 + Random::Range(0, kObjects + 20);
    r->occludesPicks = true;
  }
  const Vec2 tap{0.05f, -0.02f};
  benchmark::DoNotOptimize(Physics2D::OverlapPoint(tap));  // the masks are made on the first pick
  for (auto _ : state) benchmark::DoNotOptimize(Physics2D::OverlapPoint(tap));
  state.counters["found"] = static_cast<double>(Physics2D::OverlapPointAll(tap).size());
}
BENCHMARK(BM_PickAmongAlphaTested)->Arg(0)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
