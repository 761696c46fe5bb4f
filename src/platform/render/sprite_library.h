#pragma once
// Loads sprites, sprite sheets and textures from content paths (through
// Resources), once per content root and path. A picture is kept until the
// next screen change, and after it while anyone still holds it (a node of
// the new screen, a prefab, the last frame drawn); then it is freed, and read
// again if asked for later. A sprite of a sheet keeps its whole sheet.
//   - a sprite: "<path>.png" or "<path>.svg" (SVG rasterised at its declared size);
//   - a sheet: a folder of such pictures (sprite name = file name without
//     extension), or one picture with an atlas "<path>.atlas.json" naming
//     rectangles.
// Missing files are logged (once) and give null.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/render/texture.h"

namespace platform {

class SpriteLibrary {
 public:
  static SpritePtr LoadSprite(std::string_view path);
  // Every sprite of a sheet, in name order.
  static std::vector<SpritePtr> LoadSheet(std::string_view path);
  static SpritePtr FromSheet(std::string_view sheetPath, std::string_view spriteName);
  static std::shared_ptr<Texture> LoadTexture(std::string_view path);
  // The pictures the library has loaded that are still in memory; bytes:
  // see Texture::memoryBytes().
  static PictureMemory Memory();
};

// Screen files name sprites by content path; "sheet#name" picks one sprite of a sheet.
template <>
struct FieldCodec<SpritePtr> {
  static bool Parse(const FieldInput& in, SpritePtr& out, std::string& error);
  static void Remap(SpritePtr&, const RefRemap&) {}
};

template <>
struct FieldCodec<std::shared_ptr<Texture>> {
  static bool Parse(const FieldInput& in, std::shared_ptr<Texture>& out, std::string& error);
  static void Remap(std::shared_ptr<Texture>&, const RefRemap&) {}
};

}  // namespace platform
