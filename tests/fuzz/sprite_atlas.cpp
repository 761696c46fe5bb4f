// Sprite sheet atlas files on arbitrary text: the input is the atlas of a
// fixed 8x4 picture in a temporary content folder; the sheet is loaded and
// each of its sprites looked up by name.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "fuzz_check.h"
#include "platform/core/log.h"
#include "platform/io/resources.h"
#include "platform/render/backend.h"
#include "platform/render/sprite_library.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

fs::path g_root;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_root = FuzzTempRoot("atlas");
  fs::create_directories(g_root / "Sheets");
  PixelBuffer pixels;
  pixels.Resize(8, 4);
  for (size_t i = 0; i < pixels.rgba.size(); ++i) pixels.rgba[i] = static_cast<uint8_t>(i * 37);
  std::string error;
  FUZZ_CHECK(WritePng(pixels, (g_root / "Sheets/Atlas.png").string(), error), "the sheet's picture is written");
  Resources::SetRoot(g_root);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(g_root / "Sheets/Atlas.atlas.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  LogCapture log;
  ClearResourceCaches();
  const std::vector<SpritePtr> sheet = SpriteLibrary::LoadSheet("Sheets/Atlas");
  for (const SpritePtr& sprite : sheet) {
    FUZZ_CHECK(sprite && sprite->texture, "a sprite of the sheet has its picture");
    const Rect& r = sprite->rect;
    FUZZ_CHECK(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= 8 && r.y + r.height <= 4,
               "a sprite lies inside its picture");
    FUZZ_CHECK(SpriteLibrary::FromSheet("Sheets/Atlas", sprite->name) != nullptr, "a sprite is found by its name");
  }
  SpriteLibrary::FromSheet("Sheets/Atlas", "\x01missing");
  return 0;
}
