#pragma once
// Turns the frame's touches (touch 0 is the mouse) into pointer events for
// the interface. Each frame, in the input-copy phase before any Update, it
// raycasts every pointer over the drawing canvases (topmost canvas first,
// then the last-drawn graphic first), skipping graphics that are not
// raycast targets or sit under a canvas group that does not block
// raycasts, and sends down / up / click / enter / exit / drag to the
// handlers (pointer_events.h). A press selects the pressed control; a press
// on nothing selectable clears the selection. A drag that starts (movement
// beyond dragThreshold pixels) cancels the click of its press.
// After the pointers it moves the keyboard and pad focus (focus_navigator.h)
// and draws its ring above every canvas.
// While the EventSystem is disabled, or its node inactive, no input reaches
// the interface.
#include <map>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/pointer_events.h"

namespace platform {

class Graphic;

class EventSystem : public Component {
 public:
  EventSystem() = default;
  EventSystem(const EventSystem& other);

  float dragThreshold = 10;

  // The active EventSystem (the first enabled one), or null.
  static EventSystem* current();

  Node* currentSelectedGameObject() const { return selected_.get(); }
  // Moves the selection, telling the old node's and the new node's handlers.
  void SetSelectedGameObject(Node* node);
  void ClearSelection() { SetSelectedGameObject(nullptr); }
  // Whether a pointer (a finger id, or -1 for any) is over a raycast target.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // The raycast target under a pointer this frame, or null.
  Node* PointerOver(int pointerId = 0) const;

  // Every raycast target under a screen point (pixels, y down), topmost first.
  static std::vector<Node*> RaycastAll(Vec2 screenPoint);
  // The topmost one, or null.
  static Node* Raycast(Vec2 screenPoint);

  FocusNavigator& focus() { return focus_; }

  // Handles this frame's raw input; the frame loop calls it.
  void Process();

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Pointer {
    PointerEventData data;
    Ref<Node> enterTarget;
  };
  void Press(Pointer& p);
  void Move(Pointer& p);
  // These two touch nothing but the pointer, so a handler may destroy the system.
  static void Release(Pointer& p, bool canceled);
  static void Hover(Pointer& p, Node* hit);
  void ReleaseAll();

  Ref<Node> selected_;
  std::map<int, Pointer> pointers_;
  Pointer mouseHover_;
  bool mouseSeen_ = false;
  Vec2 lastMouse_;
  int systemId_ = 0;
  FocusNavigator focus_;
  int ringSource_ = 0;
};

}  // namespace platform
