// The CPU rasteriser: each quad is two triangles (0,1,2) and (0,2,3), as a
// GPU draws it, filled scanline by scanline over pixel centres. Spans are
// half-open with the same edge arithmetic on both sides of the shared
// diagonal, so neighbouring triangles never blend a pixel twice.
//
// A pixel's value depends only on the quads over it, in order, so the rows
// are drawn in bands on a pool of threads and every fast path (straight 1:1
// rows, four samples at a time) gives the bytes of the one-pixel path.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/render/band_pool.h"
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

struct Edge {
  Vec2 a, b;  // the upper end first
};

// One triangle, set up once for every band that draws a part of it.
struct Triangle {
  Fill fill;
  PixelBounds bounds;
  Vec2 p0, uv0;
  Edge edges[3];
  int edgeCount = 0;
  int row0 = 0, row1 = 0;  // the rows it may cover, half-open
  double dudx = 0, dudy = 0, dvdx = 0, dvdy = 0;
  double tw = 0, th = 0;
  TexView view{};
  int64_t dtx = 0, dty = 0;
  uint32_t sr = 0, sg = 0, sb = 0, sa = 0;  // a solid colour, premultiplied 0..255
};

// Set-up and edges are worked in double: products of far-off corners would
// overflow a float. False when the triangle covers no row.
bool SetUp(const Vec2 p[3], const Vec2 uv[3], const Fill& fill, const PixelBounds& bounds, Triangle& t) {
  const double e1x = double(p[1].x) - p[0].x, e1y = double(p[1].y) - p[0].y;
  const double e2x = double(p[2].x) - p[0].x, e2y = double(p[2].y) - p[0].y;
  const double area = e1x * e2y - e2x * e1y;
  if (!(std::fabs(area) >= 1e-6)) return false;

  // u and v are affine over the triangle: f(x, y) = f0 + dfdx (x - x0) + dfdy (y - y0).
  const double inv = 1.0 / area;
  const double du1 = double(uv[1].x) - uv[0].x, du2 = double(uv[2].x) - uv[0].x;
  const double dv1 = double(uv[1].y) - uv[0].y, dv2 = double(uv[2].y) - uv[0].y;
  t.dudx = (du1 * e2y - du2 * e1y) * inv, t.dudy = (du2 * e1x - du1 * e2x) * inv;
  t.dvdx = (dv1 * e2y - dv2 * e1y) * inv, t.dvdy = (dv2 * e1x - dv1 * e2x) * inv;

  const float minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
  t.row0 = std::max(bounds.y0, FirstPixel(minY));
  t.row1 = std::min(bounds.y1, FirstPixel(maxY));
  if (t.row0 >= t.row1) return false;

  // Edges with their upper end first, so a shared edge computes the same x.
  t.edgeCount = 0;
  for (int i = 0; i < 3; ++i) {
    Vec2 a = p[i], b = p[(i + 1) % 3];
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    t.edges[t.edgeCount++] = {a, b};
  }

  t.fill = fill;
  t.bounds = bounds;
  t.p0 = p[0];
  t.uv0 = uv[0];
  const uint32_t ta = fill.t[3];
  t.sr = (fill.t[0] * ta * 255 + 32768) >> 16, t.sg = (fill.t[1] * ta * 255 + 32768) >> 16;
  t.sb = (fill.t[2] * ta * 255 + 32768) >> 16, t.sa = std::min<uint32_t>(255, (ta * 255 + 128) >> 8);
  if (fill.texture) {
    t.tw = fill.texture->width, t.th = fill.texture->height;
    t.view = {fill.texture->rgba.data(), fill.texture->width - 1, fill.texture->height - 1,
              static_cast<size_t>(fill.texture->width) * 4};  // premultiplied
  }
  t.dtx = Fixed(t.dudx * t.tw), t.dty = Fixed(t.dvdx * t.th);
  return true;
}

// The tint of a textured span: none, or 0..256 per channel.
template <bool kTinted>
struct Shade {
  uint32_t r, g, b, a;
  uint32_t operator()(uint32_t s) const { return kTinted ? Tint(s, r, g, b, a) : s; }
};

