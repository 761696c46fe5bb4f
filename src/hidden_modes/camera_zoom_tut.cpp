/*
 * Lets the player practise pinch, wheel and drag in the tutorial, with limits borrowed from the
 * CameraZoom on the same node. TutorialManager's static flags say what is allowed and take the
 * gesture state that CameraZoom gives to the level. A pinch or wheel turn that fulfils an open
 * lesson goes to LessonDone, which blocks further zooming, glides to the smallest or largest size
 * and only then moves the tutorial on. A drag lesson moves it on as soon as the drag begins. SetUp
 * must succeed before any gesture is read.
 */
#include "hidden_modes/camera_zoom_tut.h"

#include <algorithm>
#include <cmath>

#include "bridge/input.h"
#include "hidden_modes/camera_zoom.h"
#include "hidden_modes/tutorial_manager.h"
#include "hidden_modes/tutorial_steps.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/world/camera.h"
#include "platform/world/smooth_damp.h"

namespace Hidden {

using platform::Camera;
using platform::Touch;
using platform::TouchPhase;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kZoomGlideDecay = 0.9f, kZoomGlideRest = 0.1f;
constexpr float kDragGlideDecay = 0.8f, kDragGlideRest = 0.01f;

using T = TutorialManager;

// Asks the step table for the action of the current step; without a tutorial the answer is false,
// and a drag just moves the picture.
bool DragLesson() {
  const T* tutorial = T::Instance();
  return tutorial && TutorialSteps::ActionAt(tutorial->gameMode, tutorial->currentStep) == TutorialAction::Drag;
}

void AdvanceTutorial() {
  if (T* tutorial = T::Instance()) tutorial->NextStep();
}

}  // namespace

Camera* CameraZoom_Tut::Cam() const { return node()->GetComponent<Camera>(); }

bool CameraZoom_Tut::SetUp() {
  CameraZoom* scene = node()->GetComponent<CameraZoom>();
  // EnsureReady takes the camera's size at that moment as the largest, so it has to come before
  // this class changes the size. CameraZoom's own Update would not do it until the level has
  // started.
  if (Cam() == nullptr || scene == nullptr || !scene->EnsureReady()) return false;
  box = scene->box;
  minCameraSize = CameraZoom::minCameraSize;
  maxCameraSize = scene->maxCameraSize;
  dpcm = scene->dpcm;
  ready_ = true;
  return true;
}

void CameraZoom_Tut::Update() {
  if (!ready_ && !SetUp()) return;
  // Read once, so a lesson completed in ZoomFunction does not change what MoveFunction is told in
  // the same frame. MoveFunction runs even when zooming is not allowed, so that a drag or glide
  // under way can finish.
  const bool allowed = T::zoomAllowed;
  if (allowed) {
    ZoomFunction();
    WheelZoom();
  }
  MoveFunction(allowed);
  if (Input::touchCount() == 0) ResetGesture();
}

Vec3 CameraZoom_Tut::World(Vec2 topLeft) const {
  const Vec2 screen = Camera::ScreenFromTopLeft(topLeft);
  return Cam()->ScreenToWorldPoint({screen.x, screen.y, 0});
}

void CameraZoom_Tut::SetSize(float size) { Cam()->orthographicSize = std::clamp(size, minCameraSize, maxCameraSize); }

void CameraZoom_Tut::ClampView() {
  Camera* cam = Cam();
  node()->SetPosition(CameraZoom::ClampedView(node()->position(), cam->orthographicSize, cam->GetAspect(), box));
}

