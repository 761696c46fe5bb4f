#pragma once
// Plays the live screens headless as a player would: after each frame it
// looks at the screen, asks its screen players what to tap (or type), and
// feeds that into the raw input of the next frame, as an input script does. It
// listens to what the game tells (platform::PlayEvents), hands each event
// to a transcript sink, and stops when the goal is reached or the play
// cannot go on: nothing new for a while, an error in the log, a screen
// that cannot be built, a player that gives up, or the time limit.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/monkey.h"
#include "autoplay/screen_player.h"
#include "autoplay/transcript.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"

namespace autoplay {

struct AutoplayLimits {
  double stallSeconds = 30;    // nothing new for this long: stalled
  double maxSeconds = 3600;    // seconds of the run at most
  double settleSeconds = 0.2;  // a control stays put this long before it is tapped
  double lookEvery = 0.05;     // seconds between two looks at the screen
};

// A soak's own idea of a stall: random input may well sit on a menu, so
// only a long silence counts, or a screen that moves on by itself staying.
struct SoakLimits {
  double stallSeconds = 600;        // nothing new at all (no event, no screen) this long
  double selfMovingSeconds = 60;    // one of selfMovingScreens open this long
  std::vector<std::string> selfMovingScreens;
};

struct AutoplayOutcome {
  bool reached = false;
  // What ended the run, in words; when the goal was reached, the event that
  // reached it (or the last one heard before).
  std::string why;
  double seconds = 0;
  uint64_t frames = 0;
};

class Autoplayer {
 public:
  // The goal is asked after every event, and after every frame with null.
  using Goal = std::function<bool(const platform::PlayEvent* event)>;
  using Sink = std::function<void(const TranscriptEntry& entry)>;

  // Takes over the runtime's raw input and catches the log from now on, so
  // the first screen can be loaded after this and its faults still count.
  // The runtime must outlive the autoplayer.
  Autoplayer(platform::Runtime& runtime, AutoplayLimits limits, Goal goal, Sink sink);
  ~Autoplayer();
  Autoplayer(const Autoplayer&) = delete;
  Autoplayer& operator=(const Autoplayer&) = delete;

  // Players are asked in the order added; the first that does not wait acts.
  void AddPlayer(std::unique_ptr<ScreenPlayer> player);
  // Errors whose text starts with this are notes the game writes while it
  // plays correctly: they are printed, but do not end the run.
  void IgnoreErrorsStartingWith(std::string prefix);

  // Mixes random input into the run: the monkey takes the input in its
  // stretches while the players only listen. A player that gives up hands
  // the input to the monkey instead of ending the run, and the run stalls
  // only as `soak` says. Both must outlive the run.
  void MixIn(Monkey& monkey, SoakLimits soak);
  // What the players gave up on in a soak, with how often.
  const std::vector<std::pair<std::string, int>>& givenUp() const { return givenUp_; }

  // Runs frames until the goal is reached (outcome.reached) or the run ends
  // otherwise; `why` says which. Warnings and errors of the log are written
  // to stderr as they come.
  AutoplayOutcome Run();

 private:
  void Heard(const platform::PlayEvent& event);
  void Note(double now);
  std::optional<std::string> DrainLog();
  void LookAndDecide(double now, std::string& fault);
  std::string StallReport(double seconds) const;
  void FeedInput();
  bool MonkeyHasInput(double now);
  void GiveUp(const std::string& fault, double now);
  std::optional<std::string> SoakStall(double now) const;

  platform::Runtime& runtime_;
  AutoplayLimits limits_;
  Goal goal_;
  Sink sink_;
  std::vector<std::unique_ptr<ScreenPlayer>> players_;
  std::vector<std::string> ignoredErrors_;
  platform::LogCapture log_;
  int inputSystem_ = 0;
  int loadedListener_ = 0;

  bool reached_ = false;
  std::string reachedBy_;
  double lastNews_ = 0;
  std::string lastEvent_;
  double nextLook_ = 0;
  // The control a player wants tapped, and since when it stands there.
  std::optional<TapTarget> candidate_;
  double candidateSince_ = 0;
  std::optional<Decision> input_;  // the tap, typing or key press fed into the next frame

  Monkey* monkey_ = nullptr;
  SoakLimits soak_;
  bool monkeyHas_ = false;
  std::string screen_;
  double screenSince_ = 0;
  std::vector<std::pair<std::string, int>> givenUp_;
};

}  // namespace autoplay
