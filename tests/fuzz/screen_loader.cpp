// The screen loader on arbitrary screen-file text, with every engine
// component type registered. The text source serves a few fixed prefabs (one
// nested, one that contains itself) and two generated families that nest
// prefabs deep or chain many files; anything else is a missing file. A
// screen that builds is then shown on the fixed clock, drawn offscreen each
// frame, pressed, dragged and released in its middle, then each button is
// pressed and each text field typed into, as a screen file is in the game. The content folder holds the project's
// animator controllers and nothing else: pictures and fonts a screen names
// are missing files, the same on every run.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "deep_xml_mutator.h"
#include "fuzz_check.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/input/raw_input.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "platform/render/backend.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

const std::map<std::string, std::string, std::less<>> kFiles = {
    {"Prefabs/Card", R"xml(<prefab>
        <node name="Card" size="200,300">
          <component type="Image"><field name="color" value="#ff8800"/></component>
          <component type="Button"><field name="targetGraphic" ref="Card"/></component>
          <node name="Title" stretch="true"><component type="Text"><field name="text" value="card"/></component></node>
        </node>
      </prefab>)xml"},
    {"Prefabs/Deck", R"xml(<prefab>
        <node name="Deck"><instance prefab="Prefabs/Card" name="Top"/></node>
      </prefab>)xml"},
    {"Prefabs/Loop", R"xml(<prefab><node name="Loop"><instance prefab="Prefabs/Loop"/></node></prefab>)xml"},
};

fs::path g_root;

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// "Prefabs/Deep/<k>" (k up to 1000): 64 nested nodes with Prefabs/Deep/<k-1>
// in the innermost, so 64 * (k + 1) levels deep. "Prefabs/Flat/<k>": only an
// instance of Prefabs/Flat/<k-1>, a chain of k + 1 files down to one node.
std::optional<std::string> Generated(std::string_view path) {
  for (const std::string_view family : {"Prefabs/Deep/", "Prefabs/Flat/"}) {
    if (!path.starts_with(family)) continue;
    const std::string_view digits = path.substr(family.size());
    int k = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
    if (ec != std::errc() || end != digits.data() + digits.size() || k < 0 || k > 1000) return std::nullopt;
    const std::string inner = k == 0 ? "" : "<instance prefab=\"" + std::string(family) + std::to_string(k - 1) + "\"/>";
    if (family == "Prefabs/Flat/")
      return "<prefab>" + (k == 0 ? std::string("<node name=\"Leaf\"/>") : inner) + "</prefab>";
    return "<prefab>" + Repeat("<node name=\"D\">", 64) + inner + Repeat("</node>", 64) + "</prefab>";
  }
  return std::nullopt;
}

std::optional<std::string> Source(std::string_view path) {
  auto it = kFiles.find(path);
  if (it == kFiles.end()) return Generated(path);
  return it->second;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_root = FuzzTempRoot("screens");
  fs::copy(fs::path(CONTENT_DIR) / "Animations", g_root / "Animations", fs::copy_options::recursive);
  PixelBuffer pixels;
  pixels.Resize(16, 16);
  for (size_t i = 0; i < pixels.rgba.size(); ++i) pixels.rgba[i] = static_cast<uint8_t>(i * 29 + 7);
  std::string error;
  fs::create_directories(g_root / "Art");
  fs::create_directories(g_root / "Sheets");
  FUZZ_CHECK(WritePng(pixels, (g_root / "Art/Dot.png").string(), error), "the picture is written");
  FUZZ_CHECK(WritePng(pixels, (g_root / "Sheets/Ui.png").string(), error), "the sheet is written");
  std::ofstream(g_root / "Sheets/Ui.atlas.json")
      << R"({"sprites":[{"name":"panel","x":0,"y":0,"w":12,"h":12,"border":[4,4,4,4]},)"
         R"({"name":"icon","x":12,"y":12,"w":4,"h":4,"pivotX":0.5,"pivotY":0.5}]})";
  Resources::SetRoot(g_root);
  PlayerPrefs::UseMemory();
  return 0;
}

// Deep nesting and long runs of copies come from the XML-aware mutation.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
  return MutateXml(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LogCapture log;
  RawInput::Reset();
  Runtime runtime;
  runtime.AddSystem(FramePhase::RawInput, [] { RawInput::BeginFrame(); });
  // A small frame: drawing is exercised without spending the run on pixels.
  Renderer renderer(std::make_unique<OffscreenBackend>(64, 36));
  ScreenLoader loader(Source);
  loader.Install();
  std::vector<std::unique_ptr<Node>> roots;
  std::string error;
  if (!loader.BuildFromString(text, "Screens/Fuzz.xml", roots, error)) {
    FuzzNote(error);
    FUZZ_CHECK(!error.empty(), "a refused screen says why");
    FUZZ_CHECK(roots.empty(), "a refused screen builds nothing");
    return 0;
  }
  SceneManager::ReplaceActiveScene("Fuzz", std::move(roots));
  runtime.Step();
  RawInput::FingerDown(1, {960, 540});
  runtime.Step();
  RawInput::FingerMove(1, {700, 420});
  runtime.Step();
  RawInput::FingerMove(1, {400, 300});
  runtime.Step();
  RawInput::FingerUp(1, {400, 300});
  runtime.Step();
  // Listeners may destroy controls or change the screen: hold them by Ref.
  std::vector<Ref<Button>> buttons;
  std::vector<Ref<InputField>> fields;
  for (Node* root : SceneManager::Roots()) {
    std::vector<Button*> b;
    root->GetComponentsInChildren(b);
    buttons.insert(buttons.end(), b.begin(), b.end());
    std::vector<InputField*> f;
    root->GetComponentsInChildren(f);
    fields.insert(fields.end(), f.begin(), f.end());
  }
  for (size_t i = 0; i < buttons.size() && i < 8; ++i) {
    if (Button* b = buttons[i].get()) b->Press();
    runtime.Step();
  }
  for (size_t i = 0; i < fields.size() && i < 4; ++i) {
    if (InputField* f = fields[i].get()) f->ActivateInputField();
    RawInput::TextTyped("ab \xd9\x85");
    runtime.Step();
    RawInput::KeyEvent(Key::Enter, true);
    runtime.Step();
    if (InputField* f = fields[i].get()) f->DeactivateInputField();
  }
  runtime.Step();
  RawInput::Reset();
  for (const auto& e : log.entries()) FuzzNote(e.text);
  return 0;
}
