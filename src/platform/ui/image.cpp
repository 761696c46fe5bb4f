/*
 * Builds the quads for sprites and whole textures. Image::Populate works out the colour, then
 * takes one of three paths: up to nine cells for a bordered sliced sprite, a strip or fan for a
 * filled one, or a single rect. Geometry stays in the node's y-up space while texture coordinates
 * run y down, so each path pairs the upper edge with the smaller v. The base class does the step
 * to the screen. Both types also register their fields and methods by name during static
 * initialisation.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/render/sprite_library.h"

namespace platform {

namespace {
constexpr float kPi = 3.14159265358979f;

// The sprite's uv corners: top left and bottom right (y down).
void SpriteUv(const Sprite* s, Vec2& tl, Vec2& br) {
  // The whole texture is the answer when there is no sprite or no texture, or its size is zero,
  // which would otherwise be divided by below.
  tl = {0, 0};
  br = {1, 1};
  if (!s || !s->texture || s->texture->width() <= 0 || s->texture->height() <= 0) return;
  const float w = static_cast<float>(s->texture->width()), h = static_cast<float>(s->texture->height());
  // A sprite at x 64, 32 wide, in a texture 256 wide runs from u 0.25 to 0.375.
  tl = {s->rect.x / w, s->rect.y / h};
  br = {(s->rect.x + s->rect.width) / w, (s->rect.y + s->rect.height) / h};
}

// The part of r a picture of the given aspect fills, placed by the pivot.
Rect FitAspect(Rect r, float aspect, Vec2 pivot) {
  if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
  // The rect is too wide, so the width gives way: 200 by 100 at aspect 1 becomes 100 wide, moved
  // right by 50 for pivot 0.5 and not at all for pivot 0.
  if (r.width / r.height > aspect) {
    const float w = r.height * aspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  } else {
    const float h = r.width / aspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  }
  return r;
}

// Where the ray from the square's centre at angle a (radians, y up) leaves
// the unit square.
Vec2 EdgePoint(float a) {
  const float dx = std::cos(a), dy = std::sin(a);
  // Stretches the ray until its larger component is 0.5: angle 0 gives (1, 0.5) and 45 degrees the
  // corner (1, 1). Sine and cosine are never both zero, so the divisor is not either.
  const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}
}  // namespace

void Image::SetNativeSize() {
  if (!sprite || !node()) return;
  RectTransformUtil::SetSizeWithCurrentAnchors(*node(), Axis::Horizontal, sprite->width());
  RectTransformUtil::SetSizeWithCurrentAnchors(*node(), Axis::Vertical, sprite->height());
}

float Image::PreferredSize(Axis axis) {
  // Without a sprite it asks for 0, not the base's -1, which would mean it has no preference.
  if (!sprite) return 0;
  return axis == Axis::Horizontal ? sprite->width() : sprite->height();
}

void Image::Populate(DrawList& list, const UiDrawItem& item) {
  const Color c = DrawColor(item);
  if (c.a <= 0) return;
  // A sliced image without a sprite or with no border falls through to the single stretched rect.
  if (type == Type::Sliced && sprite &&
      (sprite->border[0] > 0 || sprite->border[1] > 0 || sprite->border[2] > 0 || sprite->border[3] > 0)) {
    PopulateSliced(list, item, c);
    return;
  }
  Rect r = item.layout.rect;
  // The fit comes before the fill, so a filled image fills the fitted picture and not the whole
  // node rect.
  if (preserveAspect && sprite && sprite->height() > 0 && type != Type::Sliced)
    r = FitAspect(r, sprite->width() / sprite->height(), node() ? node()->rect.pivot : Vec2{0.5f, 0.5f});
  if (type == Type::Filled) {
    PopulateFilled(list, item, r, c);
    return;
  }
  Vec2 tl, br;
  SpriteUv(sprite.get(), tl, br);
  AddLocalRect(list, item, sprite ? sprite->texture : nullptr, c, r, tl, br);
}

// Reads the sprite unchecked, so call it only with one set, as the test in Populate ensures.
void Image::PopulateSliced(DrawList& list, const UiDrawItem& item, Color c) {
  const Rect r = item.layout.rect;
  Vec2 tl, br;
  SpriteUv(sprite.get(), tl, br);
  const float texW = static_cast<float>(sprite->texture ? sprite->texture->width() : 1);
  const float texH = static_cast<float>(sprite->texture ? sprite->texture->height() : 1);
  float left = sprite->border[0], bottom = sprite->border[1], right = sprite->border[2], top = sprite->border[3];
  // Borders wider than the rect shrink together.
  if (left + right > r.width && left + right > 0) {
    // Borders of 30 and 50 in a rect 40 wide give k 0.5, so 15 and 25; the middle column is then 0
    // wide and skipped.
    const float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (top + bottom > r.height && top + bottom > 0) {
    const float k = r.height / (top + bottom);
    top *= k;
    bottom *= k;
  }
  const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
  const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
  // These use the sprite's unshrunk borders, so a squeezed corner still shows its whole border
  // art. The v values start at the lower edge to match ys, which climbs.
  const float us[4] = {tl.x, tl.x + sprite->border[0] / texW, br.x - sprite->border[2] / texW, br.x};
  const float vs[4] = {br.y, br.y - sprite->border[1] / texH, tl.y + sprite->border[3] / texH, tl.y};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      if (cell.width <= 0 || cell.height <= 0) continue;
      // The cell's upper edge is ys[j + 1], so its top left takes vs[j + 1].
      AddLocalRect(list, item, sprite->texture, c, cell, {us[i], vs[j + 1]}, {us[i + 1], vs[j]});
    }
}

void Image::PopulateFilled(DrawList& list, const UiDrawItem& item, Rect r, Color c) {
  const float amount = Clamp01(fillAmount);
  if (!(amount > 0)) return;  // NaN too
  Vec2 tl, br;
  SpriteUv(sprite.get(), tl, br);
  const auto texture = sprite ? sprite->texture : nullptr;
  // Points are given in the drawn rect's unit square (y up).
  auto emit = [&](const Vec2 n[4]) {
    Vec2 local[4], uv[4];
    for (int i = 0; i < 4; ++i) {
      // The same unit point sets position and uv, so a partial fill cuts the picture off and does
      // not squeeze it.
      local[i] = {r.x + n[i].x * r.width, r.y + n[i].y * r.height};
      uv[i] = {tl.x + n[i].x * (br.x - tl.x), br.y - n[i].y * (br.y - tl.y)};
    }
    AddLocalQuad(list, item, texture, c, local, uv);
  };
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    // An amount of 0.25 from origin 1 gives x0 0.75, the right quarter. Origins other than 1 count
    // as 0 here.
    if (fillMethod == FillMethod::Horizontal) {
      if (fillOrigin == 1)
        x0 = 1 - amount;
      else
        x1 = amount;
    } else {
      if (fillOrigin == 1)
        y0 = 1 - amount;
      else
        y1 = amount;
    }
    const Vec2 n[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    emit(n);
    return;
  }
  // Radial: a fan of triangles from the centre, split at the square's
  // corners so each outer side is a straight edge.
  static const float kOriginAngle[4] = {-kPi / 2, 0, kPi / 2, kPi};
  const float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
  // Angles grow anticlockwise with y up, so a clockwise fill sweeps negative.
  const float sweep = amount * 2 * kPi * (fillClockwise ? -1.0f : 1.0f);
  const float end = start + sweep;
  // The start, the square's corners swept over (at 45 degrees plus multiples
  // of 90; at most four in a turn), the end.
  float cuts[6];
  size_t count = 0;
  cuts[count++] = start;
  const float lo = std::min(start, end), hi = std::max(start, end);
  // The first corner angle at or above lo. Half a clockwise turn from -90 degrees has lo -270, so
  // first is -225, followed by -135.
  const float first = std::ceil((lo - kPi / 4) / (kPi / 2)) * (kPi / 2) + kPi / 4;
  // Stopping at 5 keeps the last of the six slots for the end.
  for (float a = first; a < hi && count < 5; a += kPi / 2)
    if (a > lo) cuts[count++] = a;
  // Corners were gathered upwards but a clockwise sweep runs down: -225, -135 becomes -135, -225,
  // between start -90 and end -270.
  if (fillClockwise) std::reverse(cuts + 1, cuts + count);
  cuts[count++] = end;
  const Vec2 centre{0.5f, 0.5f};
  for (size_t i = 0; i + 1 < count; ++i) {
    const Vec2 a = EdgePoint(cuts[i]), b = EdgePoint(cuts[i + 1]);
    // A triangle passed as a quad, with its last point doubled.
    const Vec2 n[4] = {centre, a, b, b};
    emit(n);
  }
}

void RawImage::Populate(DrawList& list, const UiDrawItem& item) {
  const Color c = DrawColor(item);
  if (c.a <= 0) return;
  // uvRect is y up; draw lists sample y down.
  const Vec2 tl{uvRect.x, 1 - (uvRect.y + uvRect.height)};
  // A uvRect with y 0 and height 0.25 gives v from 0.75 to 1, the bottom quarter of the texture.
  const Vec2 br{uvRect.x + uvRect.width, 1 - uvRect.y};
  AddLocalRect(list, item, texture, c, item.layout.rect, tl, br);
}

// The size of the part shown: a texture 512 wide with uvRect width 0.5 prefers 256.
float RawImage::PreferredSize(Axis axis) {
  if (!texture) return 0;
  return static_cast<float>(axis == Axis::Horizontal ? texture->width() : texture->height()) * (axis == Axis::Horizontal ? uvRect.width : uvRect.height);
}

namespace {
template <class T>
void GraphicFields(TypeBuilder<T>& t) {
  t.template Field<Color>("color", &T::color);
  t.template Field<bool>("raycastTarget", &T::raycastTarget);
  t.template Method<void, bool>("SetRaycastTarget", &T::SetRaycastTarget);
  t.template Method<void, bool>("SetEnabled", &T::SetEnabled);
}

const bool registered = [] {
  RegisterType<Image>("Image", [](TypeBuilder<Image>& t) {
    GraphicFields(t);
    t.Field("sprite", &Image::sprite);
    t.Field("type", &Image::type);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Method("SetFillAmount", &Image::SetFillAmount);
    t.Method("SetNativeSize", &Image::SetNativeSize);
  });
  RegisterType<RawImage>("RawImage", [](TypeBuilder<RawImage>& t) {
    GraphicFields(t);
    t.Field("texture", &RawImage::texture);
    t.Field("uvRect", &RawImage::uvRect);
  });
  return true;
}();
}  // namespace

}  // namespace platform
