#pragma once
// The chapter map ("Canvas/Maps"): the pin of the current location, which
// goes on with the story there. The map tells each location's state as it
// sets its pin up ("map" events); a map without a current location has
// nothing for this player.
#include <string>

#include "autoplay/choice_source.h"
#include "autoplay/look_moment.h"
#include "autoplay/screen_player.h"

namespace autoplay {

class MapPlayer : public ScreenPlayer {
 public:
  explicit MapPlayer(ChoiceSource& choices) : choices_(choices) {}
  Decision Look(const ScreenView& view, double now) override;
  void Done(const Decision& done, double now) override;
  void Heard(const platform::PlayEvent& event, double now) override;

 private:
  ChoiceSource& choices_;
  std::string current_;  // the current location of the map shown; empty when none
  LookMoment looking_{0.5, 1.2};
};

}  // namespace autoplay
