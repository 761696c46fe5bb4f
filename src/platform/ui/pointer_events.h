#pragma once
// What the EventSystem tells the components under a pointer. A component
// takes part by deriving from the handler interfaces it needs; the event goes
// to the nearest node at or above the hit graphic that has an enabled
// component with that interface, and to every such component on that node.
//
//   class Tile : public Behaviour, public IPointerClickHandler {
//     void OnPointerClick(const PointerEventData& e) override { ... }
//   };
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {

class Node;

struct PointerEventData {
  int pointerId = 0;   // the touch's finger id (0: the mouse)
  Vec2 position;       // screen pixels, y down
  Vec2 delta;          // movement since the last frame
  Vec2 pressPosition;  // where the press began
  Ref<Node> hit;            // the topmost raycast target under the pointer
  Ref<Node> pointerPress;   // the node that received the press
  Ref<Node> pointerDrag;    // the node that receives the drag
  bool dragging = false;
  bool eligibleForClick = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
// A press and release on the same node, without a drag in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
// Receiving drags also makes a node the drag target of presses below it.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};
// The EventSystem's selection moved to / away from the node.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace platform
