/*
 * Moves a content node inside a viewport by pointer drags, by inertia and spring, and by
 * normalized positions. Bounds and pointer movement are measured in the viewport's own space, then
 * applied as changes to the content's anchoredPosition. Offset gives the correction that brings
 * the content back within the view; drags, the spring and clamping build on it. LateUpdate
 * measures velocity_ during a drag and spends it after release. It and the normalized calls
 * rebuild the layout before reading bounds, so that they work from the content's current size.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/ui/layout.h"

namespace platform {

namespace {
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Unity-style critically damped spring towards target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps an elasticity of 0 from dividing by zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) and stays within 0..1 for any positive step, so a long frame cannot make
  // the spring blow up. From 100 towards 0 with no velocity, smoothTime 0.1 and dt 0.1, x is 2,
  // decay about 0.147 and the output about 44.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step reached or crossed the target from either side: the spring stops there and
  // does not swing past.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = dt > 0 ? (output - target) / dt : 0;
  }
  return output;
}

// How far past its edge content stretched by `over` appears to move.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  // Grows ever more slowly and stays below viewSize: 100 past the edge of a 1000 view appears as
  // about 52. The sign follows `over`.
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

Rect Bounds(const NodeLayout& of, const Affine2& toLocal) {
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  // All four corners are needed because a rotation between the two spaces can make any of them the
  // extreme one.
  for (Vec2 f : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
    const Vec2 p = toLocal.Apply(of.Corner(f.x, f.y));
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Unscaled time keeps scrolling independent of the game's time scale. Without a runtime the step
// is 0, which LateUpdate takes as no movement.
float TimeStep() { return Runtime::Current() ? Time::unscaledDeltaTime() : 0; }
}  // namespace

Node* ScrollRect::Viewport() const {
  if (Node* v = viewport.get()) return v;
  return node();
}

Rect ScrollRect::ViewportRect() const {
  Node* v = Viewport();
  return v ? RectTransformUtil::GetRect(*v) : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  Node* c = content.get();
  Node* v = Viewport();
  if (!c || !v) return {};
  const Affine2 toViewport = RectTransformUtil::Compute(*v).toScreen.Inverse();
  return Bounds(RectTransformUtil::Compute(*c), toViewport);
}

Vec2 ScrollRect::contentPosition() const {
  Node* c = content.get();
  return c ? c->rect.anchoredPosition : Vec2{};
}

void ScrollRect::Moved(Vec2 position) {
  Node* c = content.get();
  if (!c) return;
  // An axis that is switched off keeps its present value, so callers may pass a full position.
  if (!horizontal) position.x = c->rect.anchoredPosition.x;
  if (!vertical) position.y = c->rect.anchoredPosition.y;
  // Listeners hear only of real changes, and only after the new position is stored.
  if (position == c->rect.anchoredPosition) return;
  c->rect.anchoredPosition = position;
  onValueChanged.Invoke();
}

void ScrollRect::SetContentPosition(Vec2 position) { Moved(position); }

bool ScrollRect::ScreenToViewport(Vec2 screen, Vec2& out) const {
  Node* v = Viewport();
  return v && RectTransformUtil::ScreenPointToLocalPointInRectangle(*v, screen, out);
}

namespace {
// A movement in the viewport's space as a change of the content's anchored position.
Vec2 ViewportDeltaToContent(const Node& viewport, const Node& content, Vec2 delta) {
  const Node* parent = content.parent();
  if (!parent) return delta;
  Affine2 v = RectTransformUtil::Compute(viewport).toScreen;
  Affine2 p = RectTransformUtil::Compute(*parent).toScreen;
  // A movement has direction and length but no place, so only rotation and scale may act on it. If
  // the content's parent is drawn at twice the viewport's scale, 10 across the viewport becomes 5
  // for the content.
  v.tx = v.ty = p.tx = p.ty = 0;
  return (p.Inverse() * v).Apply(delta);
}
}  // namespace

// Tests the bounds as they would be after moving by delta, without moving anything. A view from
// -500 to 500 and content whose low edge would land at -400 give -100. Axes that are switched off,
// and Unrestricted movement, give 0.
Vec2 ScrollRect::Offset(Vec2 delta) const {
  Vec2 offset;
  Node* c = content.get();
  if (!c || movementType == MovementType::Unrestricted) return offset;
  Rect b = ContentBounds();
  const Rect view = ViewportRect();
  const Vec2 pivot = c->rect.pivot;
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    float min = axis == 0 ? b.x : b.y, size = axis == 0 ? b.width : b.height;
    const float vmin = axis == 0 ? view.x : view.y, vsize = axis == 0 ? view.width : view.height;
    // Content smaller than the view rests where its pivot puts it.
    if (size < vsize) {
      // Widens the content's span to the view's size, sharing the spare room by the pivot. With
      // 400 spare and a vertical pivot of 1 it all goes below, so the content rests against the
      // top.
      min -= (vsize - size) * At(pivot, axis);
      size = vsize;
    }
    min += At(delta, axis);
    const float max = min + size;
    if (min > vmin)
      At(offset, axis) = vmin - min;
    else if (max < vmin + vsize)
      At(offset, axis) = vmin + vsize - max;
  }
  return offset;
}

float ScrollRect::Normalized(int axis) const {
  const Rect b = ContentBounds();
  const Rect view = ViewportRect();
  const float min = axis == 0 ? b.x : b.y, size = axis == 0 ? b.width : b.height;
  const float vmin = axis == 0 ? view.x : view.y, vsize = axis == 0 ? view.width : view.height;
  // Nothing is hidden, so there is no range to divide by; the answer is just one end or the other.
  if (size <= vsize) return vmin > min ? 1.0f : 0.0f;
  // Content 1500 tall in a 1000 view hides 500; with its low edge 200 below the view's, the result
  // is 0.4.
  return (vmin - min) / (size - vsize);
}

void ScrollRect::SetNormalized(int axis, float value) {
  Node* c = content.get();
  Node* v = Viewport();
  if (!c || !v) return;
  LayoutRebuild(*c);
  const Rect b = ContentBounds();
  const Rect view = ViewportRect();
  const float min = axis == 0 ? b.x : b.y, size = axis == 0 ? b.width : b.height;
  const float vmin = axis == 0 ? view.x : view.y, vsize = axis == 0 ? view.width : view.height;
  const float hidden = size - vsize;
  // The inverse of Normalized: the content's low edge goes this share of the hidden length below
  // the view's. The value is not clamped here.
  const float wantMin = vmin - value * hidden;
  Vec2 delta;
  At(delta, axis) = wantMin - min;
  Vec2 position = c->rect.anchoredPosition + ViewportDeltaToContent(*v, *c, delta);
  // Only this axis moves, whatever the other flag says.
  const Vec2 before = c->rect.anchoredPosition;
  if (axis == 0) position.y = before.y;
  if (axis == 1) position.x = before.x;
  if (position == before) return;
  // Written directly because Moved would hold back an axis whose flag is off.
  c->rect.anchoredPosition = position;
  onValueChanged.Invoke();
}

float ScrollRect::horizontalNormalizedPosition() {
  if (Node* c = content.get()) LayoutRebuild(*c);
  return Normalized(0);
}
float ScrollRect::verticalNormalizedPosition() {
  if (Node* c = content.get()) LayoutRebuild(*c);
  return Normalized(1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  if (!content || !ScreenToViewport(e.position, pointerStart_)) return;
  contentStart_ = contentPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  Node* c = content.get();
  Node* v = Viewport();
  Vec2 local;
  if (!dragging_ || !c || !v || !ScreenToViewport(e.position, local)) return;
  // Measured from the start of the drag and not from the last event, so rubber-band corrections do
  // not pile up from one event to the next.
  Vec2 position = contentStart_ + ViewportDeltaToContent(*v, *c, local - pointerStart_);
  // Offset works in the viewport's space; the two agree for the usual unscaled content.
  const Vec2 offset = Offset(position - contentPosition());
  position = position + offset;
  if (movementType == MovementType::Elastic) {
    const Rect view = ViewportRect();
    // The offset has already put the content back at its edge; this lets it out again by the
    // damped amount.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
  }
  Moved(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
  // Forgets the old position, so a drag after re-enabling does not read the jump since then as
  // speed.
  havePrevious_ = false;
}

void ScrollRect::LateUpdate() {
  Node* c = content.get();
  if (!c) return;
  LayoutRebuild(*c);
  const float dt = TimeStep();
  const Vec2 offset = Offset({});
  if (!dragging_ && dt > 0 && (!(offset == Vec2{}) || !(velocity_ == Vec2{}))) {
    Vec2 position = contentPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& v = At(velocity_, axis);
      if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
        // The target is the nearest position within bounds. The spring shares velocity_ with the
        // glide, so content that glides over an edge carries its speed into it.
        At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // Scaling by a power of dt makes the decay independent of frame rate: at 0.135, half a
        // second keeps about 0.37 of the speed. Speeds under 1 become 0 so that the glide ends.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        At(position, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) position = position + Offset(position - contentPosition());
    Moved(position);
  }
  if (dragging_ && inertia && dt > 0 && havePrevious_) {
    const Vec2 now = contentPosition();
    const Vec2 fresh = (now - previousPosition_) * (1 / dt);
    // Blends in a tenth of a second's worth of new speed, about a sixth at 60 frames a second, so
    // one uneven frame does not decide the release speed.
    const float k = std::min(1.0f, dt * 10);
    velocity_ = {Lerp(velocity_.x, fresh.x, k), Lerp(velocity_.y, fresh.y, k)};
  }
  // Taken after this frame's movement, so the next difference covers exactly one frame.
  previousPosition_ = contentPosition();
  havePrevious_ = true;
}

namespace {
const bool registered = RegisterType<ScrollRect>("ScrollRect", [](TypeBuilder<ScrollRect>& t) {
  t.Field("content", &ScrollRect::content);
  t.Field("viewport", &ScrollRect::viewport);
  t.Field("horizontal", &ScrollRect::horizontal);
  t.Field("vertical", &ScrollRect::vertical);
  t.Field("movementType", &ScrollRect::movementType);
  t.Field("elasticity", &ScrollRect::elasticity);
  t.Field("inertia", &ScrollRect::inertia);
  t.Field("decelerationRate", &ScrollRect::decelerationRate);
  t.Field("onValueChanged", &ScrollRect::onValueChanged);
  t.Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
  t.Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
  t.Method("StopMovement", &ScrollRect::StopMovement);
});
}  // namespace

}  // namespace platform
