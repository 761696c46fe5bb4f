/*
 * Turns corners or a rect in a node's y-up space into coloured, clipped screen quads for a draw
 * list.
 */
#include "platform/ui/graphic.h"

namespace platform {

// Colour alpha 0.8, tint alpha 1 and group alpha 0.5 give 0.4.
Color Graphic::DrawColor(const UiDrawItem& item) const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * item.alpha};
}

void Graphic::AddLocalQuad(DrawList& list, const UiDrawItem& item, const std::shared_ptr<Texture>& texture, Color c,
                           const Vec2 local[4], const Vec2 uv[4]) const {
  DrawQuad q;
  q.texture = texture;
  q.color = c;
  // Draw lists list corners top left first, clockwise on screen.
  const int order[4] = {3, 2, 1, 0};
  // Reading the input backwards turns bottom left, bottom right, top right, top left into the
  // list's order. Position and uv share the index, so each corner keeps its own texture point.
  for (int i = 0; i < 4; ++i) {
    q.corners[i] = item.layout.toScreen.Apply(local[order[i]]);
    q.uv[i] = uv[order[i]];
  }
  // The clip is already in screen pixels, so it is not transformed.
  q.clip = item.clip;
  q.clipRect = item.clipRect;
  list.Add(q);
}

void Graphic::AddLocalRect(DrawList& list, const UiDrawItem& item, const std::shared_ptr<Texture>& texture, Color c,
                           Rect local, Vec2 uvTopLeft, Vec2 uvBottomRight) const {
  const Vec2 corners[4] = {{local.x, local.y},
                           {local.x + local.width, local.y},
                           {local.x + local.width, local.y + local.height},
                           {local.x, local.y + local.height}};
  // local.y is the bottom edge, so it takes the lower v; otherwise pictures would stand on their
  // heads.
  const Vec2 uv[4] = {{uvTopLeft.x, uvBottomRight.y},
                      {uvBottomRight.x, uvBottomRight.y},
                      {uvBottomRight.x, uvTopLeft.y},
                      {uvTopLeft.x, uvTopLeft.y}};
  AddLocalQuad(list, item, texture, c, corners, uv);
}

}  // namespace platform
