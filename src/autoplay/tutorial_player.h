#pragma once
// The level's tutorial, as a player follows it: while a sentence is up it
// reads it and taps the pop-up (a first tap while it is still being typed
// shows it whole), and when the spotlight points somewhere it taps where
// the hand points, or the control lit by the spotlight when no hand shows.
// It holds the other players back while the tutorial has the level, so
// nothing else is tapped meanwhile. Everything goes through taps.
#include <optional>
#include <string>

#include "autoplay/screen_player.h"
#include "platform/core/math.h"

namespace Hidden {
class TutorialManager;
}

namespace autoplay {

class TutorialPlayer : public ScreenPlayer {
 public:
  Decision Look(const ScreenView& view, double now) override;
  void Done(const Decision& done, double now) override;

 private:
  // Night mode's lesson: the press that leads the light; nullopt when it is not that step.
  std::optional<Decision> GuideLight(Hidden::TutorialManager& tutorial, double now);
  // Lifts the press on the light, if any.
  void LetGo(double now);

  double nextTapAt_ = 0;
  // What was last in sight ("sentence", "hand", "hole"), so a new sight gets a moment's look.
  std::string seen_;
  // Where the spotlight was at the last look (screen pixels).
  platform::Vec2 lastHole_;
  // The press on the light: down since `pressedAt_`, the pointer at `pointer_` (reference pixels, y down).
  bool pressing_ = false;
  double pressedAt_ = 0;
  platform::Vec2 pointer_;
};

}  // namespace autoplay
