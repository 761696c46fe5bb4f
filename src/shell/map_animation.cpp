/*
 * Blends two map framings and reads one from its text form in a screen file.
 */
#include "shell/map_animation.h"

#include <string_view>

namespace {

platform::Vec3 LerpVec(platform::Vec3 a, platform::Vec3 b, float t) {
  return {platform::Lerp(a.x, b.x, t), platform::Lerp(a.y, b.y, t), platform::Lerp(a.z, b.z, t)};
}

}  // namespace

// Angles are blended as plain numbers, not along the shorter turn: halfway from 350 to 10 degrees
// is 180.
MapAnimation MapAnimation::Lerp(const MapAnimation& a, const MapAnimation& b, float t) {
  return {LerpVec(a.pos, b.pos, t), LerpVec(a.rot, b.rot, t), LerpVec(a.scale, b.scale, t)};
}

bool platform::FieldCodec<MapAnimation>::Parse(const FieldInput& in, MapAnimation& out, std::string& error) {
  std::string_view text = in.text;
  MapAnimation parsed;
  platform::Vec3* parts[] = {&parsed.pos, &parsed.rot, &parsed.scale};
  for (int i = 0; i < 3; ++i) {
    const size_t end = text.find(';');
    // Two separators: the last part runs to the end.
    if ((i < 2) == (end == std::string_view::npos)) {
      error = "a map framing is \"pos; rot; scale\", not '" + in.text + "'";
      return false;
    }
    // A part may leave out its third number, which then keeps this default: "0.33,0.33" as scale
    // gets a z of 1, while position and rotation get 0.
    float values[3] = {0, 0, i == 2 ? 1.0f : 0.0f};
    int count = 0;
    if (!codec::ParseFloats(text.substr(0, end), values, 2, 3, count)) {
      error = "a map framing is \"pos; rot; scale\" of two or three numbers each, not '" + in.text + "'";
      return false;
    }
    *parts[i] = {values[0], values[1], values[2]};
    if (i < 2) text.remove_prefix(end + 1);
  }
  // Written only after all three parts parsed, so a failure leaves the caller's value untouched.
  out = parsed;
  return true;
}
