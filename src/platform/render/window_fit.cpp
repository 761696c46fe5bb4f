/*
 * Takes the smaller of the two axis ratios so the whole reference picture fits, centres it, then
 * rounds its edges to whole pixels.
 */
#include "platform/render/window_fit.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kRefW = 1920, kRefH = 1080;

// The first pixel whose centre is at or past the edge.
int FirstPixel(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }
}  // namespace

WindowFit FitReference(int width, int height) {
  WindowFit f;
  f.scale = std::min(width / kRefW, height / kRefH);
  if (!(f.scale > 0)) f.scale = 1e-3f;
  f.x = (width - kRefW * f.scale) / 2;
  f.y = (height - kRefH * f.scale) / 2;
  f.left = FirstPixel(f.x);
  f.top = FirstPixel(f.y);
  // The right and bottom edges are exclusive: a 1920x1200 output gives scale 1, y 60, top 60 and
  // bottom 1140.
  f.right = FirstPixel(f.x + kRefW * f.scale);
  f.bottom = FirstPixel(f.y + kRefH * f.scale);
  return f;
}

bool CoversDisplay(int windowWidth, int windowHeight, int displayWidth, int displayHeight) {
  return displayWidth > 0 && displayHeight > 0 && windowWidth >= displayWidth && windowHeight >= displayHeight;
}

}  // namespace platform
