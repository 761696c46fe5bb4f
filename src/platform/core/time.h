#pragma once
// Frame time. One clock drives every timer and routine: real time in a
// window, a fixed step headless and in tests.
#include <cstdint>
#include <memory>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the previous frame.
  virtual double NextDelta() = 0;
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(double step = 1.0 / 60.0) : step_(step) {}
  double NextDelta() override { return step_; }

 private:
  double step_;
};

// Wall-clock time between frames, clamped so a stall does not jump timers far ahead.
class RealClock : public Clock {
 public:
  RealClock();
  double NextDelta() override;

 private:
  int64_t last_;
};

class Time {
 public:
  // Scaled seconds since start, as of the current frame.
  static double time();
  static float deltaTime();
  static double unscaledTime();
  static float unscaledDeltaTime();
  static uint64_t frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);
};

}  // namespace platform
