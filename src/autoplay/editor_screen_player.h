#pragma once
// The avatar editor, as a player who keeps the look: after a moment on the
// screen, OK (which saves and goes back to the story).
#include "autoplay/choice_source.h"
#include "autoplay/screen_player.h"

namespace autoplay {

class EditorScreenPlayer : public ScreenPlayer {
 public:
  explicit EditorScreenPlayer(ChoiceSource& choices) : choices_(choices) {}
  Decision Look(const ScreenView& view, double now) override;

 private:
  ChoiceSource& choices_;
  double seenAt_ = -1;  // when the editor was first seen; -1 while elsewhere
  double lookFor_ = 0;  // seconds to look before OK
};

}  // namespace autoplay