void CameraZoom_Tut::ZoomFunction() {
  Camera* cam = Cam();
  const float dt = platform::Time::deltaTime();
  if (Input::touchCount() == 2) {
    T::isZooming = true;
    const Touch t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
    const float previous = ((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition)).Length();
    const float current = (t0.position - t1.position).Length();
    // Still fingers keep the last rate, so the size goes on changing until they move again or
    // lift.
    if (previous != current) deltaMagnitudeDiff = previous - current;
    SetSize(cam->orthographicSize + deltaMagnitudeDiff * orthoZoomSpeed * dt);
    if (cam->orthographicSize >= CameraZoom::pullFromSize) {
      if (!isMidPointCalculated) {
        isMidPointCalculated = true;
        // Fixed once per pinch, since the camera's own movement would shift a point read again
        // each frame.
        midPoint = World((t0.position + t1.position) * 0.5f).xy();
      }
      const Vec3 at = node()->position();
      node()->SetPosition(platform::SmoothDamp(at, {midPoint.x, midPoint.y, at.z}, velocity,
                                               static_cast<float>(zoomMovementSpeed) * dt, dt));
    }
    ClampView();
    if (t0.phase == TouchPhase::Ended) smoothZoom = true;
    // Spreading the fingers gives a negative rate.
    if (deltaMagnitudeDiff <= -lessonRate && T::canZoomIn)
      LessonDone(true);
    else if (deltaMagnitudeDiff >= lessonRate && T::canZoomOut)
      LessonDone(false);
  } else if (smoothZoom) {
    deltaMagnitudeDiff *= kZoomGlideDecay;
    SetSize(cam->orthographicSize + deltaMagnitudeDiff * orthoZoomSpeed * dt);
    ClampView();
    if (std::abs(deltaMagnitudeDiff) <= kZoomGlideRest) smoothZoom = false;
  }
  if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Ended) isMidPointCalculated = false;
}

void CameraZoom_Tut::WheelZoom() {
  if (Input::overRideNeeded()) return;
  const float notches = platform::RawInput::wheelDelta();
  if (notches == 0) return;
  // The wheel turned up is the desktop's pinch in, turned down its pinch out.
  if (notches > 0 && T::canZoomIn) return LessonDone(true);
  // An open lesson takes the whole notch: the glide sets the size, and the single step of 0.85
  // below is skipped.
  if (notches < 0 && T::canZoomOut) return LessonDone(false);
  const Vec2 pointer = Input::mousePosition();
  const Vec3 before = World(pointer);
  SetSize(Cam()->orthographicSize * std::pow(CameraZoom::wheelNotchScale, notches));
  const Vec3 after = World(pointer);
  node()->SetPosition(node()->position() + Vec3{before.x - after.x, before.y - after.y, 0});
  ClampView();
  T::isZoomedIn = Cam()->orthographicSize < maxCameraSize;
}

void CameraZoom_Tut::MoveFunction(bool allowed) {
  // The dragging_ part keeps a drag alive after the drag lesson has cleared zoomAllowed with the
  // finger still down. A new drag needs zoomAllowed.
  const bool drags = Input::touchCount() == 1 && Cam()->orthographicSize < maxCameraSize && !T::isZooming &&
                     (allowed || dragging_);
  if (!drags) {
    // A second finger also ends the drag here.
    dragging_ = false;
    if (smoothEnd) {
      touchDeltaPosition = touchDeltaPosition * kDragGlideDecay;
      node()->SetPosition(node()->position() + Vec3{touchDeltaPosition.x, touchDeltaPosition.y, 0});
      ClampView();
      if (touchDeltaPosition.Length() <= kDragGlideRest) smoothEnd = false;
    }
    return;
  }
  const Touch touch = Input::GetTouch(0);
  if (touch.phase == TouchPhase::Began) {
    firstPressPos = downPos = touch.position;
    touchDeltaPosition = {};
    smoothEnd = false;
  }
  if (touch.phase == TouchPhase::Moved) {
    // The drag starts once the finger has gone past the swipe length.
    if (!dragging_ && (touch.position - downPos).Length() / dpcm > CameraZoom::minSwipeLength) {
      dragging_ = true;
      T::isMovingZoomedImage = true;
      if (DragLesson()) {
        // Cleared before NextStep, so that a value set by the next step is not overwritten.
        T::zoomAllowed = false;
        AdvanceTutorial();
      }
    }
    if (dragging_) {
      // The picture point under the finger stays under it.
      const Vec3 before = node()->position();
      // The picture waits until the swipe length is passed, and firstPressPos is still the press
      // point then. If the finger is 8 pixels away by that time, this first step covers all 8, and
      // later ones only the newest movement.
      const Vec3 step = World(firstPressPos) - World(touch.position);
      node()->SetPosition(before + Vec3{step.x, step.y, 0});
      ClampView();
      // Taken after the clamp, so the glide does not push against the box's edge.
      touchDeltaPosition = (node()->position() - before).xy();
      firstPressPos = touch.position;
    }
  } else if (touch.phase == TouchPhase::Stationary) {
    touchDeltaPosition = {};
  }
  // A touch that never became a drag starts no glide.
  if (touch.phase == TouchPhase::Ended && dragging_) {
    smoothEnd = true;
    dragging_ = false;
  }
}

