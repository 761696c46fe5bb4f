// Switching the story language on a screen with 50 bound texts (ten editor
// label binders over a full-screen background) and drawing the next frame
// at 1920x1080 offscreen, with the demo package's language files.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "locale_sound/language_manager.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/runtime.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "platform/render/backend.h"
#include "platform/render/renderer.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

using namespace platform;
using TemplateStory::LanguageManager;

namespace {

constexpr int kBinders = 10;  // five texts each

std::string ScreenXml() {
  std::ostringstream xml;
  xml << R"(<screen name="Bench"><node name="Canvas" stretch="true"><component type="Canvas"/>)"
      << R"(<component type="TemplateStory.LanguageManager"><field name="fallBackFont" value="Noto Sans"/>)"
      << R"(<field name="koreanFont" value="Noto Sans CJK"/><field name="arrAllMeniWithLanguage">)";
  for (int b = 0; b < kBinders; ++b) xml << "<item ref=\"Canvas/B" << b << "\"/>";
  xml << R"(</field></component><node name="Background" stretch="true"><component type="Image">)"
      << R"(<field name="color" value="#25344a"/></component></node>)";
  const char* fields[] = {"hairStyle", "hairColor", "hairAccessories", "eyeColor", "outfits"};
  for (int b = 0; b < kBinders; ++b) {
    xml << "<node name=\"B" << b << "\" anchoredPos=\"" << (b % 2 ? 480 : -480) << "," << 430 - b / 2 * 200
        << "\" size=\"900,190\"><component type=\"TemplateStory.Language_EditorCharacter\">";
    for (const char* f : fields) xml << "<field name=\"" << f << "\" ref=\"Canvas/B" << b << "/" << f << "\"/>";
    xml << "</component>";
    for (int t = 0; t < 5; ++t)
      xml << "<node name=\"" << fields[t] << "\" anchoredPos=\"0," << 76 - t * 38 << "\" size=\"860,38\">"
          << "<component type=\"Text\"><field name=\"fontSize\" value=\"30\"/></component></node>";
    xml << "</node>";
  }
  xml << "</node></screen>";
  return xml.str();
}

// A screen of the demo's language files in a fresh run; false when it cannot be built.
struct Bench {
  // Without rasterising, the frame still lays out every text and makes its draw list.
  explicit Bench(bool rasterise = true)
      : renderer(rasterise ? std::unique_ptr<RenderBackend>(std::make_unique<OffscreenBackend>(1920, 1080))
                           : std::make_unique<NullBackend>()) {}
  Runtime runtime;
  Renderer renderer;
  ScreenLoader loader;

  bool Open(benchmark::State& state) {
    std::string error;
    if (!loader.LoadFromString(ScreenXml(), error, "Bench")) {
      state.SkipWithError(error.c_str());
      return false;
    }
    Frame();
    return true;
  }
  void Frame() {
    runtime.Step();
    benchmark::DoNotOptimize(renderer.backend().LastFrame());  // the offscreen frame is drawn when asked for
  }
};

void Prepare() {
  Log::SetStderrLevel(LogLevel::Error);
  Resources::SetRoot(STORYHUNT_CONTENT_DIR);
  PlayerPrefs::UseMemory();
  ResetProcessState();
  TemplateStory::GlobalVariables::ResetToDefaults();
  GeneralGlobalVariables::ResetToDefaults();
}

const char* const kCodes[] = {"_usa", "_ar", "_ko", "_ru"};

// One switch and its frame, alternating between English and the language
// of the argument; every text line is already cached after the first two,
// as when a player tries the languages in the options.
void BM_SwitchLanguageAndDraw(benchmark::State& state) {
  Prepare();
  const char* code = kCodes[state.range(0) % 4];
  const bool rasterise = state.range(0) < 4;
  state.SetLabel(std::string("_usa <-> ") + code + (rasterise ? "" : ", not rasterised"));
  Bench bench(rasterise);
  if (!bench.Open(state)) return;
  LanguageManager* manager = LanguageManager::Instance();
  bool english = true;
  for (auto _ : state) {
    english = !english;
    manager->SetChangeLanguageSceneMenu(english ? "_usa" : code);
    bench.Frame();
  }
  ResetProcessState();
}
BENCHMARK(BM_SwitchLanguageAndDraw)->DenseRange(1, 3)->DenseRange(5, 7)->Unit(benchmark::kMillisecond);

// The first switch of a run to that language: the file is read and every
// line is drawn into a new picture.
void BM_FirstSwitchAndDraw(benchmark::State& state) {
  const char* code = kCodes[state.range(0)];
  state.SetLabel(code);
  for (auto _ : state) {
    state.PauseTiming();
    Prepare();
    {
      Bench bench;
      if (!bench.Open(state)) return;
      LanguageManager* manager = LanguageManager::Instance();
      state.ResumeTiming();
      manager->SetChangeLanguageSceneMenu(code);
      bench.Frame();
      state.PauseTiming();
    }
    ResetProcessState();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstSwitchAndDraw)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

// The frame alone, for comparison.
void BM_FrameWithoutSwitch(benchmark::State& state) {
  Prepare();
  const bool rasterise = state.range(0) != 0;
  state.SetLabel(rasterise ? "" : "not rasterised");
  Bench bench(rasterise);
  if (!bench.Open(state)) return;
  for (auto _ : state) bench.Frame();
  ResetProcessState();
}
BENCHMARK(BM_FrameWithoutSwitch)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
