/*
 * Drives the game frame by frame and turns the players' decisions into raw input. Run steps the
 * runtime, then checks the frame's results in a fixed order: log errors, goal, quit, players,
 * stall, time limit. A decision that has settled waits in input_ until the raw input phase of the
 * next step, where FeedInput consumes it. Events and screen loads come in through listeners, which
 * restart the stall clock lastNews_ and may latch the goal for Run to see after the step. With a
 * monkey mixed in, monkeyHas_ says whose input is fed.
 */
#include "autoplay/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/raw_input.h"

namespace autoplay {

using namespace platform;

namespace {

// A control whose edges moved less than this between two looks stands still.
constexpr float kStillPixels = 2;

// Compares with the place where the control was first seen, not with the previous look, so slow
// drift adds up: at 1 pixel per look, the second look after the first differs by 2 and starts the
// wait anew.
bool SamePlace(const TapTarget& a, const TapTarget& b) {
  return a.path == b.path && std::fabs(a.rect.x - b.rect.x) < kStillPixels &&
         std::fabs(a.rect.y - b.rect.y) < kStillPixels && std::fabs(a.rect.width - b.rect.width) < kStillPixels &&
         std::fabs(a.rect.height - b.rect.height) < kStillPixels && (a.point - b.point).Length() < kStillPixels;
}

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g s", s);
  return text;
}

}  // namespace

Autoplayer::Autoplayer(Runtime& runtime, AutoplayLimits limits, Goal goal, Sink sink)
    : runtime_(runtime), limits_(limits), goal_(std::move(goal)), sink_(std::move(sink)) {
  RawInput::Reset();
  inputSystem_ = runtime_.AddSystem(FramePhase::RawInput, [this] {
    FeedInput();
    RawInput::BeginFrame();
  });
  PlayEvents::SetListener([this](const PlayEvent& event) { Heard(event); });
  // A new screen is news even when the game tells nothing about it.
  loadedListener_ = SceneManager::AddLoadedListener([this](const std::string& name) {
    lastNews_ = screenSince_ = Time::unscaledTime();
    screen_ = name;
  });
  lastNews_ = Time::unscaledTime();
}

// The listeners and the input system capture this object, so they are taken out before its members
// go.
Autoplayer::~Autoplayer() {
  PlayEvents::SetListener({});
  SceneManager::RemoveLoadedListener(loadedListener_);
  runtime_.RemoveSystem(inputSystem_);
  RawInput::Reset();
  // What is still caught goes out as it would have without the autoplayer.
  DrainLog();
}

void Autoplayer::AddPlayer(std::unique_ptr<ScreenPlayer> player) { players_.push_back(std::move(player)); }

void Autoplayer::MixIn(Monkey& monkey, SoakLimits soak) {
  monkey_ = &monkey;
  soak_ = std::move(soak);
}

void Autoplayer::IgnoreErrorsStartingWith(std::string prefix) { ignoredErrors_.push_back(std::move(prefix)); }

// The goal is latched at the first event that meets it, so later events of the same frame still
// reach the sink and the players but leave reachedBy_ alone.
void Autoplayer::Heard(const PlayEvent& event) {
  const double now = Time::unscaledTime();
  TranscriptEntry entry{now, Time::frameCount(), SceneManager::ActiveSceneName(), event};
  if (sink_) sink_(entry);
  lastNews_ = now;
  lastEvent_ = EventText(event);
  for (auto& player : players_) player->Heard(event, now);
  if (!reached_ && goal_ && goal_(&event)) {
    reached_ = true;
    reachedBy_ = lastEvent_;
  }
}

// Prints every warning and error caught since the last call, but returns only the first error that
// no ignored prefix matches. Clearing the capture keeps an entry from being reported twice.
std::optional<std::string> Autoplayer::DrainLog() {
  std::optional<std::string> fault;
  for (const LogEntry& e : log_.entries()) {
    if (e.level == LogLevel::Info) continue;
    const bool error = e.level == LogLevel::Error;
    std::fprintf(stderr, "[%s] %s\n", error ? "error" : "warning", e.text.c_str());
    if (!error || fault) continue;
    bool ignored = false;
    for (const auto& prefix : ignoredErrors_) ignored = ignored || e.text.starts_with(prefix);
    if (!ignored) fault = e.text;
  }
  log_.Clear();
  return fault;
}

AutoplayOutcome Autoplayer::Run() {
  AutoplayOutcome out;
  auto finish = [&](bool reached, std::string why) {
    out.reached = reached;
    out.why = std::move(why);
    out.seconds = Time::unscaledTime();
    out.frames = Time::frameCount();
    return out;
  };
  // An error logged between construction and this call ends the run before its first frame.
  std::optional<std::string> error = DrainLog();
  while (!error) {
    const uint64_t frame = Time::frameCount();
    runtime_.Step();
    const double now = Time::unscaledTime();
    if (monkey_ && Time::frameCount() != frame + 1)
      return finish(false, "the frame clock stood still on screen " + SceneManager::ActiveSceneName());
    // Checked before the goal, so an error in the very frame that reaches the goal still makes the
    // run fail.
    if ((error = DrainLog())) break;
    if (reached_) return finish(true, reachedBy_);
    if (goal_ && goal_(nullptr))
      return finish(true, lastEvent_.empty() ? "on screen " + SceneManager::ActiveSceneName() : lastEvent_);
    if (runtime_.quitRequested()) return finish(false, "the game quit");
    std::string fault;
    if (!monkey_ || !MonkeyHasInput(now)) LookAndDecide(now, fault);
    if (!fault.empty() && !monkey_) return finish(false, fault);
    // In a soak a player's fault is only counted and the run goes on, with the monkey asked to
    // take over.
    if (!fault.empty()) GiveUp(fault, now);
    if (monkey_) {
      if (auto stall = SoakStall(now)) return finish(false, *stall);
    } else if (now - lastNews_ + 1e-9 >= limits_.stallSeconds) {
      return finish(false, StallReport(limits_.stallSeconds));
    }
    if (now + 1e-9 >= limits_.maxSeconds) return finish(false, "the time limit of " + Seconds(limits_.maxSeconds) + " ran out");
  }
  return finish(false, "an error was logged on screen " + SceneManager::ActiveSceneName() + ": " + *error);
}

