#pragma once
// One kind of screen the autoplayer knows how to play: it looks at what is
// on the screen and says what a player would tap next. Each kind (the story
// screen, the advert overlay, later the menus, maps and levels) is its own
// class; the autoplayer asks them in turn and takes the first that acts.
#include <string>

#include "autoplay/screen_view.h"
#include "platform/core/play_events.h"

namespace autoplay {

struct Decision {
  // Hold: nothing to tap yet, and no other player may act meanwhile (a
  // player reading a panel, or aiming).
  enum class Kind { Wait, Hold, Tap, Fail };
  Kind kind = Kind::Wait;
  TapTarget target;   // Tap: what to tap
  std::string fault;  // Fail: why the play cannot go on

  static Decision Wait() { return {}; }
  static Decision Hold() { return {Kind::Hold, {}, {}}; }
  static Decision Tap(TapTarget target) { return {Kind::Tap, std::move(target), {}}; }
  static Decision Fail(std::string fault) { return {Kind::Fail, {}, std::move(fault)}; }
};

class ScreenPlayer {
 public:
  virtual ~ScreenPlayer() = default;
  // What to do about the screen as it is now (`now`: seconds of the run).
  // Wait when this kind has nothing to do here.
  virtual Decision Look(const ScreenView& view, double now) = 0;
  // The tap this player asked for was made.
  virtual void Tapped(const TapTarget& /*target*/, double /*now*/) {}
  // Something the game told as it played.
  virtual void Heard(const platform::PlayEvent& /*event*/, double /*now*/) {}
};

}  // namespace autoplay
