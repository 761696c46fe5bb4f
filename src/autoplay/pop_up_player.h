#pragma once
// The message pop-up of the main and end menus ("Canvas/PopUp"): a new
// chapter, the chapters to finish first, a promoted game. A player reads
// it a moment and closes it with its OK or its close mark.
#include "autoplay/choice_source.h"
#include "autoplay/look_moment.h"
#include "autoplay/screen_player.h"

namespace autoplay {

class PopUpPlayer : public ScreenPlayer {
 public:
  explicit PopUpPlayer(ChoiceSource& choices) : choices_(choices) {}
  Decision Look(const ScreenView& view, double now) override;

 private:
  ChoiceSource& choices_;
  LookMoment reading_{0.6, 1.6};
};

}  // namespace autoplay
