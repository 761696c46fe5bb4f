// Puppets: one frame of the avatar puppet of the demo package while it talks
// and cross-fades between emotions (animator layers, blinking, the fades),
// alone and drawn to a 1920x1080 offscreen frame by a world camera.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "actors/actor_control.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "platform/render/backend.h"
#include "platform/render/renderer.h"
#include "story/global_variables.h"
#include "story/parser.h"
#include "story/story_book.h"

using namespace platform;
using TemplateStory::ActorControl;

namespace {

const char* kScreen = R"xml(<screen name="Bench">
  <node name="Actor Camera" tag="MainCamera" pos="0,0.4,-10">
    <component type="Camera"><field name="orthographicSize" value="5.4"/></component>
  </node>
  <node name="Actors"><node name="Me"><instance prefab="Screens/Prefabs/Puppets/Me"/></node></node>
</screen>)xml";

// A stage with the avatar, talking, that changes emotion every half second.
class Stage {
 public:
  explicit Stage(bool draw) {
    Log::SetStderrLevel(LogLevel::Error);
    Random::InitState(7);
    PlayerPrefs::UseMemory();
    Resources::SetRoot(STORYHUNT_CONTENT_DIR);
    TemplateStory::GlobalVariables::storyBook = std::make_shared<TemplateStory::StoryBook>();
    TemplateStory::Parser::ReadXMLBook();
    if (draw) renderer_ = std::make_unique<Renderer>(std::make_unique<OffscreenBackend>(1920, 1080));
    loader_.Install();
    std::string error;
    if (!loader_.LoadFromString(kScreen, error)) Log::Error(error);
    puppet_ = SceneManager::Find("Actors/Me/Me")->GetComponent<ActorControl>();
    puppet_->Talk(true);
  }
  void Frame() {
    if (++frame_ % 30 == 0) (void)puppet_->ChangeEmotion(kEmotions[(frame_ / 30) % 6]);
    runtime_.Step();
    // The offscreen frame is drawn when asked for.
    if (renderer_) benchmark::DoNotOptimize(renderer_->backend().LastFrame());
  }
  size_t quads() const { return renderer_ ? renderer_->lastList().size() : 0; }

 private:
  static constexpr const char* kEmotions[] = {"Joy", "Anger", "Surprise", "Sad", "Contempt", "Neutral"};
  Runtime runtime_;
  std::unique_ptr<Renderer> renderer_;
  ScreenLoader loader_;
  ActorControl* puppet_ = nullptr;
  int frame_ = 0;
};

void BM_PuppetFrame(benchmark::State& state) {
  Stage stage(false);
  for (auto _ : state) stage.Frame();
}
BENCHMARK(BM_PuppetFrame)->Unit(benchmark::kMicrosecond);

void BM_PuppetFrameDrawn1080p(benchmark::State& state) {
  Stage stage(true);
  for (auto _ : state) stage.Frame();
  state.counters["quads"] = static_cast<double>(stage.quads());
}
BENCHMARK(BM_PuppetFrameDrawn1080p)->Unit(benchmark::kMillisecond);

}  // namespace