void CameraZoom_Tut::ResetGesture() {
  isMidPointCalculated = false;
  dragging_ = false;
  T::isZooming = false;
  T::isMovingZoomedImage = false;
  T::isZoomedIn = Cam()->orthographicSize < maxCameraSize;
}

void CameraZoom_Tut::LessonDone(bool zoomIn) {
  // With zoomAllowed down, Update skips ZoomFunction, so the fingers still on the screen cannot
  // complete the lesson twice or disturb the glide.
  T::zoomAllowed = false;
  (zoomIn ? T::canZoomIn : T::canZoomOut) = false;
  // The glide takes the size from here; the pinch's own glide stops.
  smoothZoom = false;
  // A leftover rate would be used by the next pinch if its fingers began still, and could count as
  // a lesson.
  deltaMagnitudeDiff = 0;
  if (zoomIn)
    StartZoomingIn(AdvanceTutorial);
  else
    StartZoomingOut(AdvanceTutorial);
}

void CameraZoom_Tut::StartZoomingIn(std::function<void()> callback) {
  // Both directions share one routine name, so a new glide replaces a running one in either
  // direction, and the replaced callback is not called.
  StopRoutine("Glide");
  StartRoutine("Glide", Glide(minCameraSize, std::move(callback)));
}

void CameraZoom_Tut::StartZoomingOut(std::function<void()> callback) {
  StopRoutine("Glide");
  StartRoutine("Glide", Glide(maxCameraSize, std::move(callback)));
}

// Runs for totalTime even when the size is already right or there is no camera, so the callback
// still comes and the tutorial does not stall. From 5.4 to 2.5 in two equal frames, t is 0.5 and
// then 1, and the size goes to 3.95 and then 2.5.
platform::Routine CameraZoom_Tut::Glide(float toSize, std::function<void()> callback) {
  Camera* cam = Cam();
  float elapsed = 0;
  while (elapsed < totalTime) {
    elapsed += platform::Time::deltaTime();
    const float t = std::min(elapsed / totalTime, 1.0f);
    // Each step starts from the current size, so the motion eases out.
    if (cam && cam->orthographicSize != toSize) {
      SetSize(platform::Lerp(cam->orthographicSize, toSize, t));
      ClampView();
    }
    co_await platform::NextFrame();
  }
  // Set before the callback, so the next step starts with the flag up to date.
  if (cam) T::isZoomedIn = cam->orthographicSize < maxCameraSize;
  if (callback) callback();
}

namespace {
const bool registered =
    platform::RegisterType<CameraZoom_Tut>("Hidden.CameraZoom_Tut", [](platform::TypeBuilder<CameraZoom_Tut>& t) {
      t.Field("orthoZoomSpeed", &CameraZoom_Tut::orthoZoomSpeed);
      t.Field("zoomMovementSpeed", &CameraZoom_Tut::zoomMovementSpeed);
      t.Field("totalTime", &CameraZoom_Tut::totalTime);
    });
}  // namespace

}  // namespace Hidden
