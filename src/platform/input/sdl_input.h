#pragma once
// Turns SDL events into RawInput events. The mouse is touch 0 (left button);
// touch-screen fingers become touches with ids from 1; Ctrl+wheel becomes a
// two-finger pinch around the pointer; Escape, Backspace and the Android back
// key are Key::Back. Game controllers come and go while the game runs: their
// A is Key::PadA, B is Key::Back, and the D-pad and the left stick are the
// pad's direction keys. Positions are mapped from window coordinates to
// reference pixels by the functions the window gives.
#include <cstdint>
#include <functional>
#include <map>

#include <SDL_events.h>

#include "platform/core/math.h"

namespace platform {

// Two synthetic touches that move apart (positive notches, zoom in) or
// together around a point over a few frames, then lift.
class WheelPinch {
 public:
  WheelPinch(int firstFinger, int secondFinger) : fingers_{firstFinger, secondFinger} {}
  void Wheel(float notches, Vec2 pointer);
  // Once per frame, before RawInput::BeginFrame().
  void Step();
  bool active() const { return state_ != State::Idle; }

  static constexpr float kStartDistance = 200;   // reference pixels between the fingers
  static constexpr float kNotchDistance = 60;    // change of distance per wheel notch
  static constexpr float kSpeed = 20;            // pixels per frame the distance changes
  static constexpr int kLingerFrames = 3;        // still frames before the fingers lift

 private:
  enum class State { Idle, Starting, Down };
  void Place();
  int fingers_[2];
  State state_ = State::Idle;
  Vec2 center_;
  float distance_ = kStartDistance, target_ = kStartDistance;
  int stillFrames_ = 0;
};

class SdlInput {
 public:
  // fromWindow: window coordinates to reference pixels; fromNormalized: 0..1
  // over the window (touch events) to reference pixels.
  SdlInput(std::function<Vec2(Vec2)> fromWindow, std::function<Vec2(Vec2)> fromNormalized);
  // Closes the controllers it opened.
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;
  void Handle(const SDL_Event& event);
  // Once per frame, before RawInput::BeginFrame().
  void Step() { pinch_.Step(); }

 private:
  int FingerFor(SDL_FingerID id, bool create);
  void PadAdded(int deviceIndex);
  void PadRemoved(SDL_JoystickID id);
  void StickMoved(SDL_JoystickID id, Uint8 axis, Sint16 value);
  std::function<Vec2(Vec2)> fromWindow_, fromNormalized_;
  std::map<SDL_FingerID, int> fingers_;
  WheelPinch pinch_{1000, 1001};
  Vec2 pointer_;
  bool padsReady_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  // Per controller, the stick direction held on each axis: -1, 0 or 1.
  std::map<SDL_JoystickID, std::pair<int, int>> sticks_;
};

}  // namespace platform
