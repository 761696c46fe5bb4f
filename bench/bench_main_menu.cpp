// The demo's main menu, the real one: opening it (its screen files read and
// built, the first frame's draw list made), the XML of those files alone,
// and switching the story language from its options panel -- a language
// button pressed as a tap presses it, then the next frame.
//
// A frame is made into a draw list; with the argument "rasterised" the
// offscreen backend also draws it at 1920x1080 on the CPU (what the window
// does on the GPU instead).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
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
#include "platform/io/xml.h"
#include "platform/render/backend.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

using namespace platform;

namespace {

const char* const kLanguages[] = {"_usa", "_srb", "_ru", "_ar", "_ko"};
// The frames that open the options panel fully (its animation is shorter).
constexpr int kPanelFrames = 90;

// A fresh run with the demo package, past its first start, in a language.
void FreshRun(const char* language) {
  Log::SetStderrLevel(LogLevel::Error);
  ResetProcessState();
  Random::InitState(7);
  PlayerPrefs::UseMemory();
  PlayerPrefs::SetInt("isAppStarted", 1);  // no first-start language panel
  Resources::SetRoot(STORYHUNT_CONTENT_DIR);
  TemplateStory::GlobalVariables::ResetToDefaults();
  GeneralGlobalVariables::ResetToDefaults();
  GeneralGlobalVariables::SetStoryShop();
  GeneralGlobalVariables::SetMyLanguge(language);
  Audio::Init(false);
}

class MainMenu {
 public:
  explicit MainMenu(bool rasterise)
      : renderer_(rasterise ? std::unique_ptr<RenderBackend>(std::make_unique<OffscreenBackend>(1920, 1080))
                            : std::make_unique<NullBackend>()),
        rasterise_(rasterise) {
    loader_.Install();
  }
  ~MainMenu() { Audio::Shutdown(); }

  // Reads the story book and opens the menu; false (with the reason) when it cannot.
  bool Open(std::string& error) {
    if (!TemplateStory::GlobalVariables::SetStoryBook()) {
      error = "the demo's story book was refused";
      return false;
    }
    if (!SceneManager::LoadSceneNow("MainMenu")) {
      error = "the main menu could not be built";
      return false;
    }
    return true;
  }
  void Frame() {
    runtime_.Step();
    if (rasterise_) benchmark::DoNotOptimize(renderer_.backend().LastFrame());
  }
  const PixelBuffer* LastFrame() { return renderer_.backend().LastFrame(); }
  // Presses the button at the path as a tap does; false when it is not there.
  static bool Press(const std::string& path) {
    Node* node = SceneManager::Find(path);
    Button* button = node ? node->GetComponent<Button>() : nullptr;
    if (!button) return false;
    button->Press();
    return true;
  }
  // The main menu settled, then its options panel opened.
  bool OpenOptions(std::string& error) {
    if (!Open(error)) return false;
    for (int i = 0; i < 120; ++i) Frame();
    if (!Press("Canvas/MainMenu/BgIntroHolder/ButtonOptions")) {
      error = "no options button on the main menu";
      return false;
    }
    for (int i = 0; i < kPanelFrames; ++i) Frame();
    return true;
  }
  // Presses the options' button of a language.
  static bool PressLanguage(const char* code) { return Press(std::string("Canvas/Options/Panel/Languages/Buttons/") + code); }