// n source pixels in a row of the texture onto a row of the target. Runs of
// four untinted opaque ones are copied, of four transparent ones skipped
// (a premultiplied pixel of alpha 0 is all zero, and tints keep it so).
template <bool kTinted>
void PutRow(uint8_t* d, const uint8_t* s, int64_t n, Shade<kTinted> shade) {
  int64_t i = 0;
  for (; i + 4 <= n; i += 4, d += 16, s += 16) {
    uint32_t px[4];
    std::memcpy(px, s, 16);
    if (((px[0] | px[1] | px[2] | px[3]) >> 24) == 0) continue;
    if (!kTinted && ((px[0] & px[1] & px[2] & px[3]) >> 24) == 255) {
      std::memcpy(d, px, 16);
      continue;
    }
    for (int k = 0; k < 4; ++k) Put(d + 4 * k, shade(px[k]));
  }
  for (; i < n; ++i, d += 4, s += 4) {
    uint32_t px;
    std::memcpy(&px, s, 4);
    Put(d, shade(px));
  }
}

// One texel over n pixels (left or right of the texture, edges clamped).
template <bool kTinted>
void PutRepeated(uint8_t* d, uint32_t s, int64_t n, Shade<kTinted> shade) {
  s = shade(s);
  for (int64_t i = 0; i < n; ++i, d += 4) Put(d, s);
}

// A span that steps one texel a pixel along a texture row, on texel centres:
// the texels as they are, with the edges clamped.
template <bool kTinted>
void StraightSpan(uint8_t* d, int64_t n, const TexView& tex, int64_t x, int64_t y, Shade<kTinted> shade) {
  const uint8_t* row = tex.data + static_cast<size_t>(std::clamp<int64_t>(y, 0, tex.maxY)) * tex.stride;
  const int64_t first = std::clamp<int64_t>(-x, 0, n);
  const int64_t last = std::max(first, std::min(n, tex.maxX + 1 - x));
  if (first > 0) PutRepeated(d, tex.At(0, std::clamp<int64_t>(y, 0, tex.maxY)), first, shade);
  PutRow(d + 4 * first, row + 4 * (x + first), last - first, shade);
  if (last < n) PutRepeated(d + 4 * last, tex.At(tex.maxX, std::clamp<int64_t>(y, 0, tex.maxY)), n - last, shade);
}

// Texture coordinates at least 0 and below these are a texel before the last
// column and row: the four texels of a bilinear sample need no clamping.
struct Interior {
  uint64_t x, y;
  explicit Interior(const TexView& tex)
      : x(static_cast<uint64_t>(tex.maxX) << 16), y(static_cast<uint64_t>(tex.maxY) << 16) {}
  bool operator()(int64_t tx, int64_t ty) const {
    return static_cast<uint64_t>(tx) < x && static_cast<uint64_t>(ty) < y;
  }
};

// Bilinear samples one pixel at a time, stepping (dtx, dty) texels a pixel.
// Four transparent texels leave the target as it is.
template <bool kTinted>
void SampledPixels(uint8_t* d, int64_t n, const TexView& tex, int64_t tx, int64_t ty, int64_t dtx, int64_t dty,
                   Shade<kTinted> shade) {
  const Interior inside(tex);
  for (int64_t i = 0; i < n; ++i, d += 4, tx += dtx, ty += dty) {
    uint32_t s;
    if (inside(tx, ty)) {
      const uint8_t* p = tex.data + static_cast<size_t>(ty >> 16) * tex.stride + static_cast<size_t>(tx >> 16) * 4;
      uint32_t t00, t01, t10, t11;
      std::memcpy(&t00, p, 4);
      std::memcpy(&t01, p + 4, 4);
      std::memcpy(&t10, p + tex.stride, 4);
      std::memcpy(&t11, p + tex.stride + 4, 4);
      if ((t00 | t01 | t10 | t11) == 0) continue;
      const uint32_t fx = (static_cast<uint64_t>(tx) >> 8) & 255, fy = (static_cast<uint64_t>(ty) >> 8) & 255;
      s = Lerp4(Lerp4(t00, t01, fx), Lerp4(t10, t11, fx), fy);
    } else {
      s = Sample(tex, tx, ty);
    }
    Put(d, shade(s));
  }
}

#if defined(__SSE2__)
// Four pixels at a time in SSE2 (every x86-64 has it), a channel in each
// 16-bit lane. The sums of Lerp4, Tint and OverOpaque never exceed 16 bits a
// channel, so the lanes give the same values as the packed words.
struct FourPixels {
  __m128i stepsX, stepsY;  // the low 32 bits of 0..3 steps
  __m128i colour, alpha;   // the tint: r g b 256 twice, and its alpha
  __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(128), full = _mm_set1_epi16(256);
  __m128i opaque = _mm_set1_epi32(int(0xFF000000u)), lanes255 = _mm_set1_epi32(255);

