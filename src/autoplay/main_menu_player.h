#pragma once
// The main menu's title panel and its first-start language panel. On the
// language panel: the language asked for, else the first button. On the
// title, once nothing is open over it: the chapter list button, once a
// visit (the chapter list and the map take it from there).
#include <string>

#include "autoplay/choice_source.h"
#include "autoplay/look_moment.h"
#include "autoplay/screen_player.h"

namespace autoplay {

class MainMenuPlayer : public ScreenPlayer {
 public:
  // `language`: the code of the language button to take ("_ru"); empty
  // for the first one.
  MainMenuPlayer(ChoiceSource& choices, std::string language) : choices_(choices), language_(std::move(language)) {}
  Decision Look(const ScreenView& view, double now) override;
  void Done(const Decision& done, double now) override;
  void Heard(const platform::PlayEvent& event, double now) override;

 private:
  Decision LookAtLanguages(const std::vector<const TapTarget*>& buttons, double now);

  ChoiceSource& choices_;
  std::string language_;
  LookMoment languages_{0.5, 1.5};
  LookMoment title_{0.4, 1.2};
  bool chaptersOpened_ = false;  // this visit of the main menu
};

}  // namespace autoplay
