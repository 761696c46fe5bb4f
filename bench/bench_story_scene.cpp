// One frame of a story scene of the demo while a line types: the real
// scene_1 screen with the four puppets of its stage (the speaker talking),
// the bubble revealing its text, the answer panels and effects waiting,
// the camera and the background. A frame is the engine's whole step --
// updates, routines, animators, the interface's layout and draw lists --
// with a backend that rasterises nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "platform/render/backend.h"
#include "platform/render/renderer.h"
#include "actors/actor_control.h"
#include "player/text_box.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

using namespace platform;

namespace {

// Takes the draw lists and draws none of them, not even into the cameras' textures.
class NoRasterBackend : public RenderBackend {
 public:
  void DrawFrame(const DrawList&, Color) override {}
  void DrawToTexture(const DrawList&, Color, Texture&, Vec2) override {}
  Vec2 OutputSize() const override { return {1920, 1080}; }
};

TemplateStory::TextBox* FindTextBox() {
  for (Node* root : SceneManager::Roots())
    if (auto* box = root->GetComponentInChildren<TemplateStory::TextBox>()) return box;
  return nullptr;
}

// scene_1 opened on Hazel's first line (chapter 1, scene 1, item 1, line 1).
class TypingScene {
 public:
  explicit TypingScene(const char* language) {
    Log::SetStderrLevel(LogLevel::Error);
    ResetProcessState();
    Random::InitState(7);
    PlayerPrefs::UseMemory();
    Resources::SetRoot(STORYHUNT_CONTENT_DIR);
    GeneralGlobalVariables::SetStoryShop();
    GeneralGlobalVariables::SetMyLanguge(language);
    ok_ = TemplateStory::GlobalVariables::SetStoryBook();
    if (ok_) TemplateStory::GlobalVariables::storyBook->cursor() = TemplateStory::StoryCursor{0, 0, 1, 1, -1};
    Audio::Init(false);
    TemplateStory::GlobalVariables::isFirstSceneLoaded = true;  // as after the main menu
    loader_.Install();
    ok_ = ok_ && SceneManager::LoadSceneNow("scene_1");
    // Until the bubble has opened on the speaker and types.
    for (int i = 0; ok_ && i < 600 && !Typing(); ++i) runtime_.Step();
    ok_ = ok_ && Typing();
  }
  ~TypingScene() { Audio::Shutdown(); }
  bool ok() const { return ok_; }
  bool Typing() {
    box_ = FindTextBox();
    return box_ && box_->IsTyping();
  }
  void Frame(benchmark::State& state) {
    if (!box_->IsTyping()) {
      // The line is out: type it again (not timed).
      state.PauseTiming();
      box_->AnimScaleFinish();
      state.ResumeTiming();
    }
    runtime_.Step();
  }
  size_t quads() const { return renderer_.lastList().size(); }
  // Puppets on the stage, each with its animator running.
  static size_t puppets() {
    std::vector<TemplateStory::ActorControl*> found;
    for (Node* root : SceneManager::Roots()) root->GetComponentsInChildren(found);
    return found.size();
  }

 private:
  Runtime runtime_;
  Renderer renderer_{std::make_unique<NoRasterBackend>()};
  ScreenLoader loader_;
  TemplateStory::TextBox* box_ = nullptr;
  bool ok_ = false;
};

void BM_StorySceneFrameWhileTyping(benchmark::State& state) {
  static const char* const kLanguages[] = {"_usa", "_ar", "_ko"};
  const char* language = kLanguages[state.range(0)];
  state.SetLabel(language);
  TypingScene scene(language);
  if (!scene.ok()) {
    state.SkipWithError("scene_1 did not start typing a line");
    return;
  }
  for (auto _ : state) scene.Frame(state);
  state.counters["quads"] = static_cast<double>(scene.quads());
  state.counters["puppets"] = static_cast<double>(TypingScene::puppets());
}
BENCHMARK(BM_StorySceneFrameWhileTyping)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
