#pragma once
// One kind of screen the autoplayer knows how to play: it looks at what is
// on the screen and says what a player would tap next. Each kind (the story
// screen, the advert overlay, the menus, the map, the editor) is its own
// class; the autoplayer asks them in turn and takes the first that acts.
#include <string>

#include "autoplay/screen_view.h"
#include "platform/core/play_events.h"
#include "platform/input/raw_input.h"

namespace autoplay {

struct Decision {
  enum class Kind { Wait, Tap, Type, Press, Fail };
  Kind kind = Kind::Wait;
  // Tap: what to tap. Type, Press: the text field being typed in (it must
  // have been tapped first, as a player's keyboard only reaches a field
  // being edited).
  TapTarget target;
  std::string text;                              // Type: the text the keyboard gives
  platform::Key key = platform::Key::Other;      // Press: the key pressed and released
  std::string fault;                             // Fail: why the play cannot go on

  static Decision Wait() { return {}; }
  static Decision Tap(TapTarget target) { return Made(Kind::Tap, std::move(target)); }
  static Decision Type(TapTarget field, std::string text) {
    Decision d = Made(Kind::Type, std::move(field));
    d.text = std::move(text);
    return d;
  }
  static Decision Press(TapTarget field, platform::Key key) {
    Decision d = Made(Kind::Press, std::move(field));
    d.key = key;
    return d;
  }
  static Decision Fail(std::string fault) {
    Decision d = Made(Kind::Fail, {});
    d.fault = std::move(fault);
    return d;
  }

 private:
  static Decision Made(Kind kind, TapTarget target) {
    Decision d;
    d.kind = kind;
    d.target = std::move(target);
    return d;
  }
};

class ScreenPlayer {
 public:
  virtual ~ScreenPlayer() = default;
  // What to do about the screen as it is now (`now`: seconds of the run).
  // Wait when this kind has nothing to do here.
  virtual Decision Look(const ScreenView& view, double now) = 0;
  // The tap, typing or key press this player asked for was given.
  virtual void Done(const Decision& /*done*/, double /*now*/) {}
  // Something the game told as it played.
  virtual void Heard(const platform::PlayEvent& /*event*/, double /*now*/) {}
};

}  // namespace autoplay
