// Rendering: one offscreen frame of a 1920x1080 screen with 200 sprites and
// 50 texts, built from a screen file of interface components; the CPU
// rasteriser alone on that frame's draw list; and the pictures kept in memory
// across a change of screen.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/runtime.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "platform/render/backend.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_library.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr int kSprites = 200;
constexpr int kTexts = 50;
constexpr int kPictures = 8;

// A content folder with, in each picture folder, a background and a few
// translucent sprite pictures.
class Content {
 public:
  explicit Content(std::initializer_list<const char*> folders = {"Art"}) {
    root_ = fs::temp_directory_path() / ("storyhunt_bench_render_" + std::to_string(::getpid()));
    std::string error;
    int seed = 0;
    for (const char* folder : folders) {
      fs::create_directories(root_ / folder);
      WritePng(Picture(1920, 1080, 0), (root_ / folder / "background.png").string(), error);
      for (int i = 0; i < kPictures; ++i)
        WritePng(Picture(160, 160, ++seed), (root_ / folder / ("sprite" + std::to_string(i) + ".png")).string(), error);
    }
    Resources::SetRoot(root_);
  }
  const fs::path& root() const { return root_; }
  ~Content() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

 private:
  static PixelBuffer Picture(int w, int h, int seed) {
    PixelBuffer p;
    p.Resize(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* d = p.At(x, y);
        const float dx = x - w / 2.0f, dy = y - h / 2.0f;
        const bool round = seed > 0;
        d[0] = static_cast<uint8_t>((x * 255 / w + seed * 40) & 255);
        d[1] = static_cast<uint8_t>((y * 255 / h + seed * 70) & 255);
        d[2] = static_cast<uint8_t>(seed * 30);
        d[3] = round ? static_cast<uint8_t>(std::clamp(255.0f - std::sqrt(dx * dx + dy * dy) * 3.2f + 60, 0.0f, 255.0f))
                     : 255;
      }
    return p;
  }
  fs::path root_;
};

// A screen of the pictures in folder (see Content).
std::string ScreenXml(const std::string& folder = "Art") {
  Random::InitState(7);
  std::ostringstream xml;
  xml << R"(<screen name="Bench"><node name="Canvas" stretch="true"><component type="Canvas"/>)"
      << R"(<node name="Background" stretch="true"><component type="Image"><field name="sprite" value=")" << folder
      << R"(/background"/></component></node>)";
  for (int i = 0; i < kSprites; ++i) {
    const int size = 80 + static_cast<int>(Random::Range(0.0f, 120.0f));
    xml << "<node name=\"S" << i << "\" anchoredPos=\"" << Random::Range(-900.0f, 900.0f) << ","
        << Random::Range(-500.0f, 500.0f) << "\" size=\"" << size << "," << size << "\" rot=\"0,0,"
        << Random::Range(0.0f, 360.0f) << "\"><component type=\"Image\"><field name=\"sprite\" value=\"" << folder << "/sprite"
        << i % kPictures << "\"/></component></node>";
  }
  const char* lines[] = {"Chapter one: the lighthouse", "Find the hidden key", "Score 12,450", "Глава первая",
                         "Κεφάλαιο πρώτο"};
  for (int i = 0; i < kTexts; ++i)
    xml << "<node name=\"T" << i << "\" anchoredPos=\"" << Random::Range(-700.0f, 700.0f) << ","
        << Random::Range(-500.0f, 500.0f) << "\" size=\"600,60\"><component type=\"Text\"><field name=\"text\" value=\""
        << lines[i % 5] << " " << i << "\"/><field name=\"fontSize\" value=\"" << 28 + i % 4 * 6
        << "\"/></component></node>";
  xml << "</node></screen>";
  return xml.str();
}

