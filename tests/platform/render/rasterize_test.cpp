/*
 * Checks the software rasteriser and the layers above it by reading back pixels. Each test fills a
 * DrawList with quads, draws it into a PixelBuffer through Rasterize, RasterizeRows, a backend or
 * a Renderer, and looks at the result. Expected colours come from arithmetic on single pixels,
 * from drawing the same list in another way, or from a stored reference picture. The reference
 * size passed along is the coordinate space of the quads, which is scaled to the target. Renderer
 * tests draw by stepping the Runtime, so a Runtime is created first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/runtime.h"
#include "platform/render/backend.h"
#include "platform/render/picture_file.h"
#include "platform/render/renderer.h"

using namespace platform;

namespace {

// Channels are ints, not bytes, so that ExpectNear can subtract them and get a signed difference.
struct Rgba {
  int r, g, b, a;
};

Rgba At(const PixelBuffer& p, int x, int y) {
  const uint8_t* px = p.At(x, y);
  return {px[0], px[1], px[2], px[3]};
}

// Checks each channel on its own, so one failure names all the channels that are off. The
// tolerance leaves room for rounding in blending and sampling; 0 asks for exact bytes.
void ExpectNear(Rgba got, Rgba want, int tolerance, const std::string& where) {
  EXPECT_LE(std::abs(got.r - want.r), tolerance) << where << " r=" << got.r << " want " << want.r;
  EXPECT_LE(std::abs(got.g - want.g), tolerance) << where << " g=" << got.g << " want " << want.g;
  EXPECT_LE(std::abs(got.b - want.b), tolerance) << where << " b=" << got.b << " want " << want.b;
  EXPECT_LE(std::abs(got.a - want.a), tolerance) << where << " a=" << got.a << " want " << want.a;
}

// Fills the buffer with straight RGBA, four bytes a pixel. Fill values must lie in 0 to 255, as
// the casts would wrap others.
PixelBuffer Canvas(int w, int h, Rgba fill) {
  PixelBuffer p;
  p.Resize(w, h);
  for (size_t i = 0; i < p.rgba.size(); i += 4) {
    p.rgba[i] = static_cast<uint8_t>(fill.r);
    p.rgba[i + 1] = static_cast<uint8_t>(fill.g);
    p.rgba[i + 2] = static_cast<uint8_t>(fill.b);
    p.rgba[i + 3] = static_cast<uint8_t>(fill.a);
  }
  return p;
}

std::shared_ptr<Texture> Solid(int w, int h, Rgba c) { return std::make_shared<Texture>(Canvas(w, h, c)); }

// A square with sides of 2 * half, turned about its centre. Corners run top left, top right,
// bottom right, bottom left before turning, the same order as uv. As y grows downwards, positive
// degrees turn it clockwise on screen.
DrawQuad Rotated(Vec2 centre, float half, float degrees, Color color) {
  DrawQuad q;
  q.color = color;
  const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
  const Vec2 local[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  for (int i = 0; i < 4; ++i) q.corners[i] = {centre.x + local[i].x * c - local[i].y * s, centre.y + local[i].x * s + local[i].y * c};
  return q;
}

constexpr Rgba kBlack{0, 0, 0, 255};

// A 128x96 frame of the ways a textured quad is sampled: rotated and scaled
// (four pixels at a time inside the picture, one at a time along its edges),
// tinted, mirrored, clipped, off the frame's edge, and 1:1 rows.
DrawList SamplingScene() {
  PixelBuffer gradient;
  // The size is no power of two, and all four channels vary, so a sample taken from the wrong
  // place shows up as a wrong colour.
  gradient.Resize(37, 29);
  for (int y = 0; y < 29; ++y)
    for (int x = 0; x < 37; ++x) {
      uint8_t* d = gradient.At(x, y);
      // Red and green stay in range (at most 252, at least 31), while x * y reaches 1008 and wraps
      // on purpose of the cast, giving blue sharp jumps from 255 to 0 between neighbours.
      d[0] = static_cast<uint8_t>(x * 7), d[1] = static_cast<uint8_t>(255 - y * 8), d[2] = static_cast<uint8_t>(x * y);
      // Alpha climbs from 0 at the top left and is full once x + y reaches 29, so one texture has
      // transparent, blended and opaque texels.
      d[3] = static_cast<uint8_t>(std::min(255, (x + y) * 9));
    }
  PixelBuffer checker;
  checker.Resize(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      uint8_t* d = checker.At(x, y);
      const bool light = (x / 4 + y / 4) % 2 == 0;
      d[0] = light ? 240 : 20, d[1] = light ? 200 : 60, d[2] = light ? 90 : 160, d[3] = 255;
    }
  const auto translucent = std::make_shared<Texture>(gradient), opaque = std::make_shared<Texture>(checker);
  DrawList list;
  // The uv window is 4 by 3 textures, so the 16x16 checker covers only the first 32x32 pixels at
  // twice its size. Beyond that uv is past 1 and the edge texels are repeated.
  list.AddRect({0, 0, 128, 96}, {1, 1, 1, 1}, opaque, {0, 0, 4, 3});
  const float turns[] = {0, 17, 45, 100, 213, 333};
  for (int i = 0; i < 6; ++i) {
    DrawQuad q = Rotated({20.0f + i * 18.3f, 24.0f + (i % 2) * 40.5f}, 9.0f + i * 3.1f, turns[i],
                         i % 3 == 1 ? Color{1, 0.6f, 0.3f, 0.8f} : Color{1, 1, 1, 1});
    q.texture = i == 4 ? opaque : translucent;
    // Swapping u between left and right corners mirrors the picture without moving the quad.
    if (i == 3) q.uv[0] = {1, 0}, q.uv[1] = {0, 0}, q.uv[2] = {0, 1}, q.uv[3] = {1, 1};
    if (i == 5) q.clip = true, q.clipRect = {90, 30, 30, 50};
    list.Add(q);
  }
  list.AddRect({-9.5f, 70.25f, 60, 40}, {1, 1, 1, 1}, translucent);
  // Drawn at its own 37x29 size on whole pixels, so each pixel matches one texel. The next quad
  // does the same with a tint and runs past the right edge, since 100 + 37 is more than 128.
  list.AddRect({70, 60, 37, 29}, {1, 1, 1, 1}, translucent);
  list.AddRect({100, 5, 37, 29}, {0.5f, 1, 1, 0.7f}, translucent);
  return list;
}

}  // namespace

// One case per way a quad is drawn; each checks chosen pixels of a 64x64
// target whose reference size is also 64x64.
TEST(Rasterize, DrawsQuadsAsExpectedAtChosenPixels) {
  struct Probe {
    int x, y;
    Rgba want;
  };
  struct Case {
    const char* name;
    std::function<void(DrawList&)> draw;
    Rgba background;
    std::vector<Probe> probes;
  };
  // Built once by calling the lambda on the spot; the cases capture the shared pointer, so they
  // all sample the same texture.
  auto checker = [] {
    // 4x4 texture in 2x2 blocks: red, green / blue, white.
    PixelBuffer p;
    p.Resize(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        const Rgba c = y < 2 ? (x < 2 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255})
                             : (x < 2 ? Rgba{0, 0, 255, 255} : Rgba{255, 255, 255, 255});
        uint8_t* d = p.At(x, y);
        d[0] = c.r, d[1] = c.g, d[2] = c.b, d[3] = c.a;
      }
    return std::make_shared<Texture>(p);
  }();
  // How the numbers arise: a pixel is covered when its centre is, so a rect from 10 to 40 fills
  // columns 10 to 39. The turned square's tips lie 14.142 * 1.414 = 20 from its centre, so 17
  // along an axis is inside and 12 + 12 diagonally is outside. White at half alpha over blue 200
  // gives 255 * 0.5 + 200 * 0.5 = 227.5, hence 228. Over a transparent target only alpha becomes
  // 128, and red stays 255.
  const std::vector<Case> cases = {
      {"filled rect covers pixel centres inside, left/top edges included",
       [](DrawList& l) { l.AddRect({10, 20, 30, 10}, {1, 0, 0, 1}); },
       kBlack,
       {{10, 20, {255, 0, 0, 255}}, {39, 29, {255, 0, 0, 255}}, {9, 20, kBlack}, {40, 25, kBlack}, {20, 30, kBlack},
        {20, 19, kBlack}}},
      {"rotated 45 degrees is a diamond",
       [](DrawList& l) { l.Add(Rotated({32, 32}, 14.142f, 45, {0, 1, 0, 1})); },
       kBlack,
       {{32, 32, {0, 255, 0, 255}}, {32 + 17, 32, {0, 255, 0, 255}}, {32, 32 - 18, {0, 255, 0, 255}},
        {32 + 12, 32 + 12, kBlack}, {32 - 13, 32 - 13, kBlack}}},
      {"tint multiplies the texture",
       [](DrawList& l) { l.AddRect({0, 0, 64, 64}, {1, 0.5f, 0.25f, 1}, Solid(2, 2, {255, 255, 255, 255})); },
       kBlack,
       {{5, 5, {255, 128, 64, 255}}, {60, 60, {255, 128, 64, 255}}}},
      {"half alpha blends over an opaque background",
       [](DrawList& l) { l.AddRect({0, 0, 64, 64}, {1, 1, 1, 0.5f}); },
       {0, 0, 200, 255},
       {{30, 30, {128, 128, 228, 255}}}},
      {"straight alpha over a transparent target keeps the colour",
       [](DrawList& l) { l.AddRect({0, 0, 64, 64}, {1, 0, 0, 0.5f}); },
       {0, 0, 0, 0},
       {{30, 30, {255, 0, 0, 128}}}},
      {"clip rectangle limits the quad",
       [](DrawList& l) {
         // AddRect is not given a clip here, so the quad is built by hand. The clip covers columns
         // 16 to 31 and rows 8 to 15, and the probes sit just inside and just outside.
         DrawQuad q;
         q.color = {1, 1, 0, 1};
         q.corners[0] = {0, 0}, q.corners[1] = {64, 0}, q.corners[2] = {64, 64}, q.corners[3] = {0, 64};
         q.clip = true;
         q.clipRect = {16, 8, 16, 8};
         l.Add(q);
       },
       kBlack,
       {{16, 8, {255, 255, 0, 255}}, {31, 15, {255, 255, 0, 255}}, {15, 10, kBlack}, {32, 10, kBlack}, {20, 16, kBlack},
        {20, 7, kBlack}}},
      {"uv window picks part of a texture",
       [checker](DrawList& l) { l.AddRect({0, 0, 64, 64}, {1, 1, 1, 1}, checker, {0.5f, 0.5f, 0.5f, 0.5f}); },
       kBlack,
       {{32, 32, {255, 255, 255, 255}}, {60, 60, {255, 255, 255, 255}}}},
      {"flipped uv mirrors the texture",
       [checker](DrawList& l) { l.AddRect({0, 0, 64, 64}, {1, 1, 1, 1}, checker, {1, 0, -1, 1}); },
       kBlack,
       {{8, 8, {0, 255, 0, 255}}, {56, 8, {255, 0, 0, 255}}, {8, 56, {255, 255, 255, 255}}}},
      {"bilinear sampling blends neighbouring texels and clamps at the edges",
       [](DrawList& l) {
         // Each texel is 32 pixels wide. Pixel 32 has its centre at 32.5 / 32 - 0.5 = 0.516 of the
         // way from black to white, which is 132; pixel 31 is at 0.484, which is 124. Pixel 0
         // falls before the first texel's centre and clamps to black.
         PixelBuffer p = Canvas(2, 1, {0, 0, 0, 255});
         p.At(1, 0)[0] = p.At(1, 0)[1] = p.At(1, 0)[2] = 255;
         l.AddRect({0, 0, 64, 64}, {1, 1, 1, 1}, std::make_shared<Texture>(p));
       },
       {9, 9, 9, 255},
       {{0, 10, {0, 0, 0, 255}}, {63, 10, {255, 255, 255, 255}}, {32, 10, {132, 132, 132, 255}},
        {31, 10, {124, 124, 124, 255}}}},
      {"transparent texels do not darken the edge of what is drawn",
       [](DrawList& l) {
         // The left texel is transparent black. Colours have to be weighted by alpha when mixed:
         // at pixel 32 alpha is 0.516 * 255 = 132 but red stays 255. A plain mix would darken red
         // to 132 as well.
         PixelBuffer p = Canvas(2, 1, {0, 0, 0, 0});
         p.At(1, 0)[0] = 255, p.At(1, 0)[3] = 255;
         l.AddRect({0, 0, 64, 64}, {1, 1, 1, 1}, std::make_shared<Texture>(p));
       },
       {0, 0, 0, 0},
       {{32, 10, {255, 0, 0, 132}}, {0, 10, {0, 0, 0, 0}}}},
  };
  for (const Case& c : cases) {
    // A fresh target for each case, so nothing drawn by one case can satisfy the next.
    PixelBuffer target = Canvas(64, 64, c.background);
    DrawList list;
    c.draw(list);
    Rasterize(list, target, {64, 64});
    for (const Probe& p : c.probes)
      ExpectNear(At(target, p.x, p.y), p.want, 2, std::string(c.name) + " at " + std::to_string(p.x) + "," + std::to_string(p.y));
  }
}

TEST(Rasterize, TranslucentQuadsNeverBlendAPixelTwiceAlongSharedEdges) {
  // A rotated quad (two triangles sharing a diagonal) and two rects sharing a
  // fractional edge: every covered pixel is blended exactly once.
  PixelBuffer target = Canvas(64, 64, kBlack);
  DrawList list;
  // Fractional centre and angle keep the corners off whole pixels, where an edge rule could pass
  // by luck.
  list.Add(Rotated({20.3f, 20.7f}, 12.4f, 33, {1, 1, 1, 0.5f}));
  list.AddRect({40, 40.25f, 10.3f, 20}, {1, 1, 1, 0.5f});
  // Starts at 50.3, where the rect before it ends (40 + 10.3). Column 50 has its centre at 50.5
  // and belongs to this one. It ends at 59.4, so column 58 is the last covered.
  list.AddRect({50.3f, 40.25f, 9.1f, 20}, {1, 1, 1, 0.5f});
  Rasterize(list, target, {64, 64});
  std::set<int> values;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) values.insert(At(target, x, y).r);
  // White at half alpha over black gives 128 when blended once; a second blend would give 192, and
  // partial edge coverage would give other values.
  EXPECT_EQ(values, (std::set<int>{0, 128}));
  // No gap between the two rects either.
  for (int x = 40; x < 59; ++x) EXPECT_EQ(At(target, x, 50).r, 128) << x;
}

// Quads a bug elsewhere may produce: each must draw what it covers (or
// nothing) without reaching outside the target or running away.
TEST(Rasterize, HugeNonFiniteAndFarUvQuadsStayWellDefined) {
  const float nan = std::nanf(""), inf = INFINITY;
  // Left half red, right half blue; uv far past 1 samples the right edge.
  PixelBuffer halves = Canvas(2048, 1, {255, 0, 0, 255});
  // Only red and blue change; alpha stays 255. The two halves tell which end of the texture a
  // clamped uv landed on.
  for (int x = 1024; x < 2048; ++x) halves.At(x, 0)[0] = 0, halves.At(x, 0)[2] = 255;
  const auto wide = std::make_shared<Texture>(halves);
  // Takes the corners as given, so a single one can be made NaN or infinite, which AddRect's
  // position and size cannot express.
  auto quad = [](Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    DrawQuad q;
    q.color = {0, 1, 0, 1};
    q.corners[0] = a, q.corners[1] = b, q.corners[2] = c, q.corners[3] = d;
    return q;
  };
  struct Case {
    const char* name;
    std::function<void(DrawList&)> draw;
    Rgba want;  // at every probed pixel
  };
  // Black means the target was left alone, since the quads are green and the texture holds only
  // red and blue. In the largest-float case the right edge is -3e38 + 3.3e38 = 3e37, still far
  // beyond the screen. The uv windows run from 30 to 40 and from -40 to -30, entirely outside the
  // texture.
  const std::vector<Case> cases = {
      {"a quad far larger than the screen covers all of it",
       [](DrawList& l) { l.AddRect({-1e10f, -1e10f, 2e10f, 2e10f}, {0, 1, 0, 1}); }, {0, 255, 0, 255}},
      {"a quad reaching to the largest float covers all of it",
       [](DrawList& l) { l.AddRect({-3e38f, -3e38f, 3.3e38f, 3.3e38f}, {0, 1, 0, 1}); }, {0, 255, 0, 255}},
      {"a NaN corner draws nothing",
       [&](DrawList& l) { l.Add(quad({0, 0}, {nan, 0}, {64, 64}, {0, 64})); }, kBlack},
      {"an infinite corner draws nothing",
       [&](DrawList& l) { l.Add(quad({0, 0}, {inf, 0}, {64, 64}, {0, 64})); }, kBlack},
      {"a NaN clip rectangle draws nothing",
       [&](DrawList& l) {
         DrawQuad q = quad({0, 0}, {64, 0}, {64, 64}, {0, 64});
         q.clip = true;
         q.clipRect = {nan, 0, 64, 64};
         l.Add(q);
       },
       kBlack},
      {"a NaN colour draws nothing", [&](DrawList& l) { l.AddRect({0, 0, 64, 64}, {0, 1, 0, nan}); }, kBlack},
      {"uv far past the texture samples its edge",
       [&](DrawList& l) { l.AddRect({0, 0, 64, 64}, {1, 1, 1, 1}, wide, {30, 0, 10, 1}); }, {0, 0, 255, 255}},
      {"uv far before the texture samples its edge",
       [&](DrawList& l) { l.AddRect({0, 0, 64, 64}, {1, 1, 1, 1}, wide, {-40, 0, 10, 1}); }, {255, 0, 0, 255}},
      {"NaN uv does not crash", [&](DrawList& l) { l.AddRect({0, 0, 64, 64}, {1, 1, 1, 1}, wide, {nan, 0, 1, 1}); },
       kBlack},
  };
  for (const Case& c : cases) {
    PixelBuffer target = Canvas(64, 64, kBlack);
    DrawList list;
    c.draw(list);
    Rasterize(list, target, {64, 64});
    // The four corners and the middle are enough, as each case expects one colour all over the
    // target.
    for (Vec2 p : {Vec2{0, 0}, Vec2{63, 0}, Vec2{32, 32}, Vec2{0, 63}, Vec2{63, 63}})
      ExpectNear(At(target, static_cast<int>(p.x), static_cast<int>(p.y)), c.want, 1,
                 std::string(c.name) + " at " + std::to_string(p.x) + "," + std::to_string(p.y));
  }
}

TEST(Renderer, DrawsSourcesByOrderIntoTheOffscreenFrameScaledFromTheReference) {
  Runtime runtime;
  // The frame is a tenth of the 1920x1080 reference, so the rect starting at 960, 540 begins at
  // pixel 96, 54. The probes at 95, 53 and 96, 54 lie on either side of that corner.
  Renderer renderer(std::make_unique<OffscreenBackend>(192, 108));
  ASSERT_EQ(Renderer::Current(), &renderer);
  renderer.clearColor = {0, 0, 0, 1};
  const int canvas = renderer.AddSource(5, [](DrawList& l) { l.AddRect({960, 540, 960, 540}, {0, 0, 1, 1}); });
  // Added second but drawn first, because its order is lower; otherwise this full-screen red would
  // hide the blue.
  renderer.AddSource(-1, [](DrawList& l) { l.AddRect({0, 0, 1920, 1080}, {1, 0, 0, 1}); });
  runtime.Step();
  const PixelBuffer* frame = renderer.backend().LastFrame();
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->width, 192);
  ExpectNear(At(*frame, 95, 53), {255, 0, 0, 255}, 0, "top left quarter");
  ExpectNear(At(*frame, 96, 54), {0, 0, 255, 255}, 0, "bottom right quarter, drawn later");
  EXPECT_EQ(renderer.lastList().size(), 2u);

  // -5 is below the red source's -1, so red now covers the blue quarter.
  renderer.SetSourceOrder(canvas, -5);  // now drawn first and covered
  runtime.Step();
  frame = renderer.backend().LastFrame();
  ExpectNear(At(*frame, 150, 100), {255, 0, 0, 255}, 0, "after reorder");
  renderer.RemoveSource(canvas);
  runtime.Step();
  EXPECT_EQ(renderer.lastList().size(), 1u);
}

TEST(Renderer, ASourceMayRemoveItselfWhileTheFrameIsDrawn) {
  Runtime runtime;
  Renderer renderer(std::make_unique<NullBackend>());
  int calls = 0, self = 0;
  // The callback captures self by reference, as the id is known only after AddSource returns.
  // Removing the source from within its own call must neither break the walk over the sources nor
  // skip the next one.
  self = renderer.AddSource(0, [&](DrawList&) {
    ++calls;
    renderer.RemoveSource(self);
  });
  renderer.AddSource(1, [&](DrawList&) { ++calls; });
  runtime.Step();
  runtime.Step();
  // Both sources run in the first frame and only the second in the next: 2 + 1.
  EXPECT_EQ(calls, 3);
}

TEST(RenderBackend, DrawToTextureRasterisesIntoTheTexturePixels) {
  NullBackend backend;
  Texture target(8, 4);
  const uint64_t version = target.version();
  DrawList list;
  // Half the 100x100 reference is 4 of the texture's 8 columns, so pixel 1 is drawn and pixel 6
  // shows the transparent clear colour.
  list.AddRect({0, 0, 50, 100}, {0, 1, 0, 1});
  backend.DrawToTexture(list, {0, 0, 0, 0}, target, {100, 100});
  EXPECT_GT(target.version(), version);
  ExpectNear(At(target.pixels(), 1, 1), {0, 255, 0, 255}, 0, "drawn half");
  ExpectNear(At(target.pixels(), 6, 1), {0, 0, 0, 0}, 0, "cleared half");
}

// Rows drawn in bands on the pool, in uneven pieces or in one call over all
// rows come out byte for byte the same: every kind of quad (copied, blended
// and clamped 1:1 rows, rotated, scaled, tinted, clipped, solid) over an
// opaque and a transparent target.
TEST(Rasterize, BandsThreadsAndPiecesOfRowsDrawTheSameBytes) {
  uint32_t seed = 12345;
  // A small generator with a fixed seed, so a failure can be repeated. Unsigned overflow wraps by
  // definition. The upper 24 bits divided by 2^24 give a fraction from 0 up to but not including
  // 1, and 24 bits fit a float exactly.
  auto next = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  PixelBuffer round;
  round.Resize(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      uint8_t* d = round.At(x, y);
      const float r = std::hypot(x - 31.5f, y - 23.5f);
      d[0] = static_cast<uint8_t>(x * 4), d[1] = static_cast<uint8_t>(y * 5), d[2] = 90;
      // Opaque up to 3.75 pixels from the centre, as 300 - 12 * 3.75 = 255, and fully transparent
      // from 25 on, with every degree of blending between.
      d[3] = static_cast<uint8_t>(std::clamp(300.0f - r * 12.0f, 0.0f, 255.0f));
    }
  const auto translucent = std::make_shared<Texture>(round);
  const auto opaque = Solid(32, 32, {200, 120, 40, 255});
  DrawList list;
  list.AddRect({-10, -5, 32, 32}, {1, 1, 1, 1}, opaque);
  list.AddRect({40, 20, 64, 48}, {1, 1, 1, 1}, translucent);
  // Two texture widths over 128 pixels keep one texel a pixel. The picture takes the middle 64,
  // and the 32 on each side repeat its edge texels.
  list.AddRect({100, 50, 128, 48}, {1, 1, 1, 1}, translucent, {-0.5f, 0, 2, 1});
  list.AddRect({250, 10, 64, 48}, {0.5f, 1, 0.25f, 0.75f}, translucent);
  list.AddRect({300.4f, 200.7f, 64, 48}, {1, 1, 1, 1}, translucent);
  list.AddRect({10, 200, 150, 60}, {0.2f, 0.9f, 0.4f, 0.5f});
  list.AddRect({330, 120, 40, 170}, {0.9f, 0.1f, 0.4f, 1});
  for (int i = 0; i < 40; ++i) {
    DrawQuad q = Rotated({next(-20, 420), next(-20, 320)}, next(4, 70), next(0, 360),
                         {next(0.3f, 1), next(0.3f, 1), 1, i % 3 ? 1.0f : next(0.2f, 1)});
    q.texture = i % 4 ? translucent : opaque;
    if (i % 5 == 0) {
      q.clip = true;
      q.clipRect = {next(0, 200), next(0, 150), next(20, 200), next(20, 150)};
    }
    list.Add(q);
  }
  for (const Rgba background : {Rgba{20, 30, 40, 255}, Rgba{0, 0, 0, 0}}) {
    const std::string name = background.a ? "opaque target" : "transparent target";
    PixelBuffer whole = Canvas(400, 300, background);
    // Rows are given as a half-open range, and this single call is what the other drawings are
    // measured against.
    RasterizeRows(list, whole, {400, 300}, 0, 300);

    PixelBuffer banded = Canvas(400, 300, background);
    Rasterize(list, banded, {400, 300});
    EXPECT_TRUE(banded.rgba == whole.rgba) << name << ": banded";

    PixelBuffer cleared;
    cleared.Resize(400, 300);
    // The buffer is not filled beforehand: Rasterize gets the background as a clear colour
    // instead. Dividing by 255 has to come back to the same bytes, or even untouched pixels would
    // differ.
    Rasterize(list, cleared, {400, 300},
              {background.r / 255.0f, background.g / 255.0f, background.b / 255.0f, background.a / 255.0f});
    EXPECT_TRUE(cleared.rgba == whole.rgba) << name << ": cleared by the bands";

    PixelBuffer pieces = Canvas(400, 300, background);
    // Neighbouring pieces share a cut, as in rows 0 to 1, then 1 to 17. A row drawn by both would
    // blend its translucent quads twice, and one drawn by neither would keep the background. Two
    // pieces are a single row high.
    const int cuts[] = {0, 1, 17, 150, 151, 300};
    for (int i = 0; i + 1 < 6; ++i) RasterizeRows(list, pieces, {400, 300}, cuts[i], cuts[i + 1]);
    EXPECT_TRUE(pieces.rgba == whole.rgba) << name << ": in pieces";

    // Something was drawn in every band's rows.
    std::set<int> rowsTouched;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x)
        if (At(whole, x, y).r != background.r) rowsTouched.insert(y / 16);
    // Rows are grouped by 16, and 300 rows make 18 full groups and a last one of 12, so 19.
    EXPECT_EQ(rowsTouched.size(), 19u) << name;
  }
}

// The frame of SamplingScene against a reference picture drawn by the
// one-pixel-at-a-time rasteriser: each channel within 1.
TEST(Rasterize, SamplingSceneMatchesItsReferencePicture) {
  PixelBuffer reference;
  std::string error;
  ASSERT_TRUE(ReadPicture(TEST_FIXTURES "/reference/sampling.png", reference, error)) << error;
  // The sizes must match before the loop below, which uses the frame's index to read the
  // reference.
  ASSERT_EQ(reference.width, 128);
  ASSERT_EQ(reference.height, 96);
  PixelBuffer frame = Canvas(128, 96, {30, 60, 90, 255});
  Rasterize(SamplingScene(), frame, {128, 96});
  int worst = 0, differing = 0;
  for (size_t i = 0; i < frame.rgba.size(); ++i) {
    const int d = std::abs(int(frame.rgba[i]) - int(reference.rgba[i]));
    worst = std::max(worst, d);
    // Counts channels, not pixels; the comparison adds 1 or 0. The count only helps to tell one
    // stray channel from a broad change, as the test rests on the worst difference.
    differing += d > 1;
  }
  EXPECT_LE(worst, 1) << differing << " channels differ by more than 1";
}
