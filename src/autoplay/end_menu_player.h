#pragma once
// The end menu, after a chapter: after a moment, the next chapter's card,
// which opens the main menu on that chapter's map. The card is named after
// the chapter it shows, which the screen tells ("chapter" event). Past the
// last chapter the screen shows no card and this player has nothing to do;
// a locked next chapter ends the run, as a player could not go on there.
#include <string>

#include "autoplay/choice_source.h"
#include "autoplay/look_moment.h"
#include "autoplay/screen_player.h"

namespace autoplay {

class EndMenuPlayer : public ScreenPlayer {
 public:
  explicit EndMenuPlayer(ChoiceSource& choices) : choices_(choices) {}
  Decision Look(const ScreenView& view, double now) override;
  void Done(const Decision& done, double now) override;
  void Heard(const platform::PlayEvent& event, double now) override;

 private:
  ChoiceSource& choices_;
  // The chapter the card shows on this visit, and its status.
  std::string chapter_, status_;
  LookMoment looking_{0.8, 2.0};
  bool tapped_ = false;  // this visit
};

}  // namespace autoplay
