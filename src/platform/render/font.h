#pragma once
// Fonts from TTF/OTF files with fallbacks: a glyph missing from the chosen
// font is drawn from the first fallback that has it (Latin, Cyrillic, Greek,
// Arabic, CJK, Korean). Text is given already shaped (right-to-left text in
// visual order); runs are drawn left to right.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/render/texture.h"

namespace platform {

struct TextStyle {
  int size = 32;        // pixel size on the reference screen
  bool italic = false;
  bool bold = false;
};

class Font {
 public:
  // "Fonts/Name" in the content, or a family known to the system ("DejaVu Sans").
  static std::shared_ptr<Font> Load(std::string_view pathOrFamily);
  // The default font with every fallback.
  static std::shared_ptr<Font> Default();

  const std::string& name() const { return name_; }
  // Advance width of a single line in reference pixels.
  float MeasureWidth(std::string_view utf8, const TextStyle& style);
  float LineHeight(const TextStyle& style);
  float Ascent(const TextStyle& style);
  // One line rendered white on transparent (tint it when drawing); cached.
  // Its top is the line's top and its baseline lies at Ascent(); it is
  // LineHeight() tall, or taller when a fallback face reaches lower.
  std::shared_ptr<Texture> RenderLine(std::string_view utf8, const TextStyle& style);
  // The lines every font keeps drawn, and the bytes of their pixels.
  static PictureMemory CachedLines();

  struct Impl;
  explicit Font(std::string name, std::shared_ptr<Impl> impl);

 private:
  std::string name_;
  std::shared_ptr<Impl> impl_;
};

using FontPtr = std::shared_ptr<Font>;

template <>
struct FieldCodec<FontPtr> {
  static bool Parse(const FieldInput& in, FontPtr& out, std::string& error);
  static void Remap(FontPtr&, const RefRemap&) {}
};

}  // namespace platform
