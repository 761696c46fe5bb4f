/*
 * Closes the pop-up after a reading pause, preferring kOk and falling back to kClose.
 */
#include "autoplay/pop_up_player.h"

namespace autoplay {

namespace {
constexpr const char* kOk = "Canvas/PopUp/Panel/BtnUpdate";
constexpr const char* kClose = "Canvas/PopUp/Panel/BtnPromotion";
}  // namespace

Decision PopUpPlayer::Look(const ScreenView& view, double now) {
  const TapTarget* close = view.ButtonAt(kOk);
  if (!close) close = view.ButtonAt(kClose);
  if (!close) {
    // With neither button in reach the pause is dropped, so the next pop-up starts its own.
    reading_.Forget();
    return Decision::Wait();
  }
  return reading_.Over(choices_, now) ? Decision::Tap(*close) : Decision::Wait();
}

}  // namespace autoplay
