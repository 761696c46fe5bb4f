#include "autoplay/end_menu_player.h"

#include "platform/core/scene.h"

namespace autoplay {

namespace {
// The card, named after its chapter, on the screen's title panel.
constexpr const char* kCards = "Canvas/MainMenu/";
}  // namespace

Decision EndMenuPlayer::Look(const ScreenView& view, double now) {
  const bool here = platform::SceneManager::ActiveSceneName() == "EndMenu";
  const TapTarget* card = here && !tapped_ && !chapter_.empty() ? view.ButtonAt(kCards + chapter_) : nullptr;
  if (!card) {
    looking_.Forget();
    return Decision::Wait();
  }
  if (status_ == "Lock") return Decision::Fail("the next chapter, " + chapter_ + ", is locked on the end menu");
  return looking_.Over(choices_, now) ? Decision::Tap(*card) : Decision::Wait();
}

void EndMenuPlayer::Done(const Decision&, double) { tapped_ = true; }

void EndMenuPlayer::Heard(const platform::PlayEvent& event, double) {
  if (event.kind == "screen") {
    tapped_ = false;
    chapter_.clear();
    status_.clear();
  } else if (event.kind == "chapter" && event.Field("card") == "shown") {
    // Shown anew (unlocked by a video, say): worth another tap.
    chapter_ = event.Field("number");
    status_ = event.Field("status");
    tapped_ = false;
  }
}

}  // namespace autoplay
