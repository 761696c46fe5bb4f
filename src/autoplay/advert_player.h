#pragma once
// The simulated interstitial advert of the desktop host: a player closes it
// with its close mark after looking at it a moment, or waits for it to close
// itself. The rewarded video has no close mark; it is waited out.
#include "autoplay/choice_source.h"
#include "autoplay/screen_player.h"

namespace autoplay {

class AdvertPlayer : public ScreenPlayer {
 public:
  explicit AdvertPlayer(ChoiceSource& choices) : choices_(choices) {}
  Decision Look(const ScreenView& view, double now) override;
  void Done(const Decision& done, double now) override;

 private:
  ChoiceSource& choices_;
  double seenAt_ = -1;    // when the open advert was first seen; -1 while none shows
  double closeAfter_ = 0; // seconds to look at it before the tap; negative: wait it out
};

}  // namespace autoplay
