/*
 * Turns touches and the mouse wheel into changes of the camera's size and position while a level
 * runs. Each frame Update lets the pinch act first, then the drag, then the wheel, and clears the
 * gesture flags once no finger is down. The pinch must come before the drag, because it raises
 * isZooming, which keeps the drag out. SetUp has to succeed once before any of this, as it records
 * the largest size and the rectangle that every later move is clamped to.
 */
#include "hidden_modes/camera_zoom.h"

#include <algorithm>
#include <cmath>

#include "bridge/input.h"
#include "hidden/gameplay_manager.h"
#include "hidden/hidden_object_manager.h"
#include "platform/core/node.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/event_system.h"
#include "platform/world/camera.h"
#include "platform/world/smooth_damp.h"

namespace Hidden {

using platform::Camera;
using platform::Node;
using platform::Touch;
using platform::TouchPhase;
using platform::Vec2;
using platform::Vec3;

float CameraZoom::reportedDpi = 0;

namespace {

const bool reset = platform::AddProcessReset([] { CameraZoom::reportedDpi = 0; });

constexpr const char* kBackground = "SceneHolder/BackgroundHolder/BackgroundImage";
// Night mode's edge scroll: world units per frame at the very edge, from the middle.
constexpr float kEdgeScrollStep = 0.12f;
constexpr float kZoomGlideDecay = 0.9f, kZoomGlideRest = 0.1f;
constexpr float kDragGlideDecay = 0.8f, kDragGlideRest = 0.01f;

GameplayManager* Level() { return GameplayManager::gameplayManager.get(); }

bool NightMode() {
  const HiddenObjectManager* manager = HiddenObjectManager::Instance();
  return manager && manager->gameMode == GameplayManager::kModeFlashlight;
}

}  // namespace

// Pixels divided by dots per inch give inches: 1920 by 1080 at 400 is 4.8 by 2.7, a diagonal of
// about 5.5, so not a tablet. The first test also keeps a density of 0 out of the division.
bool CameraZoom::IsTabletScreen(float width, float height, float dotsPerInch) {
  if (dotsPerInch <= 0) return false;
  return std::hypot(width / dotsPerInch, height / dotsPerInch) >= 6.0f;
}

bool CameraZoom::IsTablet() { return IsTabletScreen(Camera::kScreenWidth, Camera::kScreenHeight, reportedDpi); }

// The centre must stay half a view away from each side. With a box 10.8 high and a size of 2.5, y
// may lie up to 5.4 - 2.5 = 2.9 from the box's centre; at size 5.4 only the centre itself is left.
Vec3 CameraZoom::ClampedView(Vec3 position, float size, float aspect, const platform::Bounds2D& bounds) {
  const auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; };
  const Vec2 lo = bounds.min(), hi = bounds.max();
  position.x = clamp(position.x, lo.x + size * aspect, hi.x - size * aspect);
  position.y = clamp(position.y, lo.y + size, hi.y - size);
  return position;
}

Camera* CameraZoom::Cam() const { return node()->GetComponent<Camera>(); }

void CameraZoom::Start() {
  dpi = reportedDpi > 0 ? reportedDpi : defaultDPI;
  // Pixels per centimetre: 72 / 2.54 is about 28.3, which makes the swipe length of 0.25 about 7
  // pixels. It is set before the tablet test, so it also holds on a disabled component, from which
  // CameraZoom_Tut copies it.
  dpcm = dpi / dpcmFactor;
  isMidPointCalculated = false;
  // On a tablet the whole picture fits: no zoom, no drag.
  if (IsTablet()) SetEnabled(false);
}

bool CameraZoom::SetUp() {
  // The level places its scene and sets the camera's size as it starts, so
  // the view's rectangle is taken when play begins.
  Camera* cam = Cam();
  // A failed set-up leaves ready_ false, and Update tries again in the next frame.
  background = platform::SceneManager::Find(kBackground);
  if (cam == nullptr || !background) return false;
  maxCameraSize = cam->orthographicSize;
  const float s = maxCameraSize;
  box = {background->position().xy(), {2 * s * cam->GetAspect(), 2 * s}};
  ready_ = true;
  return true;
}

void CameraZoom::Update() {
  if (!GameplayManager::gameStarted || Level() == nullptr) return;
  if (!ready_ && !SetUp()) return;
  ZoomFunction();
  MoveFunction();
  WheelZoom();
  if (Input::touchCount() == 0) ResetGesture();
}

