#pragma once
// The raw input of the current frame: touches with phases, mouse buttons,
// the wheel and keys. A backend (SDL, or a script in headless runs) feeds
// events between frames; BeginFrame() in the raw-input phase turns them into
// this frame's state. Positions are in reference pixels (1920x1080), y down
// from the top left.
//
// The left mouse button is also touch 0 (so a click is a tap); real touch
// screens use finger ids from 1. Each change is seen for at least one frame:
// a press and release between two frames give Began (and a Down edge) in
// one frame and Ended (and an Up edge) in the next. Touches are listed in
// the order they began.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// The digit keys of the top row and of the keypad are one key each.
enum class Key {
  Back, Space, Enter, Left, Right, Up, Down, Tab, F12,
  Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  PageUp, PageDown, Ctrl,  // Ctrl: either control key
  // A game controller's A button and its directions (D-pad or left stick);
  // its B button is Back.
  PadA, PadUp, PadDown, PadLeft, PadRight,
  Other
};

class RawInput {
 public:
  // Event feed (between frames).
  static void FingerDown(int fingerId, Vec2 position);
  static void FingerMove(int fingerId, Vec2 position);
  static void FingerUp(int fingerId, Vec2 position);
  static void MouseButton(int button, bool down, Vec2 position);  // 0 left, 1 right, 2 middle
  static void MouseMove(Vec2 position);
  static void Wheel(float delta);
  static void KeyEvent(Key key, bool down);  // a value outside Key is ignored
  static void TextTyped(const std::string& utf8);
  // Every touch still down ends with the Canceled phase (the window lost focus);
  // touches that begin after it are not affected.
  static void CancelTouches();

  // Frame state.
  static void BeginFrame();
  static const std::vector<Touch>& touches();
  static int touchCount() { return static_cast<int>(touches().size()); }
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 mousePosition();
  static float wheelDelta();
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static const std::string& typedText();
  // Forgets all state (tests, screen of a new run).
  static void Reset();
};

}  // namespace platform
