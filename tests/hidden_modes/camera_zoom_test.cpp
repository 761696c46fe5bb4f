// The scene camera: where the view may stand, the tablet rule, and on the
// demo's level the pinch and wheel limits, the view's bounds and the rule
// that a pinch's or a drag's lift is never a pick while a tap still is.
#include "hidden_modes/camera_zoom.h"

#include <gtest/gtest.h>

#include "../hidden/level_fixture.h"
#include "hidden/gameplay_manager.h"
#include "hidden/hidden_object_manager.h"
#include "hidden/object_properties.h"
#include "platform/core/node.h"
#include "platform/input/raw_input.h"
#include "platform/world/camera.h"

namespace {

using Hidden::CameraZoom;
using platform::Bounds2D;
using platform::Camera;
using platform::RawInput;
using platform::Vec2;
using platform::Vec3;

TEST(CameraZoomRules, TheViewStaysInItsBoxAndALowerBoundWinsWhenTheyCross) {
  const Bounds2D box{{0, 0}, {19.2f, 10.8f}};
  struct Case {
    Vec3 at;
    float size;
    Vec3 expected;
  };
  const Case cases[] = {
      {{0, 0, -10}, 5.4f, {0, 0, -10}},          // the unzoomed view fits exactly
      {{9, 5, -10}, 2.7f, {9.6f - 4.8f, 2.7f, -10}},
      {{-9, -5, -10}, 2.7f, {-4.8f, -2.7f, -10}},
      {{1, 1, -10}, 2.7f, {1, 1, -10}},
      // Wider than the box: below the (crossed) lower bound takes it, above takes the upper.
      {{-3, -3, -10}, 6.0f, {-9.6f + 6.0f * 16 / 9.0f, -5.4f + 6.0f, -10}},
      {{3, 3, -10}, 6.0f, {9.6f - 6.0f * 16 / 9.0f, 5.4f - 6.0f, -10}},
  };
  for (const Case& c : cases) {
    const Vec3 got = CameraZoom::ClampedView(c.at, c.size, 16 / 9.0f, box);
    EXPECT_NEAR(got.x, c.expected.x, 1e-4);
    EXPECT_NEAR(got.y, c.expected.y, 1e-4);
    EXPECT_EQ(got.z, -10);
  }
}

TEST(CameraZoomRules, ASixInchDiagonalIsATabletAndAnUnreportedDensityIsNot) {
  EXPECT_FALSE(CameraZoom::IsTabletScreen(1920, 1080, 400));  // 5.5 inches
  EXPECT_TRUE(CameraZoom::IsTabletScreen(1920, 1080, 300));   // 7.3 inches
  EXPECT_FALSE(CameraZoom::IsTabletScreen(1920, 1080, 0));    // a desktop reports none
}

class CameraOnLevel : public level_testing::LevelTest {
 protected:
  Camera& Cam() { return *Camera::main(); }
  bool InBox() {
    const Bounds2D view = Cam().viewBounds();
    return view.min().x >= -9.6f - 1e-3f && view.max().x <= 9.6f + 1e-3f && view.min().y >= -5.4f - 1e-3f &&
           view.max().y <= 5.4f + 1e-3f;
  }
  // Two fingers from one distance to another around a point, one frame a step.
  void Pinch(Vec2 at, float from, float to, int frames) {
    RawInput::FingerDown(1, at - Vec2{from / 2, 0});
    RawInput::FingerDown(2, at + Vec2{from / 2, 0});
    Run(1);
    for (int i = 1; i <= frames; ++i) {
      const float d = from + (to - from) * static_cast<float>(i) / static_cast<float>(frames);
      RawInput::FingerMove(1, at - Vec2{d / 2, 0});
      RawInput::FingerMove(2, at + Vec2{d / 2, 0});
      Run(1);
      EXPECT_TRUE(InBox());
    }
    RawInput::FingerUp(1, at - Vec2{to / 2, 0});
    RawInput::FingerUp(2, at + Vec2{to / 2, 0});
    Run(1);
  }
};

TEST_F(CameraOnLevel, PinchAndWheelKeepToTheLimitsAndTheViewToThePicture) {
  OpenLevel(1);
  const float unzoomed = Cam().orthographicSize;
  Pinch({1700, 200}, 100, 1500, 30);
  EXPECT_TRUE(Level().isZooming) << "the lift's frame still sees the pinch";
  EXPECT_TRUE(Events("miss").empty());
  Run(1);
  EXPECT_FALSE(Level().isZooming);
  EXPECT_TRUE(Level().isZoomedIn);
  EXPECT_FLOAT_EQ(Cam().orthographicSize, CameraZoom::minCameraSize);
  Run(30);  // the glide
  EXPECT_TRUE(InBox());
  Pinch({200, 900}, 1500, 100, 30);
  Run(30);
  EXPECT_FLOAT_EQ(Cam().orthographicSize, unzoomed);
  EXPECT_FALSE(Level().isZoomedIn);
  // The wheel zooms around the pointer, within the same limits.
  RawInput::MouseMove({1800, 100});
  for (int i = 0; i < 20; ++i) {
    RawInput::Wheel(1);
    Run(1);
    EXPECT_TRUE(InBox());
  }
  EXPECT_FLOAT_EQ(Cam().orthographicSize, CameraZoom::minCameraSize);
  EXPECT_GT(Cam().node()->position().x, 0) << "toward the pointer";
  RawInput::Wheel(-30);
  Run(1);
  EXPECT_FLOAT_EQ(Cam().orthographicSize, unzoomed);
  EXPECT_TRUE(Events("find").empty());
  EXPECT_TRUE(Events("miss").empty());
}

TEST_F(CameraOnLevel, AQuickDragPansTheZoomedPictureWithoutAPickAndATapStillPicks) {
  OpenLevel(1);
  const float unzoomed = Cam().orthographicSize;
  // Unzoomed, a drag does not move the view.
  const Vec3 start = Cam().node()->position();
  RawInput::MouseButton(0, true, {960, 500});
  Run(1);
  RawInput::MouseMove({860, 500});
  Run(1);
  RawInput::MouseButton(0, false, {860, 500});
  Run(2);
  EXPECT_EQ(Cam().node()->position(), start);
  RawInput::Wheel(4);
  RawInput::MouseMove({960, 540});
  Run(2);
  ASSERT_LT(Cam().orthographicSize, unzoomed);
  events.clear();
  // Down, a quick move to the left, up: all within a tenth of a second.
  const Vec3 before = Cam().node()->position();
  RawInput::MouseButton(0, true, {960, 500});
  Run(1);
  RawInput::MouseMove({900, 500});
  Run(1);
  RawInput::MouseMove({840, 500});
  Run(1);
  EXPECT_TRUE(Level().isMovingZoomedImage);
  RawInput::MouseButton(0, false, {840, 500});
  Run(2);
  EXPECT_GT(Cam().node()->position().x, before.x) << "the picture follows the pointer";
  EXPECT_FALSE(Level().isMovingZoomedImage);
  EXPECT_TRUE(Events("find").empty());
  EXPECT_TRUE(Events("miss").empty());
  // A tap on an offered object, zoomed in, still finds it.
  Hidden::ObjectProperties& object = *Level().currentHiddenObjects[0];
  Tap(VisiblePoint(object));
  EXPECT_EQ(Events("find").size(), 1u);
}

TEST_F(CameraOnLevel, TheHintZoomsOutFirstAndZoomingOutAtTheLimitOnlyWaits) {
  OpenLevel(1);
  const float unzoomed = Cam().orthographicSize;
  auto* zoom = Cam().node()->GetComponent<CameraZoom>();
  int called = 0;
  zoom->StartZoomingOut([&] { ++called; });
  Run(29);
  EXPECT_EQ(called, 0);
  EXPECT_FLOAT_EQ(Cam().orthographicSize, unzoomed);
  Run(2);
  EXPECT_EQ(called, 1);
  RawInput::Wheel(5);
  Run(2);
  ASSERT_TRUE(Level().isZoomedIn);
  Manager().SetCoins(1000);
  Level().HintButtonPressed();
  EXPECT_TRUE(Events("hint").empty()) << "not before the view is out";
  RunSeconds(0.6);
  EXPECT_FLOAT_EQ(Cam().orthographicSize, unzoomed);
  EXPECT_EQ(Events("hint").size(), 1u);
}

}  // namespace