// The camera is not tested for null here: the callers run only after SetUp has found one. The
// result depends on the camera's present position and size, so points to be compared must be read
// before either changes.
Vec3 CameraZoom::World(Vec2 topLeft) const {
  const Vec2 screen = Camera::ScreenFromTopLeft(topLeft);
  return Cam()->ScreenToWorldPoint({screen.x, screen.y, 0});
}

// std::clamp needs minCameraSize to be no larger than maxCameraSize, so the scene's camera must
// start at 2.5 or more. A larger view can reach past the box, so callers follow this with
// ClampView.
void CameraZoom::SetSize(float size) { Cam()->orthographicSize = std::clamp(size, minCameraSize, maxCameraSize); }

void CameraZoom::ClampView() {
  Camera* cam = Cam();
  node()->SetPosition(ClampedView(node()->position(), cam->orthographicSize, cam->GetAspect(), box));
}

void CameraZoom::ZoomFunction() {
  Camera* cam = Cam();
  const float dt = platform::Time::deltaTime();
  if (Input::touchCount() == 2) {
    Level()->isZooming = true;
    const Touch t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
    // The finger distance one frame ago, rebuilt from the deltas. Fingers going from 200 to 220
    // pixels apart give 200 - 220 = -20, and a negative rate shrinks the size, which zooms in.
    const float previous = ((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition)).Length();
    const float current = (t0.position - t1.position).Length();
    // Fingers held still after a pinch keep its last rate.
    if (previous != current) deltaMagnitudeDiff = previous - current;
    SetSize(cam->orthographicSize + deltaMagnitudeDiff * orthoZoomSpeed * dt);
    if (cam->orthographicSize >= pullFromSize) {
      if (!isMidPointCalculated) {
        isMidPointCalculated = true;
        // Kept as a world point for the whole pinch: the same screen point read again after the
        // camera has moved would give another target.
        midPoint = World((t0.position + t1.position) * 0.5f).xy();
      }
      const Vec3 at = node()->position();
      node()->SetPosition(platform::SmoothDamp(at, {midPoint.x, midPoint.y, at.z}, velocity,
                                               static_cast<float>(zoomMovementSpeed) * dt, dt));
    }
    ClampView();
    if (t0.phase == TouchPhase::Ended) smoothZoom = true;
  } else if (smoothZoom) {
    // A rate of 20 falls to 18, then 16.2, and comes to rest after about 51 frames.
    deltaMagnitudeDiff *= kZoomGlideDecay;
    SetSize(cam->orthographicSize + deltaMagnitudeDiff * orthoZoomSpeed * dt);
    ClampView();
    if (std::abs(deltaMagnitudeDiff) <= kZoomGlideRest) smoothZoom = false;
  }
  // Each pinch fixes its own centre.
  if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Ended) isMidPointCalculated = false;
}

void CameraZoom::MoveFunction() {
  Camera* cam = Cam();
  GameplayManager& level = *Level();
  // isZooming stays raised until all fingers are up, so the finger left over from a pinch does not
  // start to drag.
  const bool drags = Input::touchCount() == 1 && cam->orthographicSize < maxCameraSize && !level.isZooming;
  if (!drags) {
    if (smoothEnd) {
      // The picture carries on a little in the drag's direction.
      touchDeltaPosition = touchDeltaPosition * kDragGlideDecay;
      node()->SetPosition(node()->position() + Vec3{touchDeltaPosition.x, touchDeltaPosition.y, 0});
      ClampView();
      if (touchDeltaPosition.Length() <= kDragGlideRest) smoothEnd = false;
    }
    return;
  }
  const Touch touch = Input::GetTouch(0);
  if (touch.phase == TouchPhase::Began) {
    // downPos stays at the press for the whole touch, while firstPressPos follows the finger.
    // Measured from firstPressPos, a slow drag would never pass the swipe length.
    firstPressPos = downPos = touch.position;
    touchDeltaPosition = {};
    smoothEnd = false;
  }
  if (NightMode()) {
    if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) {
      secondPressPos = touch.position;
      const Vec2 p = secondPressPos;
      if (p.x < edgeScrollMargin || p.x > Camera::kScreenWidth - edgeScrollMargin || p.y < edgeScrollMargin ||
          p.y > Camera::kScreenHeight - edgeScrollMargin) {
        level.isMovingZoomedImage = true;
        const Vec2 screen = Camera::ScreenFromTopLeft(p);
        const Vec3 v = cam->ScreenToViewportPoint({screen.x, screen.y, 0});
        // The viewport runs from 0 to 1, so a finger at the right edge moves the view by 0.5 *
        // 0.12 = 0.06 in this frame. touchDeltaPosition stays zero in this mode, so the lift adds
        // no glide.
        node()->SetPosition(node()->position() + Vec3{(v.x - 0.5f) * kEdgeScrollStep, (v.y - 0.5f) * kEdgeScrollStep, 0});
        ClampView();
      }
    }
  } else if (touch.phase == TouchPhase::Moved) {
    secondPressPos = touch.position;
    currentSwipe = secondPressPos - firstPressPos;
    swipeCm = currentSwipe.Length() / dpcm;
    // A finger that has wandered past the swipe length is a drag: its lift is not a pick.
    if ((secondPressPos - downPos).Length() / dpcm > minSwipeLength) level.isMovingZoomedImage = true;
    const Vec3 before = node()->position();
    // The camera goes against the finger: a finger that moves one world unit to the right moves
    // the camera one to the left, and the picture seems to follow the finger.
    const Vec3 step = World(firstPressPos) - World(secondPressPos);
    node()->SetPosition(before + Vec3{step.x, step.y, 0});
    ClampView();
    // Measured after the clamp, so a drag stopped by the box's edge leaves no glide in that
    // direction. A last step of 0.2 glides on by 0.16, 0.128 and so on.
    touchDeltaPosition = (node()->position() - before).xy();
    firstPressPos = secondPressPos;
  } else if (touch.phase == TouchPhase::Stationary) {
    // A finger that came to rest lifts without a fling.
    touchDeltaPosition = {};
  }
  if (touch.phase == TouchPhase::Ended) smoothEnd = true;
}

