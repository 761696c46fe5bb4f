#pragma once
// What a frame draws: textured, tinted quads in screen pixels of the
// 1920x1080 reference screen (y down from the top left), in painter's order.
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace platform {

struct DrawQuad {
  std::shared_ptr<Texture> texture;  // null: a solid colour
  Vec2 corners[4];                   // top left, top right, bottom right, bottom left
  Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};  // 0..1 over the texture, y down
  Color color;                       // multiplies the texture
  bool clip = false;                 // when set, only pixels inside clipRect are drawn
  Rect clipRect;                     // screen pixels, y down
};

class DrawList {
 public:
  void Clear() { quads_.clear(); }
  void Add(const DrawQuad& quad) { quads_.push_back(quad); }
  // An axis-aligned rectangle (x, y = top left) with an optional texture window.
  void AddRect(Rect screen, Color color, std::shared_ptr<Texture> texture = nullptr, Rect uv = {0, 0, 1, 1});
  const std::vector<DrawQuad>& quads() const { return quads_; }
  size_t size() const { return quads_.size(); }

 private:
  std::vector<DrawQuad> quads_;
};

// Draws a list into pixels on the CPU (straight alpha "over" blending,
// bilinear sampling). The reference size maps onto the target's size.
// uv outside 0..1 samples the texture's edge. A quad with a non-finite
// corner, uv or clip rectangle, or a NaN alpha, draws nothing.
// Bands of rows are drawn on a small pool of threads; each pixel comes out
// the same however the rows are split.
void Rasterize(const DrawList& list, PixelBuffer& target, Vec2 referenceSize);
// The same over a target first set to a clear colour (each band cleared by
// the thread that draws it).
void Rasterize(const DrawList& list, PixelBuffer& target, Vec2 referenceSize, Color clear);
// Only rows [row0, row1) of the target, on the calling thread; rows outside
// it are left as they are.
void RasterizeRows(const DrawList& list, PixelBuffer& target, Vec2 referenceSize, int row0, int row1);

}  // namespace platform
