#include "platform/world/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_library.h"

namespace platform {
namespace {
// The part of a sprite's rectangle (texture pixels, y down) that its
// picture paints, with one transparent pixel around it so that filtering at
// its edge still fades out as it would over the whole rectangle.
Rect PaintedRect(const Sprite& s) {
  const Rect all = s.rect;
  const Rect seen = s.texture->VisibleBounds();
  const float x0 = std::max(all.x, seen.x - 1), y0 = std::max(all.y, seen.y - 1);
  const float x1 = std::min(all.x + all.width, seen.x + seen.width + 1);
  const float y1 = std::min(all.y + all.height, seen.y + seen.height + 1);
  if (seen.width <= 0 || x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Rect SpriteRenderer::LocalRect() const {
  if (!sprite || sprite->pixelsPerUnit <= 0) return {};
  const float w = sprite->rect.width / sprite->pixelsPerUnit, h = sprite->rect.height / sprite->pixelsPerUnit;
  return {-sprite->pivot.x * w, -sprite->pivot.y * h, w, h};
}

Bounds2D SpriteRenderer::bounds() const {
  if (!node()) return {};
  const Affine2 m = node()->WorldMatrix();
  const Rect r = LocalRect();
  const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x + r.width, r.y + r.height}),
                           m.Apply({r.x, r.y + r.height})};
  return Bounds2D::Around(corners, 4);
}

bool SpriteRenderer::OpaqueAt(Vec2 worldPoint) const {
  if (!sprite || !sprite->texture || !node()) return false;
  const Rect r = LocalRect();
  if (r.width <= 0 || r.height <= 0) return false;
  const Affine2 m = node()->WorldMatrix();
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  Vec2 local = m.Inverse().Apply(worldPoint);
  // The drawing mirrors about the pivot, the node's origin.
  if (flipX) local.x = -local.x;
  if (flipY) local.y = -local.y;
  // Into the sprite's rectangle of texture pixels, y down.
  const float u = (local.x - r.x) / r.width, v = (r.y + r.height - local.y) / r.height;
  if (u < 0 || v < 0 || u >= 1 || v >= 1) return false;
  const Rect& px = sprite->rect;
  return sprite->texture->OpaqueAt(static_cast<int>(std::floor(px.x + u * px.width)),
                                   static_cast<int>(std::floor(px.y + v * px.height)));
}

int SpriteRenderer::sortingLayerIndex() const { return SortingLayers::IndexOf(sortingLayerName); }

void SpriteRenderer::DrawWorld(DrawList& list, const CameraView& view) const {
  if (!sprite || !sprite->texture || !node() || color.a <= 0) return;
  const float tw = static_cast<float>(sprite->texture->width()), th = static_cast<float>(sprite->texture->height());
  if (tw <= 0 || th <= 0) return;
  const Rect painted = PaintedRect(*sprite);
  if (painted.width <= 0) return;
  // The painted part in the node's units: the local rectangle is y up.
  const Rect r = LocalRect();
  const float ppu = sprite->pixelsPerUnit;
  float left = r.x + (painted.x - sprite->rect.x) / ppu, right = left + painted.width / ppu;
  float top = r.y + r.height - (painted.y - sprite->rect.y) / ppu, bottom = top - painted.height / ppu;
  // Mirrored about the pivot: each corner keeps its texture corner and moves across.
  if (flipX) left = -left, right = -right;
  if (flipY) bottom = -bottom, top = -top;
  const Affine2 m = node()->WorldMatrix();
  DrawQuad q;
  q.texture = sprite->texture;
  q.color = color;
  q.corners[0] = view.ToPixels(m.Apply({left, top}));
  q.corners[1] = view.ToPixels(m.Apply({right, top}));
  q.corners[2] = view.ToPixels(m.Apply({right, bottom}));
  q.corners[3] = view.ToPixels(m.Apply({left, bottom}));
  const float u0 = painted.x / tw, u1 = (painted.x + painted.width) / tw;
  const float v0 = painted.y / th, v1 = (painted.y + painted.height) / th;
  q.uv[0] = {u0, v0};
  q.uv[1] = {u1, v0};
  q.uv[2] = {u1, v1};
  q.uv[3] = {u0, v1};
  q.clip = true;
  q.clipRect = view.pixels;
  list.Add(q);
}

namespace {
const bool registered = RegisterType<SpriteRenderer>("SpriteRenderer", [](TypeBuilder<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite);
  t.Field("color", &SpriteRenderer::color);
  t.Field("flipX", &SpriteRenderer::flipX);
  t.Field("flipY", &SpriteRenderer::flipY);
  t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
  t.Field("sortingLayerName", &SpriteRenderer::sortingLayerName);
  t.Field("occludesPicks", &SpriteRenderer::occludesPicks);
});
}  // namespace

}  // namespace platform
