#pragma once
// The level's scene camera, on the main camera of the level screen: two
// fingers pinch to zoom, one finger (or the mouse held down) drags the
// zoomed picture, the mouse wheel zooms around the pointer (Ctrl + wheel
// arrives as a pinch), and the view glides to rest when the fingers lift.
// The view never leaves the unzoomed view's rectangle. While a gesture is
// under way it raises the level's gesture flags (isZooming,
// isMovingZoomedImage) so that the lift that ends it is not taken as a pick;
// they fall in the first frame no finger touches the screen. In night mode
// a one-finger drag belongs to the flashlight, so the camera only scrolls
// while the finger rests near a screen edge.
//
// The camera's size when play starts is the unzoomed view (the largest).
// It acts only while the level runs (GameplayManager::gameStarted).
#include <functional>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/world/world_types.h"

namespace platform {
class Camera;
class Node;
}  // namespace platform

namespace Hidden {

class GameplayManager;

class CameraZoom : public platform::Behaviour {
 public:
  static constexpr float minCameraSize = 2.5f;
  static constexpr float defaultDPI = 72;
  static constexpr float dpcmFactor = 2.54f;
  // A touch that has moved this far since it went down drags the picture.
  static constexpr float minSwipeLength = 0.25f;
  // From this size up a pinch pulls the view toward its centre.
  static constexpr float pullFromSize = 2.6f;
  // Pixels from a screen edge where night mode's finger scrolls the view.
  static constexpr float edgeScrollMargin = 40;
  // Each wheel notch scales the size by this (up: in, down: out).
  static constexpr float wheelNotchScale = 0.85f;

  // The density the device reports (dots per inch); 0 when it reports none,
  // as a desktop does.
  static float reportedDpi;

  // Screen fields.
  float orthoZoomSpeed = 0.5f;
  int zoomMovementSpeed = 10;
  float totalTime = 0.5f;

  // State.
  float maxCameraSize = 5.4f;  // the unzoomed view: the camera's size when play starts
  platform::Ref<platform::Node> background;
  platform::Bounds2D box;      // the world rectangle the view stays in
  bool isMidPointCalculated = false;
  platform::Vec2 midPoint;
  float dpi = defaultDPI;
  float dpcm = defaultDPI / dpcmFactor;
  float swipeCm = 0;
  platform::Vec2 firstPressPos, secondPressPos, currentSwipe, downPos;
  platform::Vec2 touchDeltaPosition;
  bool smoothEnd = false;
  bool smoothZoom = false;
  float deltaMagnitudeDiff = 0;
  platform::Vec3 velocity;
  float elapsedTime = 0;

  // Whether the screen counts as a tablet: a diagonal of 6 inches or more at
  // the given density. A density of 0 (not reported) is not a tablet.
  static bool IsTabletScreen(float width, float height, float dotsPerInch);
  // The device's screen, by the reported density.
  static bool IsTablet();
  // Where the camera may stand for a view of half-height `size` and the
  // width/height `aspect` inside `bounds` (z kept). When the view is wider
  // than the bounds the lower bound wins.
  static platform::Vec3 ClampedView(platform::Vec3 position, float size, float aspect, const platform::Bounds2D& bounds);

  // Glides the size back to the unzoomed view over totalTime seconds, then
  // calls `callback` (if any). At the unzoomed view it only waits.
  void StartZoomingOut(std::function<void()> callback = {});
  // True once the view's rectangle is known (play has started).
  bool ready() const { return ready_; }
  // Takes the view's rectangle now if it is not known yet (the tutorial's
  // camera borrows it); false when the scene has no camera or picture.
  bool EnsureReady() { return ready_ || SetUp(); }

  void Start() override;
  void Update() override;

 private:
  bool SetUp();
  void ZoomFunction();
  void MoveFunction();
  void WheelZoom();
  void ResetGesture();
  void ClampView();
  void SetSize(float size);
  platform::Vec3 World(platform::Vec2 topLeft) const;
  platform::Routine ZoomOut(std::function<void()> callback);
  platform::Camera* Cam() const;

  bool ready_ = false;
};

}  // namespace Hidden
