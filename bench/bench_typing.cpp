// Typing a story line of four lines, one more character a frame, the way the
// bubble types (the text laid out once, a visible count moving on), against
// setting the text to a longer prefix every frame (laid out anew each time).
// Each iteration types a line never typed before, so the font's cache of
// drawn lines does not help either way. Frames go into a draw list only, so
// the text's own work is what is timed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/process_state.h"
#include "platform/core/runtime.h"
#include "platform/io/screen_loader.h"
#include "platform/render/backend.h"
#include "platform/render/renderer.h"
#include "platform/ui/text.h"

using namespace platform;

namespace {

const std::string kLine =
    "The last ferry of the day glides into Merrow Bay, trailing gulls and\nthe smell of salt. You've come for "
    "the summer: three months with Aunt\nHazel, her bakery, and absolutely nothing happening. The ferry window\n"
    "catches your reflection. Is that really you, after six hours at sea?";

const char* kScreen = R"xml(<screen><node name="Canvas"><component type="Canvas"/>
  <node name="Bubble" size="1320,304"><component type="Text"><field name="fontSize" value="34"/></component></node>
</node></screen>)xml";

template <class Show>
void TypeOneFramePerCharacter(benchmark::State& state, Show show) {
  ResetProcessState();
  Runtime runtime;
  Renderer renderer(std::make_unique<NullBackend>());
  ScreenLoader loader([](std::string_view) -> std::optional<std::string> { return std::nullopt; });
  std::string error;
  if (!loader.LoadFromString(kScreen, error, "Bench")) {
    state.SkipWithError(error.c_str());
    return;
  }
  Text* text = SceneManager::Find("Canvas/Bubble")->GetComponent<Text>();
  if (!text->EffectiveFont()) {
    state.SkipWithError("no font installed");
    return;
  }
  int lines = 0;
  for (auto _ : state) {
    const std::string line = kLine + " " + std::to_string(++lines);
    for (int shown = 1; shown <= static_cast<int>(line.size()); ++shown) {
      show(*text, line, shown);
      runtime.Step();
    }
  }
  state.counters["characters"] = static_cast<double>(kLine.size());
}

void BM_TypeByVisibleCount(benchmark::State& state) {
  TypeOneFramePerCharacter(state, [](Text& text, const std::string& line, int shown) {
    if (text.text != line) text.text = line;
    text.visibleCharacters = shown;  // the line is ASCII: a character is a byte
  });
}
BENCHMARK(BM_TypeByVisibleCount)->Unit(benchmark::kMillisecond);

void BM_TypeBySettingThePrefix(benchmark::State& state) {
  TypeOneFramePerCharacter(state, [](Text& text, const std::string& line, int shown) {
    text.text = line.substr(0, static_cast<size_t>(shown));
  });
}
BENCHMARK(BM_TypeBySettingThePrefix)->Unit(benchmark::kMillisecond);

}  // namespace
