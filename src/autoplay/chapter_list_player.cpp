#include "autoplay/chapter_list_player.h"

namespace autoplay {

namespace {
constexpr const char* kCards = "Canvas/Chapters/Holder_ChaptersNew/ChapterScroll/";
}  // namespace

Decision ChapterListPlayer::Look(const ScreenView& view, double now) {
  const std::vector<const TapTarget*> cards = view.ButtonsUnder(kCards);
  if (cards.empty() || tapped_) {
    looking_.Forget();
    return Decision::Wait();
  }
  const std::string wanted = chapterToContinue_ ? chapterToContinue_() : std::string();
  const TapTarget* card = nullptr;
  for (const TapTarget* c : cards)
    if (c->node && c->node->name() == wanted) card = c;
  // Out of sight, or not a chapter of the list: nothing a player would tap.
  if (!card) return Decision::Wait();
  if (auto it = status_.find(wanted); it != status_.end() && it->second == "Lock")
    return Decision::Fail("chapter " + wanted + ", the one to continue, is locked on the chapter list");
  return looking_.Over(choices_, now) ? Decision::Tap(*card) : Decision::Wait();
}

void ChapterListPlayer::Done(const Decision&, double) { tapped_ = true; }

void ChapterListPlayer::Heard(const platform::PlayEvent& event, double) {
  // A card shown anew (the list filled again, a chapter unlocked by a video)
  // may be tapped again.
  if (event.kind == "chapter" && event.Field("card") == "shown") {
    status_[event.Field("number")] = event.Field("status");
    tapped_ = false;
  }
  if (event.kind == "screen" || (event.kind == "menu" && event.Field("panel") == "Chapters")) tapped_ = false;
}

}  // namespace autoplay
