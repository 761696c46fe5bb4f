#pragma once
// Keyboard and game-controller focus over the interface's buttons. The arrow
// keys and the pad's directions move the focus to the nearest button whose
// centre lies that way; Enter, Space and the pad's A press the focused
// button. Only buttons that are shown, interactable and on top at their
// centre (nothing covers them) can take the focus; a focused button that
// stops being one loses it. Any pointer press hides the focus, so the ring
// shows only while the keys or the pad are in use. The first direction
// pressed with nothing focused focuses the button nearest the screen's
// centre. Tab is left alone: the story uses it to skip. While a text field
// is being typed in, the keys are the field's.
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/draw_list.h"

namespace platform {

class Button;

class FocusNavigator {
 public:
  struct Target {
    Button* button = nullptr;
    Rect bounds;  // screen pixels, y down
  };

  // The buttons the focus can go to this frame, in draw order.
  static std::vector<Target> Targets();
  // The target nearest `from`'s centre in `direction` (a unit step along an
  // axis) among those within 45 degrees of it; a sideways offset counts
  // twice, so the same row or column wins over a nearer diagonal. Null when
  // none lies that way.
  static Button* Neighbour(const std::vector<Target>& targets, Rect from, Vec2 direction);

  // This frame's focus keys; the EventSystem calls it after the pointers.
  void Process();
  // The focused button, or null (none, or it can no longer take the focus).
  Button* focused() const;
  void Focus(Button* button);
  void Clear() { focused_ = nullptr; }
  // The ring around the focused button (nothing when none is).
  void DrawRing(DrawList& list) const;

  // True in a frame where Enter, Space or the pad's A pressed a focused
  // button, so the screens' own uses of those keys stay out of it.
  static bool ConfirmTaken();
  // While reserved (a screen uses the arrows for itself), the arrow keys
  // leave the focus alone; the pad's directions still move it.
  static void ReserveArrowKeys(bool reserved);

  static constexpr float kRingGap = 6;        // pixels between the button and the ring
  static constexpr float kRingWidth = 6;
  static constexpr float kRingMaxRadius = 48;  // corners: half the ring's height, at most this
  static constexpr Color kRingColor{1.0f, 0.84f, 0.42f, 1};   // a warm light line
  static constexpr Color kRingEdge{0.16f, 0.09f, 0.03f, 1};   // under it, so it reads on light pictures

 private:
  Ref<Button> focused_;
};

}  // namespace platform
