#pragma once
// The chapter list ("Canvas/Chapters"): the card of the chapter to
// continue, after a look over the list. The list tells each card's status
// as it shows it ("chapter" events); a locked card to continue ends the
// run, as a player could not go on from there.
#include <functional>
#include <map>
#include <string>

#include "autoplay/choice_source.h"
#include "autoplay/look_moment.h"
#include "autoplay/screen_player.h"

namespace autoplay {

class ChapterListPlayer : public ScreenPlayer {
 public:
  // `chapterToContinue` names the chapter the player is in (the player
  // remembers where the story stopped).
  ChapterListPlayer(ChoiceSource& choices, std::function<std::string()> chapterToContinue)
      : choices_(choices), chapterToContinue_(std::move(chapterToContinue)) {}
  Decision Look(const ScreenView& view, double now) override;
  void Done(const Decision& done, double now) override;
  void Heard(const platform::PlayEvent& event, double now) override;

 private:
  ChoiceSource& choices_;
  std::function<std::string()> chapterToContinue_;
  std::map<std::string, std::string> status_;  // chapter number -> status, as last shown
  LookMoment looking_{0.6, 1.5};
  bool tapped_ = false;  // since the list opened or last showed a card
};

}  // namespace autoplay
