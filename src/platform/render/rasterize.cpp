// The CPU rasteriser: each quad is two triangles (0,1,2) and (0,2,3), as a
// GPU draws it, filled scanline by scanline over pixel centres. Spans are
// half-open with the same edge arithmetic on both sides of the shared
// diagonal, so neighbouring triangles never blend a pixel twice.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/render/draw_list.h"

namespace platform {

void DrawList::AddRect(Rect screen, Color color, std::shared_ptr<Texture> texture, Rect uv) {
  DrawQuad q;
  q.texture = std::move(texture);
  q.color = color;
  const float x0 = screen.x, y0 = screen.y, x1 = screen.x + screen.width, y1 = screen.y + screen.height;
  q.corners[0] = {x0, y0};
  q.corners[1] = {x1, y0};
  q.corners[2] = {x1, y1};
  q.corners[3] = {x0, y1};
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  q.uv[0] = {u0, v0};
  q.uv[1] = {u1, v0};
  q.uv[2] = {u1, v1};
  q.uv[3] = {u0, v1};
  quads_.push_back(std::move(q));
}

namespace {

struct PixelBounds {
  int x0, y0, x1, y1;  // half-open
};

// A pixel belongs to a rectangle when its centre lies inside (left and top
// edges included). Saturated far beyond any target, so a huge quad still
// covers it; NaN counts as far to the left.
int FirstPixel(double edge) {
  constexpr double kFar = 1 << 30;
  const double first = std::ceil(edge - 0.5);
  if (!(first > -kFar)) return -(1 << 30);
  if (first > kFar) return 1 << 30;
  return static_cast<int>(first);
}

// Texels in 16.16 fixed point. Saturated far outside any texture: sampling
// clamps to the edge there anyway, and the per-pixel sums stay well inside
// 64 bits.
int64_t Fixed(double texels) {
  constexpr double kFar = 1 << 24;
  texels = texels > -kFar ? (texels < kFar ? texels : kFar) : -kFar;  // NaN: -kFar
  return static_cast<int64_t>(std::llround(texels * 65536.0));
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

struct Fill {
  const PixelBuffer* texture = nullptr;  // null: a solid colour
  float tint[4];                         // straight colour, 0..1
  uint32_t t[4];                         // the same, 0..256
};

inline uint8_t ToByte(float v) {
  v = v < 0 ? 0 : (v > 255 ? 255 : v);
  return static_cast<uint8_t>(v + 0.5f);
}

// x / 255, rounded, for x up to 255 * 255.
[[gnu::always_inline]] inline uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// Straight-alpha "over" of a premultiplied source (0..255) onto straight
// bytes.
[[gnu::always_inline]] inline void Blend(uint8_t* d, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa) {
  if (sa >= 255) {
    // Opaque: the source replaces the pixel.
    d[0] = static_cast<uint8_t>(sr), d[1] = static_cast<uint8_t>(sg), d[2] = static_cast<uint8_t>(sb), d[3] = 255;
    return;
  }
  const uint32_t inv = 255 - sa;
  if (d[3] == 255) [[likely]] {
    d[0] = static_cast<uint8_t>(std::min<uint32_t>(255, sr + Div255(d[0] * inv)));
    d[1] = static_cast<uint8_t>(std::min<uint32_t>(255, sg + Div255(d[1] * inv)));
    d[2] = static_cast<uint8_t>(std::min<uint32_t>(255, sb + Div255(d[2] * inv)));
    return;
  }
  if (sa == 0) return;
  // A translucent target (textures): back to straight alpha.
  const float da = d[3] * (1.0f / 255.0f), k = da * inv * (1.0f / 255.0f);
  const float oa = sa * (1.0f / 255.0f) + k;
  const float scale = 1.0f / oa;
  d[0] = ToByte((sr + d[0] * k) * scale);
  d[1] = ToByte((sg + d[1] * k) * scale);
  d[2] = ToByte((sb + d[2] * k) * scale);
  d[3] = ToByte(oa * 255.0f);
}

// A texture's premultiplied pixels as plain values: writes through uint8_t
// pointers may alias anything, so the loop must not reload these.
struct TexView {
  const uint8_t* data;
  int64_t maxX, maxY;
  size_t stride;  // bytes per row
  uint32_t At(int64_t x, int64_t y) const {
    uint32_t p;
    std::memcpy(&p, data + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4, 4);
    return p;
  }
};

// Pixels are handled as one 32-bit word, R G B A from the lowest byte, with
// two channels per multiply (R and B, G and A in 16-bit lanes).
static_assert(std::endian::native == std::endian::little, "the rasteriser packs RGBA bytes little-endian");
constexpr uint32_t kLanes = 0x00FF00FF;

// a + (b - a) * f / 256 on all four channels, rounded; f is 0..256.
[[gnu::always_inline]] inline uint32_t Lerp4(uint32_t a, uint32_t b, uint32_t f) {
  const uint32_t g = 256 - f;
  const uint32_t rb = (((a & kLanes) * g + (b & kLanes) * f + 0x00800080) >> 8) & kLanes;
  const uint32_t ga = ((((a >> 8) & kLanes) * g + ((b >> 8) & kLanes) * f + 0x00800080)) & ~kLanes;
  return rb | ga;
}

// Bilinear at 16.16 texel coordinates (texel centres at .5 already taken
// off), clamped to the edges. The texture is premultiplied, so transparent
// texels do not bleed their colour; so is the result.
[[gnu::always_inline]] inline uint32_t Sample(const TexView& tex, int64_t tx, int64_t ty) {
  const int64_t maxX = tex.maxX, maxY = tex.maxY;
  int64_t x0 = tx >> 16, y0 = ty >> 16;
  const uint32_t fx = (static_cast<uint64_t>(tx) >> 8) & 255, fy = (static_cast<uint64_t>(ty) >> 8) & 255;
  if ((fx | fy) == 0) return tex.At(std::clamp<int64_t>(x0, 0, maxX), std::clamp<int64_t>(y0, 0, maxY));
  const int64_t x1 = std::clamp<int64_t>(x0 + 1, 0, maxX), y1 = std::clamp<int64_t>(y0 + 1, 0, maxY);
  x0 = std::clamp<int64_t>(x0, 0, maxX);
  y0 = std::clamp<int64_t>(y0, 0, maxY);
  const uint32_t top = Lerp4(tex.At(x0, y0), tex.At(x1, y0), fx);
  const uint32_t bottom = Lerp4(tex.At(x0, y1), tex.At(x1, y1), fx);
  return Lerp4(top, bottom, fy);
}

// A premultiplied pixel "over" an opaque one: S + D * (255 - Sa) / 255.
// Premultiplied colour never exceeds its alpha, so no lane overflows.
[[gnu::always_inline]] inline uint32_t OverOpaque(uint32_t s, uint32_t d) {
  const uint32_t inv = 255 - (s >> 24);
  uint32_t rb = (d & kLanes) * inv + 0x00800080;
  rb = ((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes;
  uint32_t g = ((d >> 8) & 0xFF) * inv + 128;
  g = ((g + (g >> 8)) >> 8) & 0xFF;
  return (s + (rb | (g << 8))) | 0xFF000000u;
}

// One premultiplied pixel onto the target: packed when the target pixel is
// opaque (frames), else through straight alpha (textures).
[[gnu::always_inline]] inline void Put(uint8_t* d, uint32_t s) {
  if ((s >> 24) == 255) {
    std::memcpy(d, &s, 4);
    return;
  }
  if (d[3] == 255) [[likely]] {
    uint32_t dst;
    std::memcpy(&dst, d, 4);
    dst = OverOpaque(s, dst);
    std::memcpy(d, &dst, 4);
    return;
  }
  Blend(d, s & 0xFF, (s >> 8) & 0xFF, (s >> 16) & 0xFF, s >> 24);
}

// A premultiplied pixel times a tint (0..256 per channel): colour by the
// tint's colour and alpha, alpha by the tint's alpha.
[[gnu::always_inline]] inline uint32_t Tint(uint32_t s, uint32_t tr, uint32_t tg, uint32_t tb, uint32_t ta) {
  const uint32_t r = ((s & 0xFF) * tr >> 8) * ta >> 8;
  const uint32_t g = (((s >> 8) & 0xFF) * tg >> 8) * ta >> 8;
  const uint32_t b = (((s >> 16) & 0xFF) * tb >> 8) * ta >> 8;
  const uint32_t a = (s >> 24) * ta >> 8;
  return r | (g << 8) | (b << 16) | (a << 24);
}

// Set-up and edges are worked in double: products of far-off corners would
// overflow a float.
void FillTriangle(const Vec2 p[3], const Vec2 uv[3], const Fill& fill, const PixelBounds& bounds,
                  PixelBuffer& target) {
  const double e1x = double(p[1].x) - p[0].x, e1y = double(p[1].y) - p[0].y;
  const double e2x = double(p[2].x) - p[0].x, e2y = double(p[2].y) - p[0].y;
  const double area = e1x * e2y - e2x * e1y;
  if (!(std::fabs(area) >= 1e-6)) return;

  // u and v are affine over the triangle: f(x, y) = f0 + dfdx (x - x0) + dfdy (y - y0).
  const double inv = 1.0 / area;
  const double du1 = double(uv[1].x) - uv[0].x, du2 = double(uv[2].x) - uv[0].x;
  const double dv1 = double(uv[1].y) - uv[0].y, dv2 = double(uv[2].y) - uv[0].y;
  const double dudx = (du1 * e2y - du2 * e1y) * inv, dudy = (du2 * e1x - du1 * e2x) * inv;
  const double dvdx = (dv1 * e2y - dv2 * e1y) * inv, dvdy = (dv2 * e1x - dv1 * e2x) * inv;

  const float minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
  const int row0 = std::max(bounds.y0, FirstPixel(minY));
  const int row1 = std::min(bounds.y1, FirstPixel(maxY));

  // Edges with their upper end first, so a shared edge computes the same x.
  struct Edge {
    Vec2 a, b;
  };
  Edge edges[3];
  int edgeCount = 0;
  for (int i = 0; i < 3; ++i) {
    Vec2 a = p[i], b = p[(i + 1) % 3];
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    edges[edgeCount++] = {a, b};
  }

  // Solid colour, premultiplied 0..255.
  const uint32_t ta = fill.t[3];
  const uint32_t sr = (fill.t[0] * ta * 255 + 32768) >> 16, sg = (fill.t[1] * ta * 255 + 32768) >> 16,
                 sb = (fill.t[2] * ta * 255 + 32768) >> 16, sa = std::min<uint32_t>(255, (ta * 255 + 128) >> 8);
  const double tw = fill.texture ? fill.texture->width : 0;
  const double th = fill.texture ? fill.texture->height : 0;
  TexView view{};
  if (fill.texture)
    view = {fill.texture->rgba.data(), fill.texture->width - 1, fill.texture->height - 1,
            static_cast<size_t>(fill.texture->width) * 4};  // premultiplied
  const int64_t dtx = Fixed(dudx * tw), dty = Fixed(dvdx * th);
  for (int row = row0; row < row1; ++row) {
    const double yc = row + 0.5;
    double xs[2];
    int n = 0;
    for (int i = 0; i < edgeCount && n < 2; ++i) {
      const Edge& e = edges[i];
      if (yc < e.a.y || yc >= e.b.y) continue;
      xs[n++] = e.a.x + (yc - e.a.y) * (double(e.b.x) - e.a.x) / (double(e.b.y) - e.a.y);
    }
    if (n < 2) continue;
    const double xl = std::min(xs[0], xs[1]), xr = std::max(xs[0], xs[1]);
    const int col0 = std::max(bounds.x0, FirstPixel(xl));
    const int col1 = std::min(bounds.x1, FirstPixel(xr));
    if (col0 >= col1) continue;
    uint8_t* d = target.At(col0, row);
    if (!fill.texture) {
      if (sa >= 255) {
        const uint8_t px[4] = {static_cast<uint8_t>(sr), static_cast<uint8_t>(sg), static_cast<uint8_t>(sb), 255};
        for (int x = col0; x < col1; ++x, d += 4) std::memcpy(d, px, 4);
      } else {
        for (int x = col0; x < col1; ++x, d += 4) Blend(d, sr, sg, sb, sa);
      }
      continue;
    }
    const double cx = col0 + 0.5 - p[0].x, cy = yc - p[0].y;
    const double u = uv[0].x + dudx * cx + dudy * cy;
    const double v = uv[0].y + dvdx * cx + dvdy * cy;
    // Starts are rounded to the 1/256 texel the weights use, so a 1:1
    // picture lands exactly on texel centres instead of a hair before them.
    int64_t tx = Fixed(std::round((u * tw - 0.5) * 256.0) / 256.0);
    int64_t ty = Fixed(std::round((v * th - 0.5) * 256.0) / 256.0);
    const uint32_t tr = fill.t[0], tg = fill.t[1], tb = fill.t[2];
    if ((tr & tg & tb & ta) == 256) {
      // Untinted, the common case.
      for (int x = col0; x < col1; ++x, d += 4, tx += dtx, ty += dty) Put(d, Sample(view, tx, ty));
      continue;
    }
    for (int x = col0; x < col1; ++x, d += 4, tx += dtx, ty += dty) Put(d, Tint(Sample(view, tx, ty), tr, tg, tb, ta));
  }
}

}  // namespace

void Rasterize(const DrawList& list, PixelBuffer& target, Vec2 referenceSize) {
  if (target.width <= 0 || target.height <= 0 || referenceSize.x <= 0 || referenceSize.y <= 0) return;
  const float sx = target.width / referenceSize.x, sy = target.height / referenceSize.y;
  for (const DrawQuad& q : list.quads()) {
    if (!(q.color.a > 0.0f)) continue;  // NaN too
    Fill fill;
    if (q.texture) {
      const PixelBuffer& px = q.texture->premultipliedPixels();
      if (px.width <= 0 || px.height <= 0) continue;
      fill.texture = &px;
    }
    // NaN channels count as 0.
    auto unit = [](float v) { return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f; };
    fill.tint[0] = unit(q.color.r);
    fill.tint[1] = unit(q.color.g);
    fill.tint[2] = unit(q.color.b);
    fill.tint[3] = unit(q.color.a);
    for (int i = 0; i < 4; ++i) fill.t[i] = static_cast<uint32_t>(std::lround(fill.tint[i] * 256.0f));

    PixelBounds bounds{0, 0, target.width, target.height};
    if (q.clip) {
      const Rect& r = q.clipRect;
      if (!Finite({r.x, r.y}) || !Finite({r.width, r.height})) continue;
      bounds.x0 = std::max(bounds.x0, FirstPixel(double(r.x) * sx));
      bounds.y0 = std::max(bounds.y0, FirstPixel(double(r.y) * sy));
      bounds.x1 = std::min(bounds.x1, FirstPixel((double(r.x) + r.width) * sx));
      bounds.y1 = std::min(bounds.y1, FirstPixel((double(r.y) + r.height) * sy));
      if (bounds.x0 >= bounds.x1 || bounds.y0 >= bounds.y1) continue;
    }
    Vec2 c[4];
    bool finite = true;
    for (int i = 0; i < 4; ++i) {
      c[i] = {q.corners[i].x * sx, q.corners[i].y * sy};
      finite = finite && Finite(c[i]) && Finite(q.uv[i]);
    }
    if (!finite) continue;
    const Vec2 t0[3] = {c[0], c[1], c[2]}, uv0[3] = {q.uv[0], q.uv[1], q.uv[2]};
    const Vec2 t1[3] = {c[0], c[2], c[3]}, uv1[3] = {q.uv[0], q.uv[2], q.uv[3]};
    FillTriangle(t0, uv0, fill, bounds, target);
    FillTriangle(t1, uv1, fill, bounds, target);
  }
}

}  // namespace platform
