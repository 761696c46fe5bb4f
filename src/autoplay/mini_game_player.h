#pragma once
// The shooting mini scene of a story screen ("Talk/MiniGame"): a player
// watches the sight sweep and taps once it is over the target, then waits
// while the shot plays out; the story goes on by itself.
#include "autoplay/screen_player.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace autoplay {

class MiniGamePlayer : public ScreenPlayer {
 public:
  Decision Look(const ScreenView& view, double now) override;
  void Done(const Decision& done, double now) override;

 private:
  // The scene shot at; holds until it has gone.
  platform::Ref<platform::Node> fired_;
};

}  // namespace autoplay
