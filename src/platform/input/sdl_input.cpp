/*
 * Translates SDL events into RawInput calls and keeps what the translation needs between events:
 * finger ids, open controllers, held stick directions and the last pointer position. Handle acts
 * on an event at once, except a wheel turn with Ctrl held, which only sets a goal for WheelPinch.
 * Step then plays that pinch out, so the gesture stands still unless Step runs each frame.
 * Controller buttons and the left stick become key events and so share one path with the keyboard.
 */
#include "platform/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/log.h"
#include "platform/input/raw_input.h"

namespace platform {

// Sends no touch itself; it only moves the goal that Step works towards. The centre is taken when
// a gesture starts, so further notches keep pinching around that first point even if the pointer
// has moved on.
void WheelPinch::Wheel(float notches, Vec2 pointer) {
  if (notches == 0) return;
  if (state_ == State::Idle) {
    state_ = State::Starting;
    center_ = pointer;
    distance_ = target_ = kStartDistance;
  }
  // The lower bound keeps the two fingers from meeting or crossing. One notch from rest gives 200
  // + 60 = 260, while 30 notches would give 2000 and are held at 1400.
  target_ = std::clamp(target_ + notches * kNotchDistance, 40.0f, 1400.0f);
  stillFrames_ = 0;
}

void WheelPinch::Place() {
  const Vec2 half{distance_ / 2, 0};
  RawInput::FingerMove(fingers_[0], center_ - half);
  RawInput::FingerMove(fingers_[1], center_ + half);
}

// Makes at most one change per call. One notch from rest takes seven calls: the first puts the
// fingers down 200 apart, the next three move them to 220, 240 and 260, then two wait and the
// seventh lifts them.
void WheelPinch::Step() {
  switch (state_) {
    case State::Idle:
      return;
    case State::Starting: {
      // Fingers touch down first and move from the next frame on, as real ones do.
      const Vec2 half{distance_ / 2, 0};
      RawInput::FingerDown(fingers_[0], center_ - half);
      RawInput::FingerDown(fingers_[1], center_ + half);
      state_ = State::Down;
      return;
    }
    case State::Down:
      if (distance_ != target_) {
        // Limits the change in both directions; a remaining distance of 7 gives a step of 7, so
        // the fingers do not overshoot the target.
        const float step = std::clamp(target_ - distance_, -kSpeed, kSpeed);
        distance_ += step;
        Place();
        stillFrames_ = 0;
        return;
      }
      // Wheel and each move reset this count, so notches that follow one another closely extend
      // one gesture instead of starting a new one.
      if (++stillFrames_ < kLingerFrames) return;
      {
        const Vec2 half{distance_ / 2, 0};
        RawInput::FingerUp(fingers_[0], center_ - half);
        RawInput::FingerUp(fingers_[1], center_ + half);
      }
      state_ = State::Idle;
      return;
  }
}

SdlInput::SdlInput(std::function<Vec2(Vec2)> fromWindow, std::function<Vec2(Vec2)> fromNormalized)
    : fromWindow_(std::move(fromWindow)), fromNormalized_(std::move(fromNormalized)) {
  // Controllers plugged in already arrive as "added" events with the first poll.
  padsReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // Only controllers are lost on failure; mouse, touch and keyboard events do not depend on this
  // subsystem.
  if (!padsReady_) Log::Warning(std::string("game controllers are off: ") + SDL_GetError());
}

SdlInput::~SdlInput() {
  // The controllers have to be closed while their subsystem is still running, and the subsystem is
  // quit only if its start succeeded.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  if (padsReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

namespace {
// Works on key codes, which follow the keyboard layout, not on physical positions. An unlisted key
// is still reported, as Key::Other.
Key MapKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_TAB: return Key::Tab;
    case SDLK_F12: return Key::F12;
    case SDLK_1: case SDLK_KP_1: return Key::Digit1;
    case SDLK_2: case SDLK_KP_2: return Key::Digit2;
    case SDLK_3: case SDLK_KP_3: return Key::Digit3;
    case SDLK_4: case SDLK_KP_4: return Key::Digit4;
    case SDLK_5: case SDLK_KP_5: return Key::Digit5;
    case SDLK_6: case SDLK_KP_6: return Key::Digit6;
    case SDLK_7: case SDLK_KP_7: return Key::Digit7;
    case SDLK_8: case SDLK_KP_8: return Key::Digit8;
    case SDLK_9: case SDLK_KP_9: return Key::Digit9;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_LCTRL: case SDLK_RCTRL: return Key::Ctrl;
    default: return Key::Other;
  }
}

Key MapPadButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::PadA;
    case SDL_CONTROLLER_BUTTON_B: return Key::Back;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::PadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::PadRight;
    default: return Key::Other;
  }
}

// The stick counts as pressed past about half way and as let go below a
// third, so a stick resting near the edge does not flicker.
constexpr int kStickPress = 16000, kStickRelease = 11000;

// The limit depends on whether a direction is already held. A value of 12000 gives 0 from rest,
// but keeps 1 when 1 was held, because it is still above 11000. With a direction held, the lower
// limit also applies to the opposite side.
int StickDirection(int held, Sint16 value) {
  const int limit = held != 0 ? kStickRelease : kStickPress;
  if (value >= limit) return 1;
  if (value <= -limit) return -1;
  return 0;
}

int MapButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // Handle drops buttons that map to a negative number.
    default: return -1;
  }
}
}  // namespace

void SdlInput::PadAdded(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Warning(std::string("a game controller could not be opened: ") + SDL_GetError());
    return;
  }
  // The device index is just a place in SDL's current list and can change; the instance id stays
  // with the controller and is what its later events carry.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // SDL counts how often a controller is opened, so this close gives back the second opening only
  // and the pointer in pads_ stays valid.
  if (pads_.count(id)) {
    SDL_GameControllerClose(pad);  // the same one reported twice
    return;
  }
  pads_[id] = pad;
  Log::Info(std::string("game controller connected: ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
}

void SdlInput::PadRemoved(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  // A stick held over while it went is let go.
  StickMoved(id, SDL_CONTROLLER_AXIS_LEFTX, 0);
  StickMoved(id, SDL_CONTROLLER_AXIS_LEFTY, 0);
  // This must follow the two StickMoved calls, which look the entry up with [] and would create it
  // again.
  sticks_.erase(id);
  SDL_GameControllerClose(it->second);
  pads_.erase(it);
  Log::Info("game controller disconnected");
}

// Turns a stream of axis positions into key presses and releases, sending something only when the
// direction changes. Axes other than those of the left stick are ignored.
void SdlInput::StickMoved(SDL_JoystickID id, Uint8 axis, Sint16 value) {
  const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
  if (!horizontal && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  // The first movement of a controller creates its entry with both axes at 0, meaning nothing is
  // held.
  auto& [x, y] = sticks_[id];
  int& held = horizontal ? x : y;
  const int now = StickDirection(held, value);
  if (now == held) return;
  const Key negative = horizontal ? Key::PadLeft : Key::PadUp, positive = horizontal ? Key::PadRight : Key::PadDown;
  // The old direction is released before the new one is pressed. A stick thrown from right to left
  // sends PadRight up and then PadLeft down, so the stick never holds both.
  if (held != 0) RawInput::KeyEvent(held < 0 ? negative : positive, false);
  if (now != 0) RawInput::KeyEvent(now < 0 ? negative : positive, true);
  held = now;
}

int SdlInput::FingerFor(SDL_FingerID id, bool create) {
  auto it = fingers_.find(id);
  if (it != fingers_.end()) return it->second;
  // Only a touch-down may create an id; a motion or lift of an unknown finger is reported as -1
  // and Handle skips it.
  if (!create) return -1;
  // The lowest free id from 1, so ids stay small and are reused.
  std::set<int> used;
  for (const auto& [sdl, ours] : fingers_) used.insert(ours);
  // With ids 1 and 3 in use, the search stops at 2.
  int ours = 1;
  while (used.count(ours)) ++ours;
  fingers_[id] = ours;
  return ours;
}

void SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;  // already seen as a finger
      const int button = MapButton(e.button.button);
      if (button < 0) return;
      pointer_ = fromWindow_({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      RawInput::MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, pointer_);
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      pointer_ = fromWindow_({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      RawInput::MouseMove(pointer_);
      return;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      float notches = e.wheel.preciseY;
      // SDL reports the opposite sign when scrolling is flipped; turning it back makes a positive
      // value mean the same on both settings.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (SDL_GetModState() & KMOD_CTRL) {
        pointer_ = fromWindow_({static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)});
        pinch_.Wheel(notches, pointer_);
      } else {
        RawInput::Wheel(notches);
      }
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int id = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return;
      const Vec2 p = fromNormalized_({e.tfinger.x, e.tfinger.y});
      if (e.type == SDL_FINGERDOWN)
        RawInput::FingerDown(id, p);
      else if (e.type == SDL_FINGERMOTION)
        RawInput::FingerMove(id, p);
      else {
        RawInput::FingerUp(id, p);
        // The id is freed only after the lift has been sent, so the next finger to touch down can
        // take it.
        fingers_.erase(e.tfinger.fingerId);
      }
      return;
    }
    case SDL_KEYDOWN:
      // Auto-repeat is dropped, so holding a key gives one press until it is released.
      if (e.key.repeat) return;
      RawInput::KeyEvent(MapKey(e.key.keysym.sym), true);
      return;
    case SDL_KEYUP:
      RawInput::KeyEvent(MapKey(e.key.keysym.sym), false);
      return;
    case SDL_CONTROLLERDEVICEADDED:
      PadAdded(e.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Here the field holds an instance id, while in the "added" event it is a device index, so
      // the two handlers take different kinds of number.
      PadRemoved(e.cdevice.which);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      RawInput::KeyEvent(MapPadButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    case SDL_CONTROLLERAXISMOTION:
      StickMoved(e.caxis.which, e.caxis.axis, e.caxis.value);
      return;
    case SDL_TEXTINPUT:
      RawInput::TextTyped(e.text.text);
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        RawInput::CancelTouches();
        // The ids go together with the cancelled touches; a late motion or lift of such a finger
        // then finds no id and is ignored.
        fingers_.clear();
      }
      return;
    default:
      return;
  }
}

}  // namespace platform
