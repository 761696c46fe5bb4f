#pragma once
// Box colliders in the 2D world, point and ray queries, and trigger
// callbacks between overlapping colliders.
//
// Query order: the colliders found at a point come front-most first, as the
// player sees them. A collider's place is that of the SpriteRenderer on its
// node, or else on its nearest ancestor: higher sorting layer first, then
// higher sorting order, then nearer (smaller z), then later in the tree.
// Colliders with no renderer at or above them come after all others,
// nearer first, then later in the tree. Ray hits come nearest first, ties in
// the same order.
//
// Picking by the picture: a collider with alphaTest holds a point only where
// the picture of the SpriteRenderer on its own node is opaque there (alpha
// at least one half). A point query also passes over every collider drawn
// behind a SpriteRenderer marked occludesPicks whose picture is opaque at the
// point (an occluder counts for the queries whose mask holds its layer).
// Rays that are not a point query test the boxes alone.
//
// Triggers: after the frame's LateUpdate, every pair of overlapping enabled
// colliders of which at least one is a trigger is compared with the pairs of
// the frame before: components on both nodes that implement
// TriggerHandler2D get OnTriggerExit2D for pairs that ended (also when one
// collider was switched off or its node hidden), then OnTriggerEnter2D for
// new pairs, then OnTriggerStay2D for pairs that go on. As in game editors,
// a switched-off behaviour on an active node still hears them. A collider
// destroyed while in contact (also from its own callback) is gone by the
// next Triggers phase: the live colliders it touched hear OnTriggerExit2D
// when it is destroyed, at the end of the frame.
#include <limits>
#include <vector>

#include "platform/core/component.h"
#include "platform/world/world_types.h"

namespace platform {

class BoxCollider2D : public Component {
 public:
  // Screen fields.
  Vec2 size;    // in the node's units; 0,0 at wake-up takes the node's sprite size (or 1,1)
  Vec2 offset;  // centre of the box from the node's origin
  bool isTrigger = false;
  // Points count only where the picture of the node's SpriteRenderer is
  // opaque; without a renderer or a sprite on the node, the box alone.
  bool alphaTest = false;

  // Corners in world units (the box under the node's world transform).
  void WorldCorners(Vec2 out[4]) const;
  Bounds2D bounds() const;
  bool OverlapPoint(Vec2 worldPoint) const;
  bool Overlaps(const BoxCollider2D& other) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

class TriggerHandler2D {
 public:
  virtual ~TriggerHandler2D() = default;
  virtual void OnTriggerEnter2D(BoxCollider2D& /*other*/) {}
  virtual void OnTriggerStay2D(BoxCollider2D& /*other*/) {}
  virtual void OnTriggerExit2D(BoxCollider2D& /*other*/) {}
};

// Taps on colliders, as the mouse events of game editors: the first touch
// (the mouse is touch 0) going down over a collider, seen through the main
// camera, makes the front-most collider there the pressed one; its node's
// enabled components that implement this hear OnMouseDown, OnMouseDrag every
// later frame the touch is held, then OnMouseUp when it lifts, and
// OnMouseUpAsButton too when it lifts over the same collider. Dispatched in
// the frame's input-copy phase, before Update; nothing while
// Physics2D::pointerEventsEnabled is false.
class MouseHandler2D {
 public:
  virtual ~MouseHandler2D() = default;
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}
};

struct RaycastHit2D {
  BoxCollider2D* collider = nullptr;
  Vec2 point;          // where the ray enters the box (the origin when it starts inside)
  float distance = 0;  // along the ray, world units
  explicit operator bool() const { return collider != nullptr; }
};

// Queries see enabled colliders on active nodes whose layer is in the mask.
// The pointers returned are valid during the current call only.
class Physics2D {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static std::vector<BoxCollider2D*> OverlapPointAll(Vec2 point, int layerMask = -1);
  // The front-most collider at the point, or null.
  static BoxCollider2D* OverlapPoint(Vec2 point, int layerMask = -1);
  // Every collider the ray crosses within distance. A zero direction tests
  // the origin alone, as OverlapPointAll (distance 0).
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                              int layerMask = -1);
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, int layerMask = -1);

  // Whether queries see trigger colliders (they do by default).
  static bool queriesHitTriggers;
  // Whether taps reach MouseHandler2D components (an advert covering the screen clears it).
  static bool pointerEventsEnabled;
  // The collider the first touch went down on, while it is held; null otherwise.
  static BoxCollider2D* pressedCollider();

  // Compares this frame's overlaps with the last and sends the callbacks;
  // the frame loop runs it in its Triggers phase.
  static void DispatchTriggers();
  // Sends this frame's mouse events; the frame loop runs it after raw input.
  static void DispatchPointer();
};

}  // namespace platform
