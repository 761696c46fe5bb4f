#pragma once
// The mosaic board of a level in mode 8, as a player solves it: once the
// shuffle is over it looks at each tile's piece of the picture to know the
// slot it belongs in, and puts tiles home one at a time by tapping the tile
// and then the tile sitting in its slot. It holds the other players off
// while the board is in play and lets the level player take the end.
#include <optional>

#include "autoplay/screen_player.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace autoplay {

class MosaicPlayer : public ScreenPlayer {
 public:
  Decision Look(const ScreenView& view, double now) override;
  void Done(const Decision& done, double now) override;
  void Heard(const platform::PlayEvent& event, double now) override;

 private:
  // The next tile to tap; none while tiles are still moving.
  std::optional<TapTarget> NextTap(platform::Node& board);
  bool shuffled_ = false;
  bool solved_ = false;
  // The tile tapped first, waiting for its partner.
  platform::Ref<platform::Node> selected_;
  double nextTapAt_ = 0;
};

}  // namespace autoplay
