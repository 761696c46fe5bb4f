#pragma once
// The comic strip of a story screen ("Talk/Strip"): when a panel opens, a
// player looks at it once it has grown to its height, for a moment, before
// going on with the story.
#include "autoplay/screen_player.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace autoplay {

class StripPlayer : public ScreenPlayer {
 public:
  Decision Look(const ScreenView& view, double now) override;

 private:
  platform::Ref<platform::Node> panel_;  // the newest panel
  float height_ = -1;                    // its height at the last look
  double stillSince_ = -1;               // since when it has kept it
  bool read_ = false;
};

}  // namespace autoplay
