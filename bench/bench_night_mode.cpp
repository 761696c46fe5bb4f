// One frame of night mode's logic: the light following a finger across a
// level of 200 objects, with its trigger box finding which of their touch
// areas it lights (the frame's update, routines and trigger callbacks; no
// drawing).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "hidden/gameplay_manager.h"
#include "hidden/object_properties.h"
#include "hidden_modes/flash_light_controler.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/input/raw_input.h"
#include "platform/world/camera.h"
#include "platform/world/physics2d.h"

using namespace platform;

namespace {

constexpr int kObjects = 200;

void BM_NightModeFrame(benchmark::State& state) {
  Runtime runtime;
  Random::InitState(7);
  runtime.AddSystem(FramePhase::RawInput, [] { RawInput::BeginFrame(); });
  Node* root = SceneManager::ActiveScene()->AddRoot(std::make_unique<Node>("Level"));
  Node* camNode = root->CreateChild("Main Camera");
  camNode->tag = "MainCamera";
  camNode->localPosition = {0, 0, -10};
  camNode->AddComponent<Camera>()->orthographicSize = 5.4f;
  Node* holder = root->CreateChild("ObjectsHolder");
  for (int i = 0; i < kObjects; ++i) {
    Node* object = holder->CreateChild("Object" + std::to_string(i));
    object->AddComponent<Hidden::ObjectProperties>();
    object->localPosition = {Random::Range(-9.0f, 9.0f), Random::Range(-5.0f, 5.0f), 0};
    Node* area = object->CreateChild("AnimationHolder")->CreateChild("ObjectSprite");
    area->AddComponent<BoxCollider2D>()->size = {Random::Range(0.4f, 1.6f), Random::Range(0.4f, 1.6f)};
  }
  Node* light = root->CreateChild("FlashLightHolder")->CreateChild("FlashLight");
  auto* trigger = light->AddComponent<BoxCollider2D>();
  trigger->size = {4.4f, 4.4f};
  trigger->isTrigger = true;
  light->AddComponent<Hidden::FlashLightControler>();
  Hidden::GameplayManager::gameStarted = true;
  // Two fingers: the light follows the first at once; it circles the scene.
  RawInput::FingerDown(1, {960, 540});
  RawInput::FingerDown(2, {1000, 540});
  runtime.Step();
  float angle = 0;
  for (auto _ : state) {
    angle += 0.05f;
    RawInput::FingerMove(1, {960 + 700 * std::cos(angle), 540 + 350 * std::sin(angle)});
    runtime.Step();
  }
  Hidden::GameplayManager::gameStarted = false;
  RawInput::Reset();
}
BENCHMARK(BM_NightModeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
