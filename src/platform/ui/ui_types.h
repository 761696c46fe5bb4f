#pragma once
// Small value types of the interface and how screen files spell them.
// Enumerations are written by name ("UpperLeft", "Filled") or by number.
#include <iterator>
#include <string>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"

namespace platform {

// Where text or laid-out children sit inside a rect.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// 0 left, 0.5 centre, 1 right / 0 lower, 0.5 middle, 1 upper.
inline float AnchorX(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
inline float AnchorY(TextAnchor a) { return 1.0f - static_cast<int>(a) / 3 * 0.5f; }

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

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
struct FieldCodec<TextAnchor> {
  static bool Parse(const FieldInput& in, TextAnchor& out, std::string& error);
  static void Remap(TextAnchor&, const RefRemap&) {}
};
template <>
struct FieldCodec<FontStyle> {
  static bool Parse(const FieldInput& in, FontStyle& out, std::string& error);
  static void Remap(FontStyle&, const RefRemap&) {}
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

namespace uicodec {
// Parses a name from the table (or its index as a number) into out.
bool ParseEnum(const FieldInput& in, const char* const* names, int count, int& out, std::string& error);
}  // namespace uicodec

// Defines FieldCodec<E> for an enum whose values run 0..n-1 in the order of `names`.
#define STORYHUNT_UI_ENUM_CODEC(E, ...)                                                   \
  template <>                                                                             \
  struct FieldCodec<E> {                                                                  \
    static bool Parse(const FieldInput& in, E& out, std::string& error) {                 \
      static const char* const names[] = {__VA_ARGS__};                                   \
      int v = 0;                                                                          \
      if (!uicodec::ParseEnum(in, names, static_cast<int>(std::size(names)), v, error)) \
        return false;                                                                     \
      out = static_cast<E>(v);                                                            \
      return true;                                                                        \
    }                                                                                     \
    static void Remap(E&, const RefRemap&) {}                                             \
  }

}  // namespace platform
