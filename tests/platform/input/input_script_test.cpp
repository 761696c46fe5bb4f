/*
 * Checks the text scripts that play input at given times. Parsing turns each line into a command,
 * sorts the commands by time and collects the faults of all lines; a script is then played by
 * feeding it the run clock once a frame. Feeding has to come before RawInput begins its frame, so
 * that the events show up in that same frame. The tests cover the parsed fields, the exact error
 * text, the frames in which touches and keys appear, and the mapping of pad buttons to keys.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/input/input_script.h"

using namespace platform;

TEST(InputScript, ParsesEveryCommandAndReportsEachFaultWithItsLine) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(InputScript::Parse("# a comment\n"
                                 "at 2.5 tap 960 540\n"
                                 "\n"
                                 "at 3 key back\n"
                                 "at 4 drag 100 100 500 100 0.5\n"
                                 "at 1 hold 10 20 2\n"
                                 "at 5 pinch 960 540 200 400 0.25\n"
                                 "at 6 type hello # world\n"
                                 "at 7 wheel -2\n"
                                 "at 7.5 key 3\n"
                                 "at 8 quit\r\n",
                                 "s.txt", script, error))
      << error;
  const auto& c = script.commands();
  // Eleven lines give nine commands, as the comment and the blank line make none. The size is
  // asserted because the indexing below depends on it.
  ASSERT_EQ(c.size(), 9u);
  EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Hold);  // in time order
  EXPECT_EQ(c[0].duration, 2);
  EXPECT_EQ(c[1].kind, ScriptCommand::Kind::Tap);
  EXPECT_EQ(c[1].at, 2.5);
  EXPECT_EQ(c[1].from, (Vec2{960, 540}));
  // Sorting moves the tap to second place, but it keeps the number of the line it came from,
  // counted with the comment line.
  EXPECT_EQ(c[1].line, 2);
  EXPECT_EQ(c[2].key, Key::Back);
  EXPECT_EQ(c[3].to, (Vec2{500, 100}));
  EXPECT_EQ(c[3].duration, 0.5f);
  EXPECT_EQ(c[4].distanceTo, 400);
  EXPECT_EQ(c[5].text, "hello # world");
  EXPECT_EQ(c[6].amount, -2);
  // A single digit after key names a digit key and is not a key code.
  EXPECT_EQ(c[7].key, Key::Digit3);
  EXPECT_EQ(c[8].kind, ScriptCommand::Kind::Quit);

  EXPECT_FALSE(InputScript::Parse("at 1 tap 1\n"
                                  "tap 1 2\n"
                                  "at x tap 1 2\n"
                                  "at 1 key home\n"
                                  "at 1 fly 1 2\n"
                                  "at 1 drag 0 0 1 1 -1\n"
                                  "at 1 tap 1 2\n",
                                  "bad.txt", script, error));
  EXPECT_EQ(error,
            "bad.txt:1: usage: at SECONDS tap X Y\n"
            "bad.txt:2: expected 'at SECONDS COMMAND ...'\n"
            "bad.txt:3: 'x' is not a time in seconds\n"
            "bad.txt:4: unknown key 'home' (back, space, enter, left, right, up, down, tab, f12, 1 to 9)\n"
            "bad.txt:5: unknown command 'fly' (tap, hold, drag, pinch, key, pad, type, wheel, quit)\n"
            "bad.txt:6: a duration cannot be negative");
  EXPECT_FALSE(InputScript::Load("/no/such/script", script, error));
  // A folder opens as a stream but is no script.
  EXPECT_FALSE(InputScript::Load(std::filesystem::temp_directory_path().string(), script, error));
  EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

TEST(InputScript, FeedsTapsAndDragsOnTheRunClock) {
  // Raw input is static state shared between tests, so touches or keys left over from another one
  // would spoil the frame numbers.
  RawInput::Reset();
  InputScript script;
  std::string error;
  ASSERT_TRUE(InputScript::Parse("at 0.05 tap 10 20\nat 0.1 drag 100 100 160 100 0.05\nat 0.2 key space\nat 0.25 quit\n",
                                 "s", script, error));
  struct Seen {
    int frame;
    TouchPhase phase;
    Vec2 position;
  };
  std::vector<Seen> seen;
  int spaceFrame = -1, quitFrame = -1;
  const double step = 1.0 / 60.0;
  for (int frame = 1; frame <= 20; ++frame) {
    // The time is computed from the frame number rather than summed, so rounding errors do not
    // build up. Feed reports when quit has been reached, and the check on quitFrame keeps the
    // first such frame.
    if (script.Feed(frame * step) && quitFrame < 0) quitFrame = frame;
    // Takes in what was just fed; touches and key presses are read only after it.
    RawInput::BeginFrame();
    for (const Touch& t : RawInput::touches()) seen.push_back({frame, t.phase, t.position});
    if (RawInput::GetKeyDown(Key::Space)) spaceFrame = frame;
  }
  EXPECT_TRUE(script.finished());
  // Frame 3 is t = 0.05: the tap begins there and ends on the next frame.
  ASSERT_GE(seen.size(), 6u);
  EXPECT_EQ(seen[0].frame, 3);
  EXPECT_EQ(seen[0].phase, TouchPhase::Began);
  EXPECT_EQ(seen[0].position, (Vec2{10, 20}));
  EXPECT_EQ(seen[1].frame, 4);
  EXPECT_EQ(seen[1].phase, TouchPhase::Ended);
  // The drag: down at frame 6 (t = 0.1), moving 20 px a frame, released at its end.
  EXPECT_EQ(seen[2].frame, 6);
  EXPECT_EQ(seen[2].phase, TouchPhase::Began);
  EXPECT_EQ(seen[2].position, (Vec2{100, 100}));
  EXPECT_EQ(seen[3].phase, TouchPhase::Moved);
  // The drag covers 60 px in 0.05 s, which is 3 frames: x is 120 in frame 7, 140 in frame 8, and
  // the release comes at 160 in frame 9.
  EXPECT_NEAR(seen[3].position.x, 120, 0.01);
  EXPECT_NEAR(seen[4].position.x, 140, 0.01);
  EXPECT_EQ(seen[5].phase, TouchPhase::Ended);
  EXPECT_EQ(seen[5].position, (Vec2{160, 100}));
  EXPECT_EQ(seen[5].frame, 9);
  // The key at 0.2 s falls in frame 12 and the quit at 0.25 s in frame 15, each time multiplied by
  // 60.
  EXPECT_EQ(spaceFrame, 12);
  EXPECT_EQ(quitFrame, 15);
}

TEST(InputScript, PadCommandsPressThePadKeysAndBIsBack) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(InputScript::Parse("at 1 pad a\nat 2 pad B\nat 3 pad up\nat 4 pad down\nat 5 pad left\nat 6 pad right\n",
                                 "p", script, error))
      << error;
  std::vector<Key> keys;
  for (const ScriptCommand& c : script.commands()) {
    EXPECT_EQ(c.kind, ScriptCommand::Kind::Key);
    keys.push_back(c.key);
  }
  // Pad commands become ordinary key commands. B gives the same Key::Back as "key back", so code
  // that listens for back needs no pad case, and the capital B in the script is accepted as well.
  EXPECT_EQ(keys, (std::vector<Key>{Key::PadA, Key::Back, Key::PadUp, Key::PadDown, Key::PadLeft, Key::PadRight}));
  EXPECT_FALSE(InputScript::Parse("at 1 pad x\nat 2 pad\n", "p", script, error));
  EXPECT_EQ(error,
            "p:1: unknown pad button 'x' (a, b, up, down, left, right)\n"
            "p:2: usage: at SECONDS pad BUTTON");
}
