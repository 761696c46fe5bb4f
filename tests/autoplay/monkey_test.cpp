// The monkey's random input: repeatable from its seed, every kind drawn,
// nothing left held when it hands over, and its stretches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/monkey.h"
#include "platform/input/raw_input.h"

namespace {

using autoplay::Monkey;
using autoplay::MonkeyInput;
using namespace platform;

constexpr Key kAllKeys[] = {Key::Back,   Key::Space,  Key::Enter,  Key::Left,   Key::Right,  Key::Up,
                            Key::Down,   Key::Tab,    Key::F12,    Key::Digit1, Key::Digit5, Key::Digit9,
                            Key::PageUp, Key::PageDown, Key::Ctrl, Key::PadA,   Key::PadUp,  Key::PadRight};

// What the game sees in one frame, in words.
std::string Frame() {
  std::string out;
  for (const Touch& t : RawInput::touches())
    out += "t" + std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.phase)) + "@" +
           std::to_string(static_cast<int>(t.position.x)) + "," + std::to_string(static_cast<int>(t.position.y)) + " ";
  for (int b = 0; b < 3; ++b)
    if (RawInput::GetMouseButton(b)) out += "b" + std::to_string(b) + " ";
  for (Key k : kAllKeys)
    if (RawInput::GetKey(k)) out += "k" + std::to_string(static_cast<int>(k)) + " ";
  if (RawInput::wheelDelta() != 0) out += "w" + std::to_string(RawInput::wheelDelta()) + " ";
  return out + RawInput::typedText();
}

// `frames` frames of the monkey's input, one line each; one control at (100, 200).
std::vector<std::string> Trace(Monkey& monkey, int frames) {
  RawInput::Reset();
  std::vector<std::string> out;
  for (int i = 0; i < frames; ++i) {
    monkey.Feed([] { return std::vector<Vec2>{{100, 200}}; });
    RawInput::BeginFrame();
    out.push_back(Frame());
  }
  return out;
}

TEST(Monkey, RepeatsItsInputFromTheSeedAndDrawsEveryKind) {
  Monkey a(7), b(7), c(8);
  const auto traceA = Trace(a, 6000);
  EXPECT_EQ(traceA, Trace(b, 6000));
  EXPECT_NE(traceA, Trace(c, 6000));
  for (int k = 0; k < static_cast<int>(MonkeyInput::Count); ++k)
    EXPECT_GT(a.count(static_cast<MonkeyInput>(k)), 0u) << Monkey::Name(static_cast<MonkeyInput>(k));
  // Some taps aim at the control, some land anywhere.
  int onControl = 0, elsewhere = 0;
  for (const auto& line : traceA) {
    if (line.find(":0@100,200") != std::string::npos) ++onControl;
    else if (line.find(":0@") != std::string::npos) ++elsewhere;
  }
  EXPECT_GT(onControl, 10);
  EXPECT_GT(elsewhere, 10);
}

TEST(Monkey, ReleaseLetsGoOfEverythingAtAnyMoment) {
  // Stop part way through gestures of every kind: the next frame ends what
  // was down, and the one after holds nothing.
  for (int stop = 1; stop < 400; stop += 7) {
    Monkey monkey(3);
    Trace(monkey, stop);
    monkey.Release();
    RawInput::BeginFrame();
    for (const Touch& t : RawInput::touches())
      EXPECT_TRUE(t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) << "frame " << stop;
    RawInput::BeginFrame();
    EXPECT_EQ(Frame(), "") << "frame " << stop;
  }
}

TEST(Monkey, ThePlayersHaveTheFirstStretchThenTheyTakeTurns) {
  autoplay::MonkeySchedule schedule;
  schedule.monkeyMin = 2, schedule.monkeyMax = 3, schedule.playerMin = 10, schedule.playerMax = 12;
  Monkey monkey(1, schedule);
  std::vector<std::pair<bool, double>> turns;  // who, since when
  for (int f = 0; f < 60 * 60; ++f) {
    const double now = f / 60.0;
    const bool has = monkey.HasInput(now);
    if (turns.empty() || turns.back().first != has) turns.emplace_back(has, now);
  }
  ASSERT_GT(turns.size(), 6u);
  EXPECT_FALSE(turns[0].first);
  for (size_t i = 1; i + 1 < turns.size(); ++i) {
    const double length = turns[i + 1].second - turns[i].second;
    if (turns[i].first) {
      EXPECT_GE(length, 2 - 1e-6);
      EXPECT_LE(length, 3 + 1.0 / 60);
    } else {
      EXPECT_GE(length, 10 - 1e-6);
      EXPECT_LE(length, 12 + 1.0 / 60);
    }
  }
  // Stuck players hand over at once; a new run starts with the players.
  monkey.Restart();
  EXPECT_FALSE(monkey.HasInput(0));
  monkey.TakeOver(1);
  EXPECT_TRUE(monkey.HasInput(1));
}

}  // namespace