 private:
  Runtime runtime_;
  Renderer renderer_;
  ScreenLoader loader_;
  bool rasterise_;
};

const char* Mode(bool rasterise) { return rasterise ? "rasterised" : "draw list"; }

// Opening the menu: the story book read, the screen files read and built,
// the first frame made.
void BM_OpenMainMenu(benchmark::State& state) {
  const bool rasterise = state.range(0) != 0;
  state.SetLabel(Mode(rasterise));
  for (auto _ : state) {
    state.PauseTiming();
    FreshRun("_usa");
    {
      MainMenu menu(rasterise);
      std::string error;
      state.ResumeTiming();
      if (!menu.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      menu.Frame();
      state.PauseTiming();
    }
    ResetProcessState();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenMainMenu)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The story book alone: the parser and the checks of the five start-up files.
void BM_ReadStoryBook(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    FreshRun("_usa");
    state.ResumeTiming();
    if (!TemplateStory::GlobalVariables::SetStoryBook()) {
      state.SkipWithError("the demo's story book was refused");
      return;
    }
  }
  ResetProcessState();
}
BENCHMARK(BM_ReadStoryBook)->Unit(benchmark::kMillisecond);

// The XML alone of the files the menu's screen is built from (the screen and
// the prefabs and animation controllers it names), read from disk each time.
void BM_ParseMainMenuFiles(benchmark::State& state) {
  FreshRun("_usa");
  const std::vector<std::string> files = {"Screens/MainMenu",
                                          "Screens/Prefabs/Shell/ChapterList",
                                          "Screens/Prefabs/Shell/ChapterCard",
                                          "Screens/Prefabs/Shell/Maps",
                                          "Screens/Prefabs/SoundManager",
                                          "Screens/Prefabs/ParvaneCMS",
                                          "Screens/Prefabs/DesktopAdvert",
                                          "Animations/PanelOpen",
                                          "Animations/TransitionCoverOpening",
                                          "Animations/Pin",
                                          "Animations/Story/ArrowBob"};
  size_t bytes = 0;
  for (const std::string& file : files) {
    const std::optional<std::string> text = Resources::LoadText(file);
    if (!text) {
      state.SkipWithError(("cannot read " + file).c_str());
      return;
    }
    bytes += text->size();
  }
  for (auto _ : state)
    for (const std::string& file : files) benchmark::DoNotOptimize(Resources::LoadXml(file));
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["kB"] = static_cast<double>(bytes) / 1024;
  ResetProcessState();
}
BENCHMARK(BM_ParseMainMenuFiles)->Unit(benchmark::kMillisecond);

// The first switch of a run to a language, on the options panel: its file
// read, every bound text set and drawn into new pictures, the frame made.
// (_usa is switched to from _srb, the others from _usa.)
void BM_SwitchLanguageFirst(benchmark::State& state) {
  const char* code = kLanguages[state.range(0)];
  const bool rasterise = state.range(1) != 0;
  state.SetLabel(std::string(code) + ", " + Mode(rasterise));
  for (auto _ : state) {
    state.PauseTiming();
    FreshRun(std::string(code) == "_usa" ? "_srb" : "_usa");
    {
      MainMenu menu(rasterise);
      std::string error;
      if (!menu.OpenOptions(error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      state.ResumeTiming();
      if (!MainMenu::PressLanguage(code)) {
        state.SkipWithError((std::string("no language button ") + code).c_str());
        return;
      }
      menu.Frame();
      state.PauseTiming();
    }
    ResetProcessState();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SwitchLanguageFirst)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// Switching back and forth between English and a language on the open
// panel, as a player trying the languages does: from the second time on,
// the texts' pictures are kept.
void BM_SwitchLanguageAgain(benchmark::State& state) {
  const char* code = kLanguages[state.range(0)];
  const char* other = std::string(code) == "_usa" ? "_srb" : "_usa";
  const bool rasterise = state.range(1) != 0;
  state.SetLabel(std::string(other) + " <-> " + code + ", " + Mode(rasterise));
  FreshRun(other);
  MainMenu menu(rasterise);
  std::string error;
  if (!menu.OpenOptions(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  bool there = false;
  for (auto _ : state) {
    there = !there;
    if (!MainMenu::PressLanguage(there ? code : other)) {
      state.SkipWithError("no language button");
      return;
    }
    menu.Frame();
  }
}
BENCHMARK(BM_SwitchLanguageAgain)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

// A frame of the open panel with nothing switched, for comparison.
void BM_OptionsFrame(benchmark::State& state) {
  const bool rasterise = state.range(0) != 0;
  state.SetLabel(Mode(rasterise));
  FreshRun("_usa");
  MainMenu menu(rasterise);
  std::string error;
  if (!menu.OpenOptions(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) menu.Frame();
  // STORYHUNT_BENCH_FRAME=file.png writes the frame to look at.
  if (const char* out = std::getenv("STORYHUNT_BENCH_FRAME"); out && rasterise) {
    std::string failure;
    if (!WritePng(*menu.LastFrame(), out, failure)) state.SkipWithError(failure.c_str());
  }
}
BENCHMARK(BM_OptionsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
