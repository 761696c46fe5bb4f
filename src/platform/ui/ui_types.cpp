#include "platform/ui/ui_types.h"

#include <cmath>
#include <iterator>

namespace platform {

namespace uicodec {
bool ParseEnum(const FieldInput& in, const char* const* names, int count, int& out, std::string& error) {
  for (int i = 0; i < count; ++i)
    if (in.text == names[i]) {
      out = i;
      return true;
    }
  double d;
  // The range is checked before the cast, which is undefined for far-off values.
  if (codec::ParseNumber(in.text, d) && d >= 0 && d < count && d == std::trunc(d)) {
    out = static_cast<int>(d);
    return true;
  }
  error = "'" + in.text + "' is not one of";
  for (int i = 0; i < count; ++i) error += std::string(i ? ", " : " ") + names[i];
  return false;
}
}  // namespace uicodec

bool FieldCodec<TextAnchor>::Parse(const FieldInput& in, TextAnchor& out, std::string& error) {
  static const char* const names[] = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                                      "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
  int v = 0;
  if (!uicodec::ParseEnum(in, names, static_cast<int>(std::size(names)), v, error)) return false;
  out = static_cast<TextAnchor>(v);
  return true;
}

bool FieldCodec<FontStyle>::Parse(const FieldInput& in, FontStyle& out, std::string& error) {
  static const char* const names[] = {"Normal", "Bold", "Italic", "BoldAndItalic"};
  int v = 0;
  if (!uicodec::ParseEnum(in, names, static_cast<int>(std::size(names)), v, error)) return false;
  out = static_cast<FontStyle>(v);
  return true;
}

bool FieldCodec<RectOffset>::Parse(const FieldInput& in, RectOffset& out, std::string& error) {
  float v[4];
  int n = 0;
  if (!codec::ParseFloats(in.text, v, 1, 4, n) || n == 3) {
    error = "padding is 'all' or 'horizontal,vertical' or 'left,right,top,bottom': '" + in.text + "'";
    return false;
  }
  if (n == 1) out = {v[0], v[0], v[0], v[0]};
  if (n == 2) out = {v[0], v[0], v[1], v[1]};
  if (n == 4) out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool FieldCodec<UvRect>::Parse(const FieldInput& in, UvRect& out, std::string& error) {
  float v[4];
  int n = 0;
  if (!codec::ParseFloats(in.text, v, 4, 4, n)) {
    error = "a uv window is 'x,y,width,height': '" + in.text + "'";
    return false;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

}  // namespace platform
