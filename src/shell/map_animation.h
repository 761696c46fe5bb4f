#pragma once
// One framing of the map view: where the map holder sits (anchored position,
// x and y used), its rotation (Euler angles in degrees) and its scale.
// A screen file writes one as three vectors separated by semicolons,
// "pos; rot; scale", each of two or three numbers:
//   <field name="startState" value="0,0; 0,0,-4; 0.33,0.33,1"/>
#include "platform/core/field_codec.h"
#include "platform/core/math.h"

struct MapAnimation {
  platform::Vec3 pos;
  platform::Vec3 rot;
  platform::Vec3 scale{1, 1, 1};

  // The framing a fraction t (0..1) of the way from a to b.
  static MapAnimation Lerp(const MapAnimation& a, const MapAnimation& b, float t);
};

template <>
struct platform::FieldCodec<MapAnimation> {
  static bool Parse(const FieldInput& in, MapAnimation& out, std::string& error);
  static void Remap(MapAnimation&, const RefRemap&) {}
};