  template <bool kTinted>
  FourPixels(int64_t dtx, int64_t dty, Shade<kTinted> shade)
      : stepsX(_mm_setr_epi32(0, int(uint32_t(dtx)), int(uint32_t(2 * dtx)), int(uint32_t(3 * dtx)))),
        stepsY(_mm_setr_epi32(0, int(uint32_t(dty)), int(uint32_t(2 * dty)), int(uint32_t(3 * dty)))),
        colour(_mm_setr_epi16(short(shade.r), short(shade.g), short(shade.b), 256, short(shade.r), short(shade.g),
                              short(shade.b), 256)),
        alpha(_mm_set1_epi16(short(shade.a))) {}

  // Bilinear of two pixels' texels with weights fx, fy (one a pixel in its
  // four lanes), tinted, "over" two opaque target pixels.
  template <bool kTinted>
  __m128i Two(__m128i t00, __m128i t01, __m128i t10, __m128i t11, __m128i fx, __m128i fy, __m128i target) const {
    const __m128i gx = _mm_sub_epi16(full, fx), gy = _mm_sub_epi16(full, fy);
    const __m128i top = _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(t00, gx), _mm_mullo_epi16(t01, fx)), round), 8);
    const __m128i bottom = _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(t10, gx), _mm_mullo_epi16(t11, fx)), round), 8);
    __m128i s = _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(top, gy), _mm_mullo_epi16(bottom, fy)), round), 8);
    if constexpr (kTinted)
      s = _mm_srli_epi16(_mm_mullo_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, colour), 8), alpha), 8);
    const __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), sa);
    __m128i under = _mm_add_epi16(_mm_mullo_epi16(target, inv), round);
    under = _mm_srli_epi16(_mm_add_epi16(under, _mm_srli_epi16(under, 8)), 8);
    return _mm_add_epi16(s, under);
  }

  // Four pixels whose samples all lie inside a texture under 2^15 texels
  // each way (see Interior) onto four opaque target pixels; false, with
  // nothing written, when a target pixel is not opaque.
  template <bool kTinted>
  [[gnu::always_inline]] bool Draw(uint8_t* d, const TexView& tex, int64_t tx, int64_t ty, int64_t dtx,
                                   int64_t dty) const {
    const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(target, opaque), opaque)) != 0xFFFF) return false;
    // Inside a texture narrower and lower than 2^15 texels the coordinates
    // are below 2^31, so 32 bits hold them and their sums.
    const uint32_t x = uint32_t(tx), y = uint32_t(ty), sx = uint32_t(dtx), sy = uint32_t(dty);
    const uint8_t* data = tex.data;
    const size_t stride = tex.stride;
    auto at = [data, stride](uint32_t u, uint32_t v) { return data + size_t(v >> 16) * stride + size_t(u >> 16) * 4; };
    const uint8_t* p0 = at(x, y);
    const uint8_t* p1 = at(x + sx, y + sy);
    const uint8_t* p2 = at(x + 2 * sx, y + 2 * sy);
    const uint8_t* p3 = at(x + 3 * sx, y + 3 * sy);
    // Each row's two texels in one 8-byte load.
    auto pair = [](const uint8_t* texel) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texel)); };
    const __m128i top01 = _mm_unpacklo_epi64(pair(p0), pair(p1));
    const __m128i top23 = _mm_unpacklo_epi64(pair(p2), pair(p3));
    const __m128i bottom01 = _mm_unpacklo_epi64(pair(p0 + stride), pair(p1 + stride));
    const __m128i bottom23 = _mm_unpacklo_epi64(pair(p2 + stride), pair(p3 + stride));
    const __m128i any = _mm_or_si128(_mm_or_si128(top01, top23), _mm_or_si128(bottom01, bottom23));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) == 0xFFFF) return true;  // all transparent
    auto evens = [](__m128i a, __m128i b) {
      return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
    };
    auto odds = [](__m128i a, __m128i b) {
      return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
    };
    const __m128i t00 = evens(top01, top23), t01 = odds(top01, top23);
    const __m128i t10 = evens(bottom01, bottom23), t11 = odds(bottom01, bottom23);
    // The weights: bits 8..15 of the coordinates.
    __m128i wx = _mm_add_epi32(_mm_set1_epi32(int(x)), stepsX);
    __m128i wy = _mm_add_epi32(_mm_set1_epi32(int(y)), stepsY);
    wx = _mm_and_si128(_mm_srli_epi32(wx, 8), lanes255), wy = _mm_and_si128(_mm_srli_epi32(wy, 8), lanes255);
    wx = _mm_or_si128(wx, _mm_slli_epi32(wx, 16)), wy = _mm_or_si128(wy, _mm_slli_epi32(wy, 16));
    const __m128i first = Two<kTinted>(
        _mm_unpacklo_epi8(t00, zero), _mm_unpacklo_epi8(t01, zero), _mm_unpacklo_epi8(t10, zero),
        _mm_unpacklo_epi8(t11, zero), _mm_unpacklo_epi32(wx, wx), _mm_unpacklo_epi32(wy, wy),
        _mm_unpacklo_epi8(target, zero));
    const __m128i last = Two<kTinted>(
        _mm_unpackhi_epi8(t00, zero), _mm_unpackhi_epi8(t01, zero), _mm_unpackhi_epi8(t10, zero),
        _mm_unpackhi_epi8(t11, zero), _mm_unpackhi_epi32(wx, wx), _mm_unpackhi_epi32(wy, wy),
        _mm_unpackhi_epi8(target, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_or_si128(_mm_packus_epi16(first, last), opaque));
    return true;
  }
};
#endif