// Frames after the first: pictures loaded and text lines cached, as in play.
void BM_OffscreenFrame1080p(benchmark::State& state) {
  Log::SetStderrLevel(LogLevel::Error);
  Content content;
  ResetProcessState();
  Runtime runtime;
  Renderer renderer(std::make_unique<OffscreenBackend>(1920, 1080));
  ScreenLoader loader;
  std::string error;
  if (!loader.LoadFromString(ScreenXml(), error, "Bench")) {
    state.SkipWithError(error.c_str());
    return;
  }
  runtime.Step();
  for (auto _ : state) {
    runtime.Step();
    benchmark::DoNotOptimize(renderer.backend().LastFrame());  // the offscreen frame is drawn when asked for
  }
  state.counters["quads"] = static_cast<double>(renderer.lastList().size());
  // STORYHUNT_BENCH_FRAME=file.png writes the frame to look at.
  if (const char* out = std::getenv("STORYHUNT_BENCH_FRAME")) WritePng(*renderer.backend().LastFrame(), out, error);
  ResetProcessState();
}
BENCHMARK(BM_OffscreenFrame1080p)->Unit(benchmark::kMillisecond);

// The rasteriser alone on the same frame's draw list.
void BM_RasterizeFrame1080p(benchmark::State& state) {
  Log::SetStderrLevel(LogLevel::Error);
  Content content;
  ResetProcessState();
  Runtime runtime;
  Renderer renderer(std::make_unique<NullBackend>());
  ScreenLoader loader;
  std::string error;
  if (!loader.LoadFromString(ScreenXml(), error, "Bench")) {
    state.SkipWithError(error.c_str());
    return;
  }
  runtime.Step();
  const DrawList list = renderer.lastList();
  PixelBuffer frame;
  frame.Resize(1920, 1080);
  for (auto _ : state) {
    Rasterize(list, frame, {1920, 1080});
    benchmark::DoNotOptimize(frame.rgba.data());
  }
  state.counters["quads"] = static_cast<double>(list.size());
  double area = 0;
  for (const DrawQuad& q : list.quads()) {
    double a = 0;
    for (int i = 0; i < 4; ++i) {
      const Vec2 p0 = q.corners[i], p1 = q.corners[(i + 1) % 4];
      a += p0.x * p1.y - p1.x * p0.y;
    }
    area += std::abs(a) / 2;
  }
  state.counters["Mpixels"] = area / 1e6;
  ResetProcessState();
}
BENCHMARK(BM_RasterizeFrame1080p)->Unit(benchmark::kMillisecond);

double Megabytes(size_t bytes) { return static_cast<double>(bytes) / (1 << 20); }

// Two screens with pictures of their own, one after the other, each drawn
// once: the pictures in memory after the first and after the second (the
// counters), and the time of a change there and back.
void BM_ChangeScreenPictures(benchmark::State& state) {
  Log::SetStderrLevel(LogLevel::Error);
  Content content({"First", "Second"});
  fs::create_directories(content.root() / "Screens");
  for (const char* name : {"First", "Second"})
    std::ofstream(content.root() / "Screens" / (std::string(name) + ".xml")) << ScreenXml(name);
  ResetProcessState();
  Runtime runtime;
  Renderer renderer(std::make_unique<OffscreenBackend>(1920, 1080));
  ScreenLoader loader;
  loader.Install();
  auto show = [&](const char* name) {
    if (!SceneManager::LoadSceneNow(name)) return false;
    runtime.Step();
    benchmark::DoNotOptimize(renderer.backend().LastFrame());
    return true;
  };
  if (!show("First")) {
    state.SkipWithError("the first screen could not be built");
    return;
  }
  const PictureMemory first = SpriteLibrary::Memory();
  show("Second");
  const PictureMemory second = SpriteLibrary::Memory();
  for (auto _ : state) {
    show("First");
    show("Second");
  }
  state.counters["first_pictures"] = first.pictures;
  state.counters["first_MB"] = Megabytes(first.bytes);
  state.counters["second_pictures"] = second.pictures;
  state.counters["second_MB"] = Megabytes(second.bytes);
  ResetProcessState();
}
BENCHMARK(BM_ChangeScreenPictures)->Unit(benchmark::kMillisecond);

}  // namespace
