#pragma once
// Shared pieces of the 2D world: axis-aligned bounds, sorting layers, and
// the interface of components that cameras draw (sprites, particles).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"

namespace platform {

class DrawList;

// An axis-aligned box in world units.
struct Bounds2D {
  Vec2 center;
  Vec2 size;
  Vec2 extents() const { return size * 0.5f; }
  Vec2 min() const { return center - extents(); }
  Vec2 max() const { return center + extents(); }
  bool Contains(Vec2 p) const;
  bool Intersects(const Bounds2D& other) const;
  // The smallest box around the points.
  static Bounds2D Around(const Vec2* points, int count);
};

// Sorting layers by name, back to front. The list starts as
// "Background", "Default", "Foreground"; a program may define its own
// (the process reset restores the first list).
class SortingLayers {
 public:
  static void Define(std::vector<std::string> backToFront);
  // Position of the layer; "Default"'s position (and a warning) for an unknown name.
  static int IndexOf(std::string_view name);
  static const std::vector<std::string>& names();
};

// How a camera maps world units onto the pixels it draws (y down from the
// top left of its target).
struct CameraView {
  Vec2 center;        // world point at the middle of the view
  Vec2 halfSize;      // half the visible width and height, world units
  Rect pixels;        // the viewport in target pixels, y down
  Vec2 ToPixels(Vec2 world) const {
    return {pixels.x + ((world.x - center.x) / (2 * halfSize.x) + 0.5f) * pixels.width,
            pixels.y + (0.5f - (world.y - center.y) / (2 * halfSize.y)) * pixels.height};
  }
};

// A component that cameras draw. Draw order: sorting layer, then sorting
// order, then depth (larger z further away, drawn first), then tree order.
class WorldDrawable {
 public:
  virtual ~WorldDrawable() = default;
  virtual int sortingLayerIndex() const = 0;
  virtual int sortingOrderValue() const = 0;
  // Appends the component's quads in the camera's pixels.
  virtual void DrawWorld(DrawList& list, const CameraView& view) const = 0;
};

// Screen files write a rectangle as "x,y,width,height".
template <>
struct FieldCodec<Rect> {
  static bool Parse(const FieldInput& in, Rect& out, std::string& error);
  static void Remap(Rect&, const RefRemap&) {}
};

}  // namespace platform
