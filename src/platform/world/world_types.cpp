/*
 * Box arithmetic for the 2D world, the process-wide list of sorting layers and the text parser for
 * rectangles. The layer list and the set of names already warned about sit in function-local
 * statics, built on first use and put back by the process reset. Define replaces the whole list
 * and IndexOf scans it on each call, so a layer's index is only good until the next Define.
 */
#include "platform/world/world_types.h"

#include <algorithm>
#include <set>

#include "platform/core/log.h"
#include "platform/core/process_state.h"

namespace platform {

bool Bounds2D::Contains(Vec2 p) const {
  const Vec2 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

bool Bounds2D::Intersects(const Bounds2D& o) const {
  const Vec2 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  // Edges count as inside, so spans 0..1 and 1..2 meet at 1 and intersect.
  return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y;
}

Bounds2D Bounds2D::Around(const Vec2* points, int count) {
  if (count <= 0) return {};
  Vec2 lo = points[0], hi = points[0];
  for (int i = 1; i < count; ++i) {
    lo = {std::min(lo.x, points[i].x), std::min(lo.y, points[i].y)};
    hi = {std::max(hi.x, points[i].x), std::max(hi.y, points[i].y)};
  }
  // Points (0,0) and (4,2) give centre (2,1) and size (4,2).
  return {(lo + hi) * 0.5f, hi - lo};
}

namespace {
std::vector<std::string> DefaultLayers() { return {"Background", "Default", "Foreground"}; }

std::vector<std::string>& Layers() {
  static std::vector<std::string> layers = DefaultLayers();
  return layers;
}

// Unknown names already warned about: the lookup runs every frame.
std::set<std::string, std::less<>>& Reported() {
  static std::set<std::string, std::less<>> reported;
  return reported;
}

const bool reset = AddProcessReset([] {
  Layers() = DefaultLayers();
  Reported().clear();
});
}  // namespace

void SortingLayers::Define(std::vector<std::string> backToFront) {
  // IndexOf falls back on "Default", so the list must hold it. Left out, it goes in as the
  // backmost layer, index 0.
  if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end())
    backToFront.insert(backToFront.begin(), "Default");
  Layers() = std::move(backToFront);
}

int SortingLayers::IndexOf(std::string_view name) {
  const auto& layers = Layers();
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  // insert reports true only for a name not yet in the set.
  if (Reported().insert(std::string(name)).second)
    Log::Warning("Unknown sorting layer '" + std::string(name) + "'; drawn on 'Default'");
  return IndexOf("Default");
}

const std::vector<std::string>& SortingLayers::names() { return Layers(); }

bool FieldCodec<Rect>::Parse(const FieldInput& in, Rect& out, std::string& error) {
  float v[4];
  int n = 0;
  if (!codec::ParseFloats(in.text, v, 4, 4, n)) {
    error = "not a rectangle x,y,width,height: '" + in.text + "'";
    return false;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

}  // namespace platform
