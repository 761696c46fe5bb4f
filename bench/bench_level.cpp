// A hidden-object level's logic with 200 objects: the demo's level screen
// with a template of 200 objects (the Harbour's pictures, animators and
// touch areas repeated over the scene), played with a tap a frame pair.
// Logic only: no renderer, so a frame is the updates, routines, animators,
// the interface's events and the level's handling of the tap (the pick, the
// miss, its pop-up and the bonus bar).
#include <benchmark/benchmark.h>

#include <climits>
#include <memory>
#include <string>

#include "hidden/gameplay_manager.h"
#include "hidden/hidden_object_manager.h"
#include "hidden/object_properties.h"
#include "platform/audio/mixer.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/input/raw_input.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "platform/world/camera.h"
#include "platform/world/physics2d.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

using namespace platform;
using Hidden::GameplayManager;
using TemplateStory::GlobalVariables;

namespace {

constexpr int kObjects = 200;
constexpr int kHiddenScene = 1000;

// The level screen open on a 200-object template, play started. `stacked`
// puts every object on the same spot with its touch area on, so that a tap
// there is a pick among 200 overlapping areas tested by their pictures.
class BigLevel {
 public:
  explicit BigLevel(bool stacked) {
    Log::SetStderrLevel(LogLevel::Error);
    ResetProcessState();
    Random::InitState(7);
    PlayerPrefs::UseMemory();
    // A player who has seen the classic tutorial: play starts at once.
    PlayerPrefs::SetInt("TutorialCompletedRegular", 1);
    Resources::SetRoot(STORYHUNT_CONTENT_DIR);
    GeneralGlobalVariables::strMyLanguage = "_usa";
    Audio::Init(false);
    ok_ = GlobalVariables::SetStoryBook();
    GlobalVariables::isFirstSceneLoaded = true;
    loader_.Install();
    runtime_.AddSystem(FramePhase::RawInput, [] { RawInput::BeginFrame(); });
    ok_ = ok_ && SceneManager::LoadSceneNow("Level");
    Hidden::HiddenObjectManager* manager = ok_ ? Hidden::HiddenObjectManager::Instance() : nullptr;
    const int harbour = manager ? manager->TemplateIndex("Harbour") : -1;
    if (harbour < 0) {
      ok_ = false;
      return;
    }
    // The Harbour with its objects repeated to 200, spread over the scene (or stacked).
    template_ = CloneTree(*manager->levelTemplates[static_cast<size_t>(harbour)].get());
    template_->SetName("Big");
    Node* objects = template_->Find("ObjectsHolder");
    const int originals = objects->childCount();
    for (int i = originals; i < kObjects; ++i) objects->AddChild(CloneTree(*objects->child(i % originals)));
    for (int i = 0; i < kObjects; ++i) {
      Node* object = objects->child(i);
      object->localPosition = stacked ? Vec3{0, 0, 0}
                                      : Vec3{-9.0f + 0.9f * static_cast<float>(i % 20), -4.0f + 0.8f * static_cast<float>(i / 20), 0};
    }
    manager->levelTemplates.emplace_back(template_.get());
    TemplateStory::HiddenScene record;
    record.id = kHiddenScene;
    record.storySceneId = "1";
    record.nameOfScene = "Big";
    record.gameMode = 0;
    record.difficulty = 3;
    record.idOfName = 1;
    GlobalVariables::dicOfHiddenScenes[kHiddenScene] = record;
    GlobalVariables::idOfHiddenScene = kHiddenScene;
    manager->SetGame();
    for (int i = 0; i < 90 && !GameplayManager::gameStarted; ++i) runtime_.Step();
    GameplayManager* level = GameplayManager::gameplayManager.get();
    ok_ = level != nullptr && GameplayManager::gameStarted;
    if (!ok_) return;
    // Misses may come as fast as they like here.
    level->clicksTimeoutMaxClicks = INT_MAX;
    if (stacked) {
      Node* holder = SceneManager::Find("SceneHolder/ObjectsHolder");
      for (int i = 0; i < holder->childCount(); ++i)
        if (Node* area = holder->child(i)->Find("AnimationHolder/ObjectSprite"))
          if (auto* box = area->GetComponent<BoxCollider2D>()) box->SetEnabled(true);
    }
  }
  ~BigLevel() { Audio::Shutdown(); }
  bool ok() const { return ok_; }

  // A press in one frame and its release, the tap, in the next.
  void TapFrames(Vec2 topLeft) {
    RawInput::MouseButton(0, true, topLeft);
    RawInput::MouseButton(0, false, topLeft);
    runtime_.Step();
    runtime_.Step();
  }
  void Frame() { runtime_.Step(); }
  static Node* Pick(Vec2 topLeft) {
    return GameplayManager::gameplayManager->RaycastFunction2D(Camera::ScreenFromTopLeft(topLeft), *Camera::main());
  }
  static int Animators() {
    std::vector<Hidden::ObjectProperties*> found;
    for (Node* root : SceneManager::Roots()) root->GetComponentsInChildren(found);
    return static_cast<int>(found.size());
  }

 private:
  Runtime runtime_;
  ScreenLoader loader_;
  std::unique_ptr<Node> template_;
  bool ok_ = false;
};

// Two frames a round: the press, then the release that the level picks and
// counts as a miss (a point of the quay between objects).
void BM_LevelFramesWithATap(benchmark::State& state) {
  BigLevel level(false);
  if (!level.ok()) {
    state.SkipWithError("the 200-object level did not start");
    return;
  }
  for (auto _ : state) level.TapFrames({960, 620});
  state.counters["frames"] = benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["objects"] = BigLevel::Animators();
}
BENCHMARK(BM_LevelFramesWithATap)->Unit(benchmark::kMicrosecond);

// One frame without input: the 200 objects' animators, the level's timers and the interface.
void BM_LevelFrame(benchmark::State& state) {
  BigLevel level(false);
  if (!level.ok()) {
    state.SkipWithError("the 200-object level did not start");
    return;
  }
  for (auto _ : state) level.Frame();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

// One tap's pick where all 200 objects overlap, every touch area on.
void BM_PickAmong200Overlapping(benchmark::State& state) {
  BigLevel level(true);
  if (!level.ok()) {
    state.SkipWithError("the 200-object level did not start");
    return;
  }
  const Vec3 centre = Camera::main()->WorldToScreenPoint({0.1f, 0.1f, 0});
  const Vec2 at = Camera::TopLeftFromScreen({centre.x, centre.y});
  int hits = 0;
  for (auto _ : state) {
    Node* hit = BigLevel::Pick(at);
    hits += hit != nullptr;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit"] = hits > 0 ? 1 : 0;
}
BENCHMARK(BM_PickAmong200Overlapping)->Unit(benchmark::kMicrosecond);

}  // namespace
