// The CPU rasteriser: each quad is two triangles (0,1,2) and (0,2,3), as a
// GPU draws it, filled scanline by scanline over pixel centres. Spans are
// half-open with the same edge arithmetic on both sides of the shared
// diagonal, so neighbouring triangles never blend a pixel twice.
#include <algorithm>
#include <cmath>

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
// edges included).
int FirstPixel(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

struct Fill {
  const PixelBuffer* texture = nullptr;  // null: solid colour
  float tint[4];                         // straight colour, 0..1
};

inline uint8_t ToByte(float v) {
  v = v < 0 ? 0 : (v > 255 ? 255 : v);
  return static_cast<uint8_t>(v + 0.5f);
}

// Straight-alpha "over": src is premultiplied (0..1), dst straight bytes.
inline void Blend(uint8_t* d, float sr, float sg, float sb, float sa) {
  if (sa <= 0.0f) return;
  const float inv = 1.0f - sa;
  if (d[3] == 255) {
    d[0] = ToByte(sr * 255.0f + d[0] * inv);
    d[1] = ToByte(sg * 255.0f + d[1] * inv);
    d[2] = ToByte(sb * 255.0f + d[2] * inv);
    return;
  }
  const float da = d[3] * (1.0f / 255.0f);
  const float oa = sa + da * inv;
  if (oa <= 0.0f) return;
  const float k = da * inv;
  const float scale = 1.0f / oa;
  d[0] = ToByte((sr * 255.0f + d[0] * k) * scale);
  d[1] = ToByte((sg * 255.0f + d[1] * k) * scale);
  d[2] = ToByte((sb * 255.0f + d[2] * k) * scale);
  d[3] = ToByte(oa * 255.0f);
}

// Bilinear, clamped to the edges, interpolated premultiplied so transparent
// texels do not bleed their colour. Output premultiplied, 0..1.
inline void Sample(const PixelBuffer& tex, float u, float v, float out[4]) {
  const float tx = u * tex.width - 0.5f, ty = v * tex.height - 0.5f;
  const float fx0 = std::floor(tx), fy0 = std::floor(ty);
  const float fx = tx - fx0, fy = ty - fy0;
  int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
  int x1 = x0 + 1, y1 = y0 + 1;
  const int maxX = tex.width - 1, maxY = tex.height - 1;
  x0 = std::clamp(x0, 0, maxX);
  x1 = std::clamp(x1, 0, maxX);
  y0 = std::clamp(y0, 0, maxY);
  y1 = std::clamp(y1, 0, maxY);
  const uint8_t* p00 = tex.At(x0, y0);
  const uint8_t* p10 = tex.At(x1, y0);
  const uint8_t* p01 = tex.At(x0, y1);
  const uint8_t* p11 = tex.At(x1, y1);
  const float w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
  const float a00 = p00[3] * w00, a10 = p10[3] * w10, a01 = p01[3] * w01, a11 = p11[3] * w11;
  constexpr float k = 1.0f / (255.0f * 255.0f);
  out[0] = (p00[0] * a00 + p10[0] * a10 + p01[0] * a01 + p11[0] * a11) * k;
  out[1] = (p00[1] * a00 + p10[1] * a10 + p01[1] * a01 + p11[1] * a11) * k;
  out[2] = (p00[2] * a00 + p10[2] * a10 + p01[2] * a01 + p11[2] * a11) * k;
  out[3] = (a00 + a10 + a01 + a11) * (1.0f / 255.0f);
}

void FillTriangle(const Vec2 p[3], const Vec2 uv[3], const Fill& fill, const PixelBounds& bounds,
                  PixelBuffer& target) {
  const float e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y;
  const float e2x = p[2].x - p[0].x, e2y = p[2].y - p[0].y;
  const float area = e1x * e2y - e2x * e1y;
  if (std::fabs(area) < 1e-6f) return;

  // u and v are affine over the triangle: f(x, y) = f0 + dfdx (x - x0) + dfdy (y - y0).
  const float inv = 1.0f / area;
  const float du1 = uv[1].x - uv[0].x, du2 = uv[2].x - uv[0].x;
  const float dv1 = uv[1].y - uv[0].y, dv2 = uv[2].y - uv[0].y;
  const float dudx = (du1 * e2y - du2 * e1y) * inv, dudy = (du2 * e1x - du1 * e2x) * inv;
  const float dvdx = (dv1 * e2y - dv2 * e1y) * inv, dvdy = (dv2 * e1x - dv1 * e2x) * inv;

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
    if (a.y > b.y || (a.y == b.y && a.x > b.x)) std::swap(a, b);
    edges[edgeCount++] = {a, b};
  }

  const float tr = fill.tint[0], tg = fill.tint[1], tb = fill.tint[2], ta = fill.tint[3];
  for (int row = row0; row < row1; ++row) {
    const float yc = row + 0.5f;
    float xs[2];
    int n = 0;
    for (int i = 0; i < edgeCount && n < 2; ++i) {
      const Edge& e = edges[i];
      if (yc < e.a.y || yc >= e.b.y) continue;
      xs[n++] = e.a.x + (yc - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y);
    }
    if (n < 2) continue;
    const float xl = std::min(xs[0], xs[1]), xr = std::max(xs[0], xs[1]);
    const int col0 = std::max(bounds.x0, FirstPixel(xl));
    const int col1 = std::min(bounds.x1, FirstPixel(xr));
    if (col0 >= col1) continue;
    uint8_t* d = target.At(col0, row);
    if (!fill.texture) {
      const float sa = ta;
      for (int x = col0; x < col1; ++x, d += 4) Blend(d, tr * sa, tg * sa, tb * sa, sa);
      continue;
    }
    const float cx = col0 + 0.5f - p[0].x, cy = yc - p[0].y;
    float u = uv[0].x + dudx * cx + dudy * cy;
    float v = uv[0].y + dvdx * cx + dvdy * cy;
    float s[4];
    for (int x = col0; x < col1; ++x, d += 4, u += dudx, v += dvdx) {
      Sample(*fill.texture, u, v, s);
      const float sa = s[3] * ta;
      Blend(d, s[0] * tr * ta, s[1] * tg * ta, s[2] * tb * ta, sa);
    }
  }
}

}  // namespace

