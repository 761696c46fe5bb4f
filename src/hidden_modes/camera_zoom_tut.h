#pragma once
// The level camera while the classic tutorial teaches zooming. The tutorial
// switches the scene camera off, adds this one to the same camera and
// removes it at its end. It acts only while the tutorial allows it
// (TutorialManager::zoomAllowed): a pinch that spreads the fingers (or the
// mouse wheel turned up) completes the zoom-in lesson, a one-finger or mouse
// drag of more than minSwipeLength centimetres the drag lesson, and a pinch
// that closes the fingers (or the wheel turned down) the zoom-out lesson;
// each lesson ends in a short glide to the deepest or the unzoomed view and
// then advances the tutorial. A drag that has begun follows the finger
// until it lifts. It writes the tutorial's gesture flags and keeps the view
// in the rectangle the scene camera takes as play starts.
#include <functional>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/world/world_types.h"

namespace platform {
class Camera;
}

namespace Hidden {

class CameraZoom_Tut : public platform::Behaviour {
 public:
  // A pinch whose finger distance changes by this many pixels a frame counts
  // as the lesson's gesture.
  static constexpr float lessonRate = 0.15f;

  float orthoZoomSpeed = 0.6f;
  int zoomMovementSpeed = 10;
  float totalTime = 0.5f;

  // Borrowed from the scene camera when the view's rectangle is known.
  float minCameraSize = 2.5f;
  float maxCameraSize = 5.4f;
  platform::Bounds2D box;
  float dpcm = 72 / 2.54f;
  bool isMidPointCalculated = false;
  platform::Vec2 midPoint, firstPressPos, downPos, touchDeltaPosition;
  bool smoothEnd = false, smoothZoom = false;
  float deltaMagnitudeDiff = 0;
  platform::Vec3 velocity;

  // Glide to the deepest view (in) or the unzoomed one (out) over totalTime
  // seconds, then call `callback` (if any).
  void StartZoomingIn(std::function<void()> callback = {});
  void StartZoomingOut(std::function<void()> callback = {});

  void Update() override;

 private:
  bool SetUp();
  void ZoomFunction();
  void WheelZoom();
  void MoveFunction(bool allowed);
  void ResetGesture();
  // The lesson's gesture is done: the tutorial allows no more until its next step.
  void LessonDone(bool zoomIn);
  void SetSize(float size);
  void ClampView();
  platform::Vec3 World(platform::Vec2 topLeft) const;
  platform::Routine Glide(float toSize, std::function<void()> callback);
  platform::Camera* Cam() const;

  bool ready_ = false;
  bool dragging_ = false;
};

}  // namespace Hidden
