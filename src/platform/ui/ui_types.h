#pragma once
// Small value types of the interface and how screen files spell them.
// Enumerations are written by name ("UpperLeft", "Filled") or by number.
#include <string>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"

namespace platform {

// Where text or laid-out children sit inside a rect.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// 0 left, 0.5 centre, 1 right / 0 lower, 0.5 middle, 1 upper.
inline float AnchorX(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
inline float AnchorY(TextAnchor a) { return 1.0f - static_cast<int>(a) / 3 * 0.5f; }

STORYHUNT_ENUM_NAMES(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                     "LowerLeft", "LowerCenter", "LowerRight");

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
STORYHUNT_ENUM_NAMES(FontStyle, "Normal", "Bold", "Italic", "BoldAndItalic");

// Padding inside a rect, in canvas units ("left,right,top,bottom").
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  friend bool operator==(RectOffset, RectOffset) = default;
};

// A window of a texture in texture coordinates, y up from the bottom
// ("x,y,width,height"); (0,0,1,1) shows the whole texture.
struct UvRect {
  float x = 0, y = 0, width = 1, height = 1;
  friend bool operator==(UvRect, UvRect) = default;
};

template <>
struct FieldCodec<RectOffset> {
  static bool Parse(const FieldInput& in, RectOffset& out, std::string& error);
  static void Remap(RectOffset&, const RefRemap&) {}
};
template <>
struct FieldCodec<UvRect> {
  static bool Parse(const FieldInput& in, UvRect& out, std::string& error);
  static void Remap(UvRect&, const RefRemap&) {}
};

}  // namespace platform