// Any other textured span: bilinear, stepping (dtx, dty) texels a pixel,
// four pixels at a time where they can be.
template <bool kTinted>
[[gnu::always_inline]] inline void SampledSpan(uint8_t* d, int64_t n, const TexView& tex, int64_t tx, int64_t ty,
                                               int64_t dtx, int64_t dty, Shade<kTinted> shade) {
  int64_t i = 0;
#if defined(__SSE2__)
  const Interior inside(tex);
  const FourPixels four(dtx, dty, shade);
  if (tex.maxX < (1 << 15) && tex.maxY < (1 << 15)) {
    for (; i + 4 <= n; i += 4, d += 16, tx += 4 * dtx, ty += 4 * dty) {
      // The samples lie on a line, so the first and last inside means all four.
      if (inside(tx, ty) && inside(tx + 3 * dtx, ty + 3 * dty) && four.Draw<kTinted>(d, tex, tx, ty, dtx, dty))
        continue;
      SampledPixels(d, 4, tex, tx, ty, dtx, dty, shade);
    }
  }
#endif
  SampledPixels(d, n - i, tex, tx, ty, dtx, dty, shade);
}

template <bool kTinted>
[[gnu::always_inline]] inline void TexturedSpan(uint8_t* d, int64_t n, const Triangle& t, int64_t tx, int64_t ty, Shade<kTinted> shade) {
  // One texel a pixel across, none down, starting on a texel centre (the
  // weights use bits 8..15 only).
  if (t.dtx == 65536 && t.dty == 0 && ((tx | ty) & 0xFF00) == 0)
    StraightSpan(d, n, t.view, tx >> 16, ty >> 16, shade);
  else
    SampledSpan(d, n, t.view, tx, ty, t.dtx, t.dty, shade);
}

// The triangle's pixels in rows [rowBegin, rowEnd).
void DrawRows(const Triangle& t, int rowBegin, int rowEnd, PixelBuffer& target) {
  const int row0 = std::max(t.row0, rowBegin), row1 = std::min(t.row1, rowEnd);
  const Fill& fill = t.fill;
  const uint32_t tr = fill.t[0], tg = fill.t[1], tb = fill.t[2], ta = fill.t[3];
  const bool tinted = (tr & tg & tb & ta) != 256;
  for (int row = row0; row < row1; ++row) {
    const double yc = row + 0.5;
    double xs[2];
    int n = 0;
    for (int i = 0; i < t.edgeCount && n < 2; ++i) {
      const Edge& e = t.edges[i];
      if (yc < e.a.y || yc >= e.b.y) continue;
      xs[n++] = e.a.x + (yc - e.a.y) * (double(e.b.x) - e.a.x) / (double(e.b.y) - e.a.y);
    }
    if (n < 2) continue;
    const double xl = std::min(xs[0], xs[1]), xr = std::max(xs[0], xs[1]);
    const int col0 = std::max(t.bounds.x0, FirstPixel(xl));
    const int col1 = std::min(t.bounds.x1, FirstPixel(xr));
    if (col0 >= col1) continue;
    uint8_t* d = target.At(col0, row);
    if (!fill.texture) {
      if (t.sa >= 255) {
        const uint8_t px[4] = {static_cast<uint8_t>(t.sr), static_cast<uint8_t>(t.sg), static_cast<uint8_t>(t.sb), 255};
        for (int x = col0; x < col1; ++x, d += 4) std::memcpy(d, px, 4);
      } else {
        for (int x = col0; x < col1; ++x, d += 4) Blend(d, t.sr, t.sg, t.sb, t.sa);
      }
      continue;
    }
    const double cx = col0 + 0.5 - t.p0.x, cy = yc - t.p0.y;
    const double u = t.uv0.x + t.dudx * cx + t.dudy * cy;
    const double v = t.uv0.y + t.dvdx * cx + t.dvdy * cy;
    // Starts are rounded to the 1/256 texel the weights use, so a 1:1
    // picture lands exactly on texel centres instead of a hair before them.
    const int64_t tx = Fixed(std::round((u * t.tw - 0.5) * 256.0) / 256.0);
    const int64_t ty = Fixed(std::round((v * t.th - 0.5) * 256.0) / 256.0);
    if (tinted)
      TexturedSpan(d, col1 - col0, t, tx, ty, Shade<true>{tr, tg, tb, ta});
    else
      TexturedSpan(d, col1 - col0, t, tx, ty, Shade<false>{});
  }
}

