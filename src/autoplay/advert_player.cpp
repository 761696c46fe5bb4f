/*
 * Searches the live scene for an open advert's close mark at each look, draws once per showing
 * whether and when to tap it, and drops that draw as soon as the mark is gone.
 */
#include "autoplay/advert_player.h"

#include "platform/core/scene.h"

namespace autoplay {

using namespace platform;

namespace {

// The overlay's close mark: ".../Interstitial/Card/Close".
Node* FindCloseMark(Node& node) {
  if (!node.activeInHierarchy()) return nullptr;
  if (node.name() == "Interstitial")
    if (Node* close = node.Find("Card/Close"); close && close->activeInHierarchy()) return close;
  for (int i = 0; i < node.childCount(); ++i)
    if (Node* found = FindCloseMark(*node.child(i))) return found;
  return nullptr;
}

}  // namespace

Decision AdvertPlayer::Look(const ScreenView&, double now) {
  Node* close = nullptr;
  for (Node* root : SceneManager::Roots())
    if ((close = FindCloseMark(*root))) break;
  if (!close) {
    seenAt_ = -1;
    return Decision::Wait();
  }
  if (seenAt_ < 0) {
    seenAt_ = now;
    // Most players tap the mark; some let the countdown run out.
    closeAfter_ = choices_.Chance(0.7) ? choices_.Seconds(0.4, 1.2) : -1;
  }
  if (closeAfter_ < 0 || now - seenAt_ < closeAfter_) return Decision::Wait();
  if (auto target = ScreenView::Reach(*close)) return Decision::Tap(std::move(*target));
  return Decision::Wait();
}

// seenAt_ stays set, so the same showing is not drawn for or tapped again; a new draw needs one
// look without a close mark.
void AdvertPlayer::Done(const Decision&, double) { closeAfter_ = -1; }

}  // namespace autoplay
