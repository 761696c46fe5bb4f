#pragma once
// The message chat of a story screen ("Talk/Actor_<sms actor>/Phone"): a
// player reads each new message once it shows in full, for a time that
// grows with its length, before going on with the story.
#include <string>

#include "autoplay/screen_player.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace autoplay {

class PhonePlayer : public ScreenPlayer {
 public:
  Decision Look(const ScreenView& view, double now) override;

 private:
  platform::Ref<platform::Node> bubble_;  // the live bubble being read
  double shownSince_ = -1;                // since when it shows in full
  bool read_ = false;
};

}  // namespace autoplay
