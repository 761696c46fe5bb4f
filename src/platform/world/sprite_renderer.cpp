#include "platform/world/sprite_renderer.h"

#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_library.h"

namespace platform {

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

int SpriteRenderer::sortingLayerIndex() const { return SortingLayers::IndexOf(sortingLayerName); }

void SpriteRenderer::DrawWorld(DrawList& list, const CameraView& view) const {
  if (!sprite || !sprite->texture || !node() || color.a <= 0) return;
  const Rect r = LocalRect();
  float left = r.x, right = r.x + r.width, bottom = r.y, top = r.y + r.height;
  if (flipX) std::swap(left, right), left = -left, right = -right;
  if (flipY) std::swap(bottom, top), bottom = -bottom, top = -top;
  const Affine2 m = node()->WorldMatrix();
  DrawQuad q;
  q.texture = sprite->texture;
  q.color = color;
  q.corners[0] = view.ToPixels(m.Apply({left, top}));
  q.corners[1] = view.ToPixels(m.Apply({right, top}));
  q.corners[2] = view.ToPixels(m.Apply({right, bottom}));
  q.corners[3] = view.ToPixels(m.Apply({left, bottom}));
  const float tw = static_cast<float>(sprite->texture->width()), th = static_cast<float>(sprite->texture->height());
  if (tw <= 0 || th <= 0) return;
  const float u0 = sprite->rect.x / tw, u1 = (sprite->rect.x + sprite->rect.width) / tw;
  const float v0 = sprite->rect.y / th, v1 = (sprite->rect.y + sprite->rect.height) / th;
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
});
}  // namespace

}  // namespace platform
