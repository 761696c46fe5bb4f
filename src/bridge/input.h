#pragma once
// The input facade all game code reads keys, buttons and touches through, with
// a gate in front: while an advert covers the screen the gate is closed and
// the game sees no input at all. The values are the engine's raw input of the
// current frame (platform::RawInput holds one frame's state from the
// raw-input phase on, so reading through it is the per-frame copy).
#include <vector>

#include "platform/core/math.h"
#include "platform/input/raw_input.h"

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

class Input {
 public:
  // False while the gate is closed.
  static bool GetKey(platform::Key key);
  static bool GetKeyDown(platform::Key key);
  static bool GetKeyUp(platform::Key key);
  // 0 left, 1 right, 2 middle; false while the gate is closed.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // The touch at that index of touches(); an empty touch (finger -1, phase
  // Canceled, at 0,0) when the index is out of range or the gate is closed.
  static platform::Touch GetTouch(int index);
  // 0 and empty while the gate is closed.
  static int touchCount();
  static const std::vector<platform::Touch>& touches();
  // Not gated.
  static platform::Vec2 mousePosition();
  // A desktop has no motion or orientation sensor: zero and Unknown.
  static platform::Vec3 acceleration() { return {}; }
  static DeviceOrientation deviceOrientation() { return DeviceOrientation::Unknown; }
  static bool multiTouchEnabled() { return true; }

  // True while the gate is closed.
  static bool overRideNeeded();
  // Closes the gate: remembers the current event system and disables it, so
  // no interface control reacts either. Closing a closed gate does nothing.
  static void CloseGate();
  // Opens the gate and re-enables the remembered event system if it still
  // exists. Opening an open gate does nothing.
  static void OpenGate();
  // Opens the gate without touching any event system (tests, a new run).
  static void Reset();
};
