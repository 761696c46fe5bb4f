/*
 * Taps the pin of the current location, whose name Heard takes from map events and Look seeks
 * among the pins.
 */
#include "autoplay/map_player.h"

namespace autoplay {

namespace {
constexpr const char* kPins = "Canvas/Maps/Maps/";
}  // namespace

Decision MapPlayer::Look(const ScreenView& view, double now) {
  const TapTarget* pin = nullptr;
  if (!current_.empty())
    for (const TapTarget* p : view.ButtonsUnder(kPins))
      if (p->node && p->node->name() == current_) pin = p;
  if (!pin) {
    looking_.Forget();
    return Decision::Wait();
  }
  return looking_.Over(choices_, now) ? Decision::Tap(*pin) : Decision::Wait();
}

// Tapped once: the story goes on from there.
void MapPlayer::Done(const Decision&, double) { current_.clear(); }

void MapPlayer::Heard(const platform::PlayEvent& event, double) {
  if (event.kind == "map" && event.Field("state") == "current") current_ = event.Field("location");
  // Clears whatever was heard before, so a map's own events must come after its menu or screen
  // event for the pin to be tapped.
  if (event.kind == "screen" || (event.kind == "menu" && event.Field("panel") == "Maps")) current_.clear();
}

}  // namespace autoplay