void CameraZoom::WheelZoom() {
  if (Input::overRideNeeded()) return;
  const float notches = platform::RawInput::wheelDelta();
  if (notches == 0) return;
  Camera* cam = Cam();
  // The picture point under the pointer stays under it.
  const Vec2 pointer = Input::mousePosition();
  const Vec3 before = World(pointer);
  // One notch up takes 5.4 to 4.59, and one notch down takes it back. The world point under the
  // pointer is read on both sides of this line, and the difference is the shift that undoes its
  // drift.
  SetSize(cam->orthographicSize * std::pow(wheelNotchScale, notches));
  const Vec3 after = World(pointer);
  node()->SetPosition(node()->position() + Vec3{before.x - after.x, before.y - after.y, 0});
  ClampView();
  Level()->isZoomedIn = cam->orthographicSize < maxCameraSize;
}

void CameraZoom::ResetGesture() {
  GameplayManager& level = *Level();
  isMidPointCalculated = false;
  level.isZooming = false;
  level.isMovingZoomedImage = false;
  level.isZoomedIn = Cam()->orthographicSize < maxCameraSize;
}

void CameraZoom::StartZoomingOut(std::function<void()> callback) {
  if (!ready_ || !isActiveAndEnabled()) {
    // A caller that waits for the callback gets it at once when no glide can run, as on a tablet,
    // where Start disables the component.
    if (callback) callback();
    return;
  }
  // Two runs would both add to elapsedTime, so the old one is stopped first; its callback is then
  // not called.
  StopRoutine("ZoomOut");
  elapsedTime = 0;
  StartRoutine("ZoomOut", ZoomOut(std::move(callback)));
}

platform::Routine CameraZoom::ZoomOut(std::function<void()> callback) {
  Camera* cam = Cam();
  while (elapsedTime < totalTime) {
    elapsedTime += platform::Time::deltaTime();
    const float t = std::min(elapsedTime / totalTime, 1.0f);
    // Each step starts from the current size, so the motion eases out.
    if (cam->orthographicSize < maxCameraSize) {
      // With frames of 0.1 seconds and a totalTime of 0.5, a size of 2.5 goes to 3.08, 4.01, 4.84,
      // 5.29 and 5.4.
      SetSize(platform::Lerp(cam->orthographicSize, maxCameraSize, t));
      ClampView();
    }
    co_await platform::NextFrame();
  }
  elapsedTime = 0;
  // The level is looked up again because it may have gone during the frames waited.
  if (GameplayManager* level = Level()) level->isZoomedIn = cam->orthographicSize < maxCameraSize;
  if (callback) callback();
}

namespace {
const bool registered = platform::RegisterType<CameraZoom>("Hidden.CameraZoom", [](platform::TypeBuilder<CameraZoom>& t) {
  t.Field("orthoZoomSpeed", &CameraZoom::orthoZoomSpeed);
  t.Field("zoomMovementSpeed", &CameraZoom::zoomMovementSpeed);
  t.Field("totalTime", &CameraZoom::totalTime);
});
}  // namespace

}  // namespace Hidden