void Rasterize(const DrawList& list, PixelBuffer& target, Vec2 referenceSize) {
  if (target.width <= 0 || target.height <= 0 || referenceSize.x <= 0 || referenceSize.y <= 0) return;
  const float sx = target.width / referenceSize.x, sy = target.height / referenceSize.y;
  for (const DrawQuad& q : list.quads()) {
    if (q.color.a <= 0.0f) continue;
    Fill fill;
    if (q.texture) {
      const PixelBuffer& px = q.texture->pixels();
      if (px.width <= 0 || px.height <= 0) continue;
      fill.texture = &px;
    }
    fill.tint[0] = Clamp01(q.color.r);
    fill.tint[1] = Clamp01(q.color.g);
    fill.tint[2] = Clamp01(q.color.b);
    fill.tint[3] = Clamp01(q.color.a);

    PixelBounds bounds{0, 0, target.width, target.height};
    if (q.clip) {
      bounds.x0 = std::max(bounds.x0, FirstPixel(q.clipRect.x * sx));
      bounds.y0 = std::max(bounds.y0, FirstPixel(q.clipRect.y * sy));
      bounds.x1 = std::min(bounds.x1, FirstPixel((q.clipRect.x + q.clipRect.width) * sx));
      bounds.y1 = std::min(bounds.y1, FirstPixel((q.clipRect.y + q.clipRect.height) * sy));
      if (bounds.x0 >= bounds.x1 || bounds.y0 >= bounds.y1) continue;
    }
    Vec2 c[4];
    for (int i = 0; i < 4; ++i) c[i] = {q.corners[i].x * sx, q.corners[i].y * sy};
    const Vec2 t0[3] = {c[0], c[1], c[2]}, uv0[3] = {q.uv[0], q.uv[1], q.uv[2]};
    const Vec2 t1[3] = {c[0], c[2], c[3]}, uv1[3] = {q.uv[0], q.uv[2], q.uv[3]};
    FillTriangle(t0, uv0, fill, bounds, target);
    FillTriangle(t1, uv1, fill, bounds, target);
  }
}

}  // namespace platform