// Every triangle of a list, in painter's order.
std::vector<Triangle> SetUpList(const DrawList& list, const PixelBuffer& target, Vec2 referenceSize) {
  std::vector<Triangle> triangles;
  if (target.width <= 0 || target.height <= 0 || referenceSize.x <= 0 || referenceSize.y <= 0) return triangles;
  triangles.reserve(list.size() * 2);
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
    Triangle t;
    if (SetUp(t0, uv0, fill, bounds, t)) triangles.push_back(t);
    if (SetUp(t1, uv1, fill, bounds, t)) triangles.push_back(t);
  }
  return triangles;
}

// Rows [row0, row1): cleared first when a clear colour is given, then every
// triangle that reaches them.
void DrawBand(const std::vector<Triangle>& triangles, int row0, int row1, PixelBuffer& target, const uint32_t* clear) {
  if (clear) {
    // One row a pixel at a time, the others copied from it.
    uint8_t* first = target.At(0, row0);
    for (int x = 0; x < target.width; ++x) std::memcpy(first + 4 * x, clear, 4);
    for (int y = row0 + 1; y < row1; ++y) std::memcpy(target.At(0, y), first, size_t(target.width) * 4);
  }
  for (const Triangle& t : triangles)
    if (t.row0 < row1 && t.row1 > row0) DrawRows(t, row0, row1, target);
}

// Bands this tall keep a band's rows of a 1920-wide frame (120 kB) in a
// core's own cache while every quad over them is drawn.
constexpr int kBandRows = 16;
// Below this many pixels a frame is drawn on the calling thread: waking the
// pool would cost more than it saves.
constexpr int64_t kPoolPixels = 1 << 16;

void DrawBands(const DrawList& list, PixelBuffer& target, Vec2 referenceSize, const uint32_t* clear) {
  if (target.width <= 0 || target.height <= 0) return;
  const std::vector<Triangle> triangles = SetUpList(list, target, referenceSize);
  const int bands = (target.height + kBandRows - 1) / kBandRows;
  auto band = [&](int b) { DrawBand(triangles, b * kBandRows, std::min(target.height, (b + 1) * kBandRows), target, clear); };
  if (int64_t{target.width} * target.height < kPoolPixels) {
    for (int b = 0; b < bands; ++b) band(b);
    return;
  }
  ForEachBand(bands, band);
}

}  // namespace

void Rasterize(const DrawList& list, PixelBuffer& target, Vec2 referenceSize) {
  DrawBands(list, target, referenceSize, nullptr);
}

void Rasterize(const DrawList& list, PixelBuffer& target, Vec2 referenceSize, Color clear) {
  auto byte = [](float v) { return static_cast<uint32_t>(static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f)); };
  const uint32_t px = byte(clear.r) | byte(clear.g) << 8 | byte(clear.b) << 16 | byte(clear.a) << 24;
  DrawBands(list, target, referenceSize, &px);
}

void RasterizeRows(const DrawList& list, PixelBuffer& target, Vec2 referenceSize, int row0, int row1) {
  row0 = std::max(row0, 0), row1 = std::min(row1, target.height);
  if (target.width <= 0 || row0 >= row1) return;
  DrawBand(SetUpList(list, target, referenceSize), row0, row1, target, nullptr);
}

}  // namespace platform
