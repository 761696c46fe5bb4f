/*
 * Plays camera gestures and light sweeps straight into the raw input, and returns Hold so that
 * players asked later do not act meanwhile. Finds heard during a level count down to a zoom, which
 * ZoomAndPan writes out in advance as a list of steps; Look then plays one step per call. Sweep
 * has no such list: it steers by the light's current position at each look, with sweepTo_ set
 * while it presses. Queued steps go before a sweep.
 */
#include "autoplay/camera_player.h"

#include <algorithm>
#include <cstdlib>

#include "autoplay/level_screen_player.h"
#include "hidden/gameplay_manager.h"
#include "hidden/object_properties.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/input/raw_input.h"
#include "platform/world/camera.h"
#include "platform/world/physics2d.h"
#include "platform/world/sprite_renderer.h"

namespace autoplay {

using namespace platform;
using Hidden::GameplayManager;

namespace {

constexpr const char* kLight = "FlashLightHolder/FlashLight";
// Finger ids of the pinch (the mouse is touch 0).
constexpr int kFingerA = 1, kFingerB = 2;
// Seconds the press is held before the light follows it (a little over its hold).
constexpr double kHoldFirst = 0.3;
constexpr float kSweepStep = 70;  // reference pixels per look
// Counted from the press, so the hold is included; a light that does not arrive by then is let go.
constexpr double kSweepLimit = 4;
// Nearer than this to the light's centre (world units) an object shows in it.
constexpr float kLitReach = 1.0f;

// The scene's safe band: clear of the top bar, the offered-objects bar and the edges.
Vec2 OnTheScene(Vec2 p) { return {std::clamp(p.x, 120.0f, 1800.0f), std::clamp(p.y, 170.0f, 820.0f)}; }

Vec2 TopLeftOf(Vec3 world) {
  const Camera* cam = Camera::main();
  const Vec3 screen = cam->WorldToScreenPoint(world);
  return Camera::TopLeftFromScreen({screen.x, screen.y});
}

// The middle of the drawn picture, which may lie away from the node's own position; that position
// serves only when there is no sprite to measure.
Vec3 CentreOf(const Hidden::ObjectProperties& object) {
  Node* sprite = object.node()->Find("AnimationHolder/ObjectSprite");
  const auto* picture = sprite ? sprite->GetComponent<SpriteRenderer>() : nullptr;
  if (picture == nullptr) return object.node()->position();
  const Vec2 c = picture->bounds().center;
  return {c.x, c.y, 0};
}

float Apart(Vec3 a, Vec3 b) { return Vec2{a.x - b.x, a.y - b.y}.Length(); }

}  // namespace

void CameraPlayer::Heard(const PlayEvent& event, double /*now*/) {
  if (event.kind == "level") {
    const std::string phase = event.Field("phase");
    playing_ = phase == "start";
    mode_ = std::atoi(event.Field("mode").c_str());
    // Cutting [1, 4) to a whole number gives 1, 2 or 3 finds before the first zoom of a level; the
    // later draw from [2, 5) gives 2, 3 or 4. Finds heard while a gesture is queued do not count.
    findsToZoom_ = static_cast<int>(choices_.Seconds(1, 4));
    steps_.clear();
    sweepTo_.reset();
  } else if (event.kind == "find" && playing_ && mode_ <= Hidden::GameplayManager::kModeAnagram && steps_.empty()) {
    if (--findsToZoom_ == 0) {
      ZoomAndPan();
      findsToZoom_ = static_cast<int>(choices_.Seconds(2, 5));
    }
  }
}

Decision CameraPlayer::Look(const ScreenView& /*view*/, double now) {
  if (SceneManager::ActiveSceneName() != "Level" || !playing_) {
    steps_.clear();
    sweepTo_.reset();
    return Decision::Wait();
  }
  if (next_ < steps_.size()) {
    PlayStep(steps_[next_++]);
    // The last step still returns Hold; emptying the list here lets finds count again.
    if (next_ == steps_.size()) {
      steps_.clear();
      next_ = 0;
    }
    return Decision::Hold();
  }
  if (mode_ == GameplayManager::kModeFlashlight && Sweep(now)) return Decision::Hold();
  return Decision::Wait();
}

// Returns true while the sweep needs the pointer for itself, and false when the other players may
// act. One call starts the press, later calls wait out the hold, and the rest move the pointer
// until the light arrives or time runs out.
bool CameraPlayer::Sweep(double now) {
  GameplayManager* level = GameplayManager::gameplayManager.get();
  Node* light = SceneManager::Find(kLight);
  if (level == nullptr || light == nullptr || !GameplayManager::gameStarted || level->gamePaused) {
    // The button went down when sweepTo_ was set, so a pause in the middle of a sweep has to lift
    // it.
    if (sweepTo_) RawInput::MouseButton(0, false, pointer_);
    sweepTo_.reset();
    return false;
  }
  if (!sweepTo_) {
    if (now < restUntil_) return false;
    const std::vector<Hidden::ObjectProperties*> offered = OfferedObjects(mode_);
    if (offered.empty()) return false;
    for (const auto* object : offered)
      if (Apart(CentreOf(*object), light->position()) < kLitReach) return false;
    // Nothing offered shows in the light: take one to it.
    const size_t pick = std::min(offered.size() - 1, static_cast<size_t>(choices_.Seconds(0, static_cast<double>(offered.size()))));
    // Both ends are clamped to the safe band, so an object at x 1900 is approached only as far as
    // 1800.
    sweepTo_ = OnTheScene(TopLeftOf(CentreOf(*offered[pick])));
    pointer_ = OnTheScene(TopLeftOf(light->position()));
    RawInput::MouseMove(pointer_);
    RawInput::MouseButton(0, true, pointer_);
    pressedAt_ = sweepStarted_ = now;
    return true;
  }
  if (now < pressedAt_ + kHoldFirst) return true;
  const Vec2 to = *sweepTo_ - pointer_;
  const float left = to.Length();
  // With 170 pixels left the pointer moves 70, 70 and then the last 30, landing exactly on the
  // goal. The division is reached only when left is above 70, so it cannot be by zero.
  pointer_ = left <= kSweepStep ? *sweepTo_ : pointer_ + to * (kSweepStep / left);
  RawInput::MouseMove(pointer_);
  const Camera* cam = Camera::main();
  const Vec2 screen = Camera::ScreenFromTopLeft(*sweepTo_);
  const Vec3 target = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  // The pointer's arrival is not enough: the light may trail behind it, so its own position is
  // compared with the goal in world units. Until it is within 0.3 the pointer stays there,
  // pressed.
  if ((left <= kSweepStep && Apart(light->position(), target) < 0.3f) || now > sweepStarted_ + kSweepLimit) {
    RawInput::MouseButton(0, false, pointer_);
    sweepTo_.reset();
    // During this rest Sweep returns false at once, which leaves the other players time to act
    // before another press.
    restUntil_ = now + 0.3;
    return false;
  }
  return true;
}

// Queues 33 steps: 8 for the pinch in, 13 for the drag and its waits, 12 for the pinch out. At one
// step per 0.05 s look that takes about 1.65 s. The drawn ranges keep the drag on the scene: its y
// stays between 380 - 160 = 220 and 620 + 160 = 780, within the band of OnTheScene.
void CameraPlayer::ZoomAndPan() {
  const Vec2 centre{static_cast<float>(choices_.Seconds(700, 1220)), static_cast<float>(choices_.Seconds(380, 620))};
  const auto pinch = [&](float from, float to, int moves) {
    const auto at = [&](float d) { return Step{Step::Kind::FingersMove, centre - Vec2{d / 2, 0}, centre + Vec2{d / 2, 0}}; };
    steps_.push_back({Step::Kind::FingersDown, centre - Vec2{from / 2, 0}, centre + Vec2{from / 2, 0}});
    for (int i = 1; i <= moves; ++i) steps_.push_back(at(from + (to - from) * static_cast<float>(i) / static_cast<float>(moves)));
    steps_.push_back({Step::Kind::FingersUp, centre - Vec2{to / 2, 0}, centre + Vec2{to / 2, 0}});
    steps_.push_back({Step::Kind::Wait, {}, {}});
    steps_.push_back({Step::Kind::Wait, {}, {}});
  };
  // The fingers part from 200 to 420 pixels in equal moves: 255, 310, 365, 420.
  pinch(200, 420, 4);
  // A drag of the zoomed picture with the mouse.
  const Vec2 way{static_cast<float>(choices_.Seconds(-260, 260)), static_cast<float>(choices_.Seconds(-160, 160))};
  steps_.push_back({Step::Kind::MouseDown, centre, {}});
  for (int i = 1; i <= 5; ++i) steps_.push_back({Step::Kind::MouseMove, centre + way * (static_cast<float>(i) / 5), {}});
  steps_.push_back({Step::Kind::MouseUp, centre + way, {}});
  for (int i = 0; i < 6; ++i) steps_.push_back({Step::Kind::Wait, {}, {}});
  pinch(700, 100, 8);
  next_ = 0;
}

// Only the finger steps use b. A Wait sends nothing, yet takes up a look during which the others
// are held.
void CameraPlayer::PlayStep(const Step& step) {
  switch (step.kind) {
    case Step::Kind::MouseDown:
      RawInput::MouseMove(step.a);
      RawInput::MouseButton(0, true, step.a);
      return;
    case Step::Kind::MouseMove: RawInput::MouseMove(step.a); return;
    case Step::Kind::MouseUp: RawInput::MouseButton(0, false, step.a); return;
    case Step::Kind::FingersDown:
      RawInput::FingerDown(kFingerA, step.a);
      RawInput::FingerDown(kFingerB, step.b);
      return;
    case Step::Kind::FingersMove:
      RawInput::FingerMove(kFingerA, step.a);
      RawInput::FingerMove(kFingerB, step.b);
      return;
    case Step::Kind::FingersUp:
      RawInput::FingerUp(kFingerA, step.a);
      RawInput::FingerUp(kFingerB, step.b);
      return;
    case Step::Kind::Wait: return;
  }
}

}  // namespace autoplay
