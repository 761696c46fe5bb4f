/*
 * Produces random raw input from a seed and shares out time between itself and the players.
 * HasInput says whose stretch it is; Feed then advances one gesture by one frame per call, with
 * Start drawing it, Step sending it and a short rest after it. All draws come from the one state_,
 * so a run repeats only if the seed, the calls and their times are the same.
 */
#include "autoplay/monkey.h"

#include <algorithm>
#include <cmath>

namespace autoplay {

using namespace platform;

namespace {

constexpr float kWidth = 1920, kHeight = 1080;  // the reference screen

// How often each gesture is drawn, out of the sum.
struct Weight {
  MonkeyInput kind;
  int weight;
};
// The weights add up to 100, so each reads as a percentage. Start sums them itself, so they can be
// changed without keeping that total.
constexpr Weight kWeights[] = {
    {MonkeyInput::Tap, 32},    {MonkeyInput::LongPress, 5}, {MonkeyInput::Drag, 14},
    {MonkeyInput::Pinch, 6},   {MonkeyInput::Wheel, 8},     {MonkeyInput::Key, 22},
    {MonkeyInput::HeldKey, 5}, {MonkeyInput::Text, 4},      {MonkeyInput::OtherButton, 2},
    {MonkeyInput::FocusLoss, 2},
};

constexpr Key kKeys[] = {Key::Back,   Key::Space,    Key::Enter,  Key::Left,   Key::Right,  Key::Up,
                         Key::Down,   Key::Tab,      Key::F12,    Key::Digit1, Key::Digit2, Key::Digit3,
                         Key::Digit4, Key::Digit5,   Key::Digit6, Key::Digit7, Key::Digit8, Key::Digit9,
                         Key::PageUp, Key::PageDown, Key::PadA,   Key::PadUp,  Key::PadDown, Key::PadLeft,
                         Key::PadRight};
// Held for a while: the reading skip keys and the directions.
constexpr Key kHeldKeys[] = {Key::Ctrl, Key::Tab, Key::Left, Key::Right, Key::Up, Key::Down, Key::Space, Key::PageDown};

// Text a keyboard might give, in the game's scripts and beyond them.
const char* const kTexts[] = {"a",       "Zo",     "\u0416",           "\u0644\u0627", "\uD55C\uAE00",
                              "\xF0\x9F\x98\x80", " ",      "1234567890",       "\u0301",       "\t",
                              "Mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm"};

// The SplitMix64 generator: the state moves by a fixed step and a scrambled copy is returned, so a
// zero state works too. Changing a constant or shift changes the run that each seed gives.
uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

Monkey::Monkey(uint64_t seed, MonkeySchedule schedule) : state_(seed ^ 0x6D6F6E6B6579ull), schedule_(schedule) {}

uint64_t Monkey::Bits() { return SplitMix(state_); }

// Keeps the top 53 bits, as many as a double holds exactly, and scales them to 0 up to but not
// including 1.
double Monkey::Unit() { return static_cast<double>(Bits() >> 11) * 0x1.0p-53; }

// Both ends can be drawn: Between(1, 3) adds a remainder of 0 to 2 to 1. max must not be below
// min.
int Monkey::Between(int min, int max) { return min + static_cast<int>(Bits() % static_cast<uint64_t>(max - min + 1)); }

const char* Monkey::Name(MonkeyInput kind) {
  switch (kind) {
    case MonkeyInput::Tap: return "tap";
    case MonkeyInput::LongPress: return "long press";
    case MonkeyInput::Drag: return "drag";
    case MonkeyInput::Pinch: return "pinch";
    case MonkeyInput::Wheel: return "wheel";
    case MonkeyInput::Key: return "key";
    case MonkeyInput::HeldKey: return "held key";
    case MonkeyInput::Text: return "text";
    case MonkeyInput::OtherButton: return "other button";
    case MonkeyInput::FocusLoss: return "focus loss";
    case MonkeyInput::Count: break;
  }
  return "?";
}

bool Monkey::HasInput(double now) {
  // The small slack absorbs rounding in the clock. The schedule has to give at least one side a
  // stretch longer than that slack, or the loop would not end.
  while (now + 1e-9 >= stretchEnds_) {
    // After a long gap the new stretch starts at now, so missed stretches are not made up one by
    // one.
    const double from = std::max(now, stretchEnds_);
    monkeyHasIt_ = stretchEnds_ >= 0 && !monkeyHasIt_;  // the players have the first stretch
    const double min = monkeyHasIt_ ? schedule_.monkeyMin : schedule_.playerMin;
    const double max = monkeyHasIt_ ? schedule_.monkeyMax : schedule_.playerMax;
    stretchEnds_ = from + min + (max - min) * Unit();
  }
  return monkeyHasIt_;
}

void Monkey::TakeOver(double now) {
  // A monkey stretch already running keeps its end; otherwise a new one starts at once, cutting
  // the players' stretch short.
  if (monkeyHasIt_ && now < stretchEnds_) return;
  monkeyHasIt_ = true;
  stretchEnds_ = now + schedule_.monkeyMin + (schedule_.monkeyMax - schedule_.monkeyMin) * Unit();
}

Vec2 Monkey::AnyPoint() {
  // One point in twenty lands a little off the screen's edge.
  const float margin = Unit() < 0.05 ? 40.0f : 0.0f;
  // With the margin of 40, x runs from -40 to 1960 and y from -40 to 1120.
  return {static_cast<float>(-margin + (kWidth + 2 * margin) * Unit()),
          static_cast<float>(-margin + (kHeight + 2 * margin) * Unit())};
}

Vec2 Monkey::Aim(const std::function<std::vector<Vec2>()>& controls) {
  // The controls are asked for only in the 60% of cases that aim at one. No function or an empty
  // list falls back to any point.
  if (controls && Unit() < 0.6) {
    const std::vector<Vec2> points = controls();
    if (!points.empty()) return points[Bits() % points.size()];
  }
  return AnyPoint();
}

void Monkey::Start(const std::function<std::vector<Vec2>()>& controls) {
  int total = 0;
  for (const Weight& w : kWeights) total += w.weight;
  int pick = Between(0, total - 1);
  MonkeyInput kind = MonkeyInput::Tap;
  for (const Weight& w : kWeights) {
    // Walks the weights: a pick of 40 passes Tap (40 - 32 = 8) and LongPress (8 - 5 = 3), and 3 <
    // 14 makes it a Drag.
    if (pick < w.weight) {
      kind = w.kind;
      break;
    }
    pick -= w.weight;
  }
  g_ = Gesture{};
  g_.kind = kind;
  g_.mouse = Unit() < 0.5;
  g_.from = Aim(controls);
  g_.to = g_.from;
  switch (kind) {
    case MonkeyInput::Tap: g_.frames = 1; break;
    case MonkeyInput::LongPress: g_.frames = Between(30, 120); break;
    case MonkeyInput::Drag:
    case MonkeyInput::FocusLoss:
      // Half of these go anywhere, the rest to a point near the start. That end is not clamped, so
      // it may lie off the screen.
      g_.to = Unit() < 0.5 ? AnyPoint() : g_.from + Vec2{static_cast<float>(Between(-400, 400)),
                                                          static_cast<float>(Between(-300, 300))};
      g_.frames = Between(2, 45);
      break;
    case MonkeyInput::Pinch: {
      const float a = static_cast<float>(Unit() * 6.2831853), r0 = static_cast<float>(Between(20, 300)),
                  r1 = static_cast<float>(Between(20, 500));
      // Both spreads share one angle, so the fingers move along a line through g_.from. Each is an
      // offset to one finger, so the gap goes from 2 * r0 to 2 * r1.
      g_.spread0 = Vec2{std::cos(a), std::sin(a)} * r0;
      g_.spread1 = Vec2{std::cos(a), std::sin(a)} * r1;
      g_.frames = Between(6, 40);
      break;
    }
    case MonkeyInput::Wheel:
      g_.wheel = static_cast<float>(Between(1, 3)) * (Unit() < 0.5 ? -1.0f : 1.0f);
      g_.frames = Between(1, 12);
      break;
    case MonkeyInput::Key:
      g_.key = kKeys[Bits() % std::size(kKeys)];
      g_.frames = Between(1, 3);
      break;
    case MonkeyInput::HeldKey:
      g_.key = kHeldKeys[Bits() % std::size(kHeldKeys)];
      g_.frames = Between(20, 180);
      break;
    case MonkeyInput::Text: g_.frames = 1; break;
    case MonkeyInput::OtherButton:
      g_.button = Between(1, 2);
      g_.frames = Between(1, 20);
      break;
    case MonkeyInput::Count: break;
  }
  ++counts_[static_cast<size_t>(kind)];
}

void Monkey::Feed(const std::function<std::vector<Vec2>()>& controls) {
  // Count doubles as the mark for no gesture under way.
  if (g_.kind == MonkeyInput::Count) {
    if (pause_ > 0) {
      --pause_;
      return;
    }
    Start(controls);
  }
  Step();
  // A gesture takes frames + 1 calls: a tap with frames = 1 presses on the first and lets go on
  // the second.
  if (++g_.frame > g_.frames) {
    g_.kind = MonkeyInput::Count;
    pause_ = Between(0, 20);
  }
}

// Frame 0 puts down, frames 1..frames-1 move or hold, frame `frames` lets go.
void Monkey::Step() {
  const int f = g_.frame;
  const bool first = f == 0, last = f == g_.frames;
  // Runs from 0 to 1 over the gesture. It divides by frames, so each kind must set that to at
  // least 1 in Start.
  const float t = static_cast<float>(f) / static_cast<float>(g_.frames);
  const Vec2 at = g_.from + (g_.to - g_.from) * t;
  switch (g_.kind) {
    case MonkeyInput::Tap:
    case MonkeyInput::LongPress:
    case MonkeyInput::Drag:
      if (g_.mouse) {
        RawInput::MouseMove(at);
        // first doubles as the down flag: true on the press, false on the release.
        if (first || last) RawInput::MouseButton(0, first, at);
      } else if (first) {
        RawInput::FingerDown(1, at);
      } else if (last) {
        RawInput::FingerUp(1, at);
      } else {
        RawInput::FingerMove(1, at);
      }
      return;
    case MonkeyInput::FocusLoss:
      // Half way through a drag the window loses the focus; the button comes up later.
      if (first) {
        RawInput::MouseMove(at);
        RawInput::MouseButton(0, true, at);
        RawInput::FingerDown(1, at + Vec2{30, 30});
      } else if (f == g_.frames / 2) {
        RawInput::CancelTouches();
      } else if (last) {
        RawInput::MouseButton(0, false, at);
        RawInput::FingerUp(1, at);
      } else {
        RawInput::MouseMove(at);
        RawInput::FingerMove(1, at + Vec2{30, 30});
      }
      return;
    case MonkeyInput::Pinch: {
      const Vec2 spread = g_.spread0 + (g_.spread1 - g_.spread0) * t;
      const Vec2 a = g_.from + spread, b = g_.from - spread;
      if (first) {
        RawInput::FingerDown(1, a);
        RawInput::FingerDown(2, b);
      } else if (last) {
        RawInput::FingerUp(1, a);
        RawInput::FingerUp(2, b);
      } else {
        RawInput::FingerMove(1, a);
        RawInput::FingerMove(2, b);
      }
      return;
    }
    case MonkeyInput::Wheel:
      if (first) RawInput::MouseMove(at);
      // The last frame sends nothing, so frames = 3 gives three wheel events.
      if (!last) RawInput::Wheel(g_.wheel);
      return;
    case MonkeyInput::Key:
    case MonkeyInput::HeldKey:
      if (first || last) RawInput::KeyEvent(g_.key, first);
      return;
    case MonkeyInput::Text:
      if (first) RawInput::TextTyped(kTexts[Bits() % std::size(kTexts)]);
      return;
    case MonkeyInput::OtherButton:
      RawInput::MouseMove(at);
      if (first || last) RawInput::MouseButton(g_.button, first, at);
      return;
    case MonkeyInput::Count: return;
  }
}

// Gives the first stretch back to the players. It sends no input, so anything still held down must
// be let go through Release beforehand, and it leaves the random state where it was.
void Monkey::Restart() {
  g_ = Gesture{};
  pause_ = 0;
  monkeyHasIt_ = false;
  stretchEnds_ = -1;
}

void Monkey::Release() {
  // frame is raised after each Step, so above 0 means the press has gone out and needs its
  // release.
  if (g_.kind != MonkeyInput::Count && g_.frame > 0) {
    // Jumping to the last frame makes Step send the same release as a gesture that ran its course,
    // at its end point.
    g_.frame = g_.frames;
    Step();
  }
  g_.kind = MonkeyInput::Count;
  pause_ = 0;
}

}  // namespace autoplay
