#pragma once
// Random input for a soak (autoplay --monkey): taps, long presses, drags,
// pinches, the wheel, keys (some held, Ctrl among them), typed text, other
// mouse buttons and a lost focus, at random points of the screen or on a
// control that shows, drawn from a seed. It takes the input in stretches of
// a few seconds; between them the regular players move the game on, so the
// random input reaches the screens further in.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/raw_input.h"

namespace autoplay {

enum class MonkeyInput { Tap, LongPress, Drag, Pinch, Wheel, Key, HeldKey, Text, OtherButton, FocusLoss, Count };

struct MonkeySchedule {
  double monkeyMin = 2, monkeyMax = 8;   // seconds of random input in a stretch
  double playerMin = 6, playerMax = 24;  // seconds of the regular players between two
};

class Monkey {
 public:
  explicit Monkey(uint64_t seed, MonkeySchedule schedule = {});

  // True while the random input has the stretch at `now` (seconds of the
  // run); moves from stretch to stretch as the time comes.
  bool HasInput(double now);
  // Starts a stretch of random input now (the players are stuck).
  void TakeOver(double now);

  // Feeds one frame of random raw input (between two frames). `controls`
  // gives the tap points of the controls on the screen; it is asked only
  // when a new gesture aims at one.
  void Feed(const std::function<std::vector<platform::Vec2>()>& controls);
  // A new run begins (the game started again): its clock starts at 0 and
  // nothing is held, so the players have the first stretch again.
  void Restart();
  // Lets go of whatever is still down (fingers, buttons, keys) and ends the
  // gesture under way.
  void Release();

  uint64_t count(MonkeyInput kind) const { return counts_[static_cast<size_t>(kind)]; }
  // "tap", "drag", ... for the summary.
  static const char* Name(MonkeyInput kind);

 private:
  struct Gesture {
    MonkeyInput kind = MonkeyInput::Count;  // Count: none under way
    int frame = 0, frames = 1;
    bool mouse = false;
    int button = 0;
    platform::Key key = platform::Key::Other;
    platform::Vec2 from, to, spread0, spread1;  // pinch: the fingers sit at from +- spread
    float wheel = 0;
  };
  uint64_t Bits();
  double Unit();
  int Between(int min, int max);  // [min, max]
  platform::Vec2 AnyPoint();
  platform::Vec2 Aim(const std::function<std::vector<platform::Vec2>()>& controls);
  void Start(const std::function<std::vector<platform::Vec2>()>& controls);
  void Step();

  uint64_t state_;
  MonkeySchedule schedule_;
  bool monkeyHasIt_ = false;
  double stretchEnds_ = -1;
  int pause_ = 0;  // frames of no input before the next gesture
  Gesture g_;
  std::array<uint64_t, static_cast<size_t>(MonkeyInput::Count)> counts_{};
};

}  // namespace autoplay
