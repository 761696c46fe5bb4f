/*
 * Checks the placing of a 1920x1080 reference picture in a window of another size, and the test
 * for whether a window fills its display. FitReference is judged by properties that hold for any
 * size, not by stored results.
 */
#include "platform/render/window_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

namespace platform {
namespace {

// Any window size keeps a centred 16:9 picture that touches two opposite
// edges; the bars share the rest evenly (within a pixel).
TEST(WindowFit, OddSizesKeepACentredSixteenByNinePicture) {
  struct Case {
    int width, height;
  } const cases[] = {{1280, 720}, {1920, 1080}, {1001, 333}, {333, 1001}, {1500, 999}, {641, 481}, {1, 1}, {3841, 2161}};
  for (const Case& c : cases) {
    // For 1001x333 the height is the limit: the scale is 333 / 1080, the picture 592 wide, and the
    // bars share 409 pixels. That is odd, so they may differ by one.
    const WindowFit f = FitReference(c.width, c.height);
    const int w = f.right - f.left, h = f.bottom - f.top;
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_GE(f.left, 0) << size;
    EXPECT_GE(f.top, 0) << size;
    EXPECT_LE(f.right, c.width) << size;
    EXPECT_LE(f.bottom, c.height) << size;
    EXPECT_TRUE(w == c.width || h == c.height) << size << ": the picture fills one way";
    EXPECT_LE(std::abs(f.left - (c.width - f.right)), 1) << size << ": side bars alike";
    EXPECT_LE(std::abs(f.top - (c.height - f.bottom)), 1) << size << ": top and bottom bars alike";
    EXPECT_NEAR(1920 * f.scale, w, 1.0) << size;
    EXPECT_NEAR(1080 * f.scale, h, 1.0) << size;
  }
}

TEST(WindowFit, AnEmptyWindowGetsATinyScaleNotZero) {
  // Mapping back divides by the scale, so zero would give infinite points.
  for (const auto& [w, h] : {std::pair{0, 0}, std::pair{0, 720}, std::pair{-5, 100}}) {
    const WindowFit f = FitReference(w, h);
    EXPECT_GT(f.scale, 0) << w << "x" << h << ": window points map back to finite reference points";
    EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y)) << w << "x" << h;
  }
}

TEST(WindowFit, AWindowIsFullscreenOnlyWhileItCoversItsDisplay) {
  EXPECT_TRUE(CoversDisplay(1920, 1080, 1920, 1080));
  EXPECT_TRUE(CoversDisplay(1920, 1200, 1920, 1080));
  EXPECT_FALSE(CoversDisplay(1280, 720, 1920, 1080)) << "a window manager took it out of fullscreen";
  EXPECT_FALSE(CoversDisplay(1920, 1050, 1920, 1080)) << "maximised under a panel";
  // Any window is at least 0x0, so comparing sizes alone would say yes here.
  EXPECT_FALSE(CoversDisplay(1920, 1080, 0, 0)) << "no display known";
}

}  // namespace
}  // namespace platform
