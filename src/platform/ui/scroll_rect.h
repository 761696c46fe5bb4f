#pragma once
// A scroll view: dragging moves `content` inside `viewport` (this node when
// unset) along the allowed axes; on release it glides on with inertia and,
// Elastic, springs back inside the bounds, or Clamped never leaves them.
// The content is drawn and hit only inside the viewport's rect. Normalized
// positions run 0..1: horizontally 0 shows the content's left edge and 1 its
// right edge; vertically 0 its bottom and 1 its top.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_types.h"

namespace platform {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<Node> content;
  Ref<Node> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  // Called whenever the content moves.
  Event onValueChanged;

  float horizontalNormalizedPosition();
  float verticalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float value);
  void SetVerticalNormalizedPosition(float value);
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }
  // The content's anchored position (what moving the content changes).
  Vec2 contentPosition() const;
  void SetContentPosition(Vec2 position);

  // The viewport node (this node when none is set).
  Node* Viewport() const;
  // The content's bounds in the viewport's space (pivot at 0, 0, y up).
  Rect ContentBounds() const;
  Rect ViewportRect() const;

  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool ScreenToViewport(Vec2 screen, Vec2& out) const;
  // How far the content must move to lie within the bounds (per axis).
  Vec2 Offset(Vec2 delta) const;
  void SetNormalized(int axis, float value);
  float Normalized(int axis) const;
  void Moved(Vec2 newPosition);

  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 velocity_;
  Vec2 previousPosition_;
  bool havePrevious_ = false;
};

STORYHUNT_ENUM_NAMES(ScrollRect::MovementType, "Unrestricted", "Elastic", "Clamped");

}  // namespace platform