// Asks the players for one decision and lets its target settle before queueing it. With the
// default limits and looks exactly 0.05 s apart, a button first seen at 1.00 s is queued at 1.20 s
// and fed in the next frame. Typing and key presses pass through the same wait, with whatever
// target they carry. No look is made while a queued decision is still to be fed.
void Autoplayer::LookAndDecide(double now, std::string& fault) {
  if (input_ || now + 1e-9 < nextLook_) return;
  nextLook_ = now + limits_.lookEvery;
  const ScreenView view = ScreenView::Capture();
  for (auto& player : players_) {
    Decision d = player->Look(view, now);
    if (d.kind == Decision::Kind::Wait) continue;
    // Leaves the loop rather than the method, so the candidate is dropped and has to settle from
    // the start once the hold is over.
    if (d.kind == Decision::Kind::Hold) break;
    if (d.kind == Decision::Kind::Fail) {
      fault = d.fault;
      return;
    }
    const bool still = candidate_ && SamePlace(*candidate_, d.target);
    if (!still) {
      candidate_ = d.target;
      candidateSince_ = now;
    } else if (now + 1e-9 >= candidateSince_ + limits_.settleSeconds) {
      input_ = d;
      candidate_.reset();
      // The player is told when its decision is queued, one step before the input is fed.
      player->Done(d, now);
    }
    return;
  }
  candidate_.reset();
}

// Acts on the change of hands only: when the monkey gains the input, the players' queued decision
// and candidate are dropped, so neither comes out stale after its stretch.
bool Autoplayer::MonkeyHasInput(double now) {
  const bool has = monkey_->HasInput(now);
  if (has && !monkeyHas_) {
    input_.reset();
    candidate_.reset();
  }
  // Between two frames: what the monkey still holds comes up before the players look.
  if (!has && monkeyHas_) monkey_->Release();
  monkeyHas_ = has;
  return has;
}

// Faults are counted by their exact text.
void Autoplayer::GiveUp(const std::string& fault, double now) {
  auto seen = std::find_if(givenUp_.begin(), givenUp_.end(), [&](const auto& g) { return g.first == fault; });
  if (seen == givenUp_.end())
    givenUp_.emplace_back(fault, 1);
  else
    ++seen->second;
  monkey_->TakeOver(now);
  // Brings monkeyHas_ up to date at once, as the next FeedInput reads it before Run asks again.
  MonkeyHasInput(now);
}

// Events put off the first kind of stall but not the second: a listed screen that keeps telling
// events still stalls after selfMovingSeconds, since only a screen load restarts screenSince_.
std::optional<std::string> Autoplayer::SoakStall(double now) const {
  if (now - lastNews_ + 1e-9 >= soak_.stallSeconds) return StallReport(soak_.stallSeconds);
  const auto& moving = soak_.selfMovingScreens;
  if (std::find(moving.begin(), moving.end(), screen_) != moving.end() &&
      now - screenSince_ + 1e-9 >= soak_.selfMovingSeconds)
    return "stalled: screen " + screen_ + " moves on by itself, but stayed for " + Seconds(now - screenSince_);
  return std::nullopt;
}

void Autoplayer::FeedInput() {
  if (monkeyHas_) {
    monkey_->Feed([] {
      const ScreenView view = ScreenView::Capture();
      std::vector<Vec2> points;
      for (const TapTarget& b : view.buttons()) points.push_back(b.point);
      return points;
    });
    return;
  }
  if (!input_) return;
  // Moving out of an optional leaves it engaged. Without the reset the same decision would be fed
  // every frame, and LookAndDecide would never look again.
  const Decision d = std::move(*input_);
  input_.reset();
  switch (d.kind) {
    case Decision::Kind::Tap:
      // Down and up between two frames: the press shows this frame, the release the next.
      RawInput::MouseMove(d.target.point);
      RawInput::MouseButton(0, true, d.target.point);
      RawInput::MouseButton(0, false, d.target.point);
      return;
    case Decision::Kind::Type: RawInput::TextTyped(d.text); return;
    case Decision::Kind::Press:
      RawInput::KeyEvent(d.key, true);
      RawInput::KeyEvent(d.key, false);
      return;
    case Decision::Kind::Wait:
    case Decision::Kind::Hold:
    case Decision::Kind::Fail: return;
  }
}

std::string Autoplayer::StallReport(double seconds) const {
  std::string out = "stalled: nothing new for " + Seconds(seconds) + " on screen " +
                    SceneManager::ActiveSceneName();
  out += lastEvent_.empty() ? " (the game told nothing)" : " (the last event: " + lastEvent_ + ")";
  const ScreenView view = ScreenView::Capture();
  if (view.buttons().empty()) return out + "; nothing on the screen can be tapped";
  out += "; buttons a player could tap:";
  for (const auto& b : view.buttons()) out += " " + b.path;
  return out;
}

}  // namespace autoplay
