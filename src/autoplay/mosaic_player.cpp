/*
 * Solves the picture board two taps at a time. Heard turns game events into flags for the shuffle
 * being over and the board being solved, Look waits on those flags and on a tap clock, and NextTap
 * reads the tile positions afresh from the scene for each decision. Of a pair under way only the
 * first tile is remembered, in selected_. Done has to follow each tap that was given, as it
 * updates selected_ and sets the earliest time for the next tap.
 */
#include "autoplay/mosaic_player.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace autoplay {

using platform::Node;
using platform::SceneManager;

namespace {

constexpr const char* kBoard = "Canvas/GameplayPanel/MosaicGamePanel/MosaicGamePanelHolder/Board";
// Seconds between a player's taps.
constexpr double kTapGap = 0.35;
// How near a tile's centre must be to a slot's to rest there (reference pixels).
constexpr float kRestPixels = 3;

struct Piece {
  Node* node;
  platform::Vec2 centre;    // on the screen now
  platform::UvRect window;  // the piece of the picture it shows
};

platform::Vec2 Centre(const Node& node) {
  const platform::Rect r = platform::RectTransformUtil::ScreenRect(node);
  return {r.x + r.width / 2, r.y + r.height / 2};
}

float Distance(platform::Vec2 a, platform::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Top row first, left to right: the order in which both the picture's
// pieces and the slots on the board read.
template <class T, class Key>
void ReadingOrder(std::vector<T>& items, Key key) {
  // Heights within 0.001 count as one row, so rounding in y cannot put a right-hand item ahead of
  // a left-hand one.
  std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) {
    const platform::Vec2 ka = key(a), kb = key(b);
    if (std::fabs(ka.y - kb.y) > 1e-3f) return ka.y < kb.y;
    return ka.x < kb.x;
  });
}

}  // namespace

void MosaicPlayer::Heard(const platform::PlayEvent& event, double now) {
  if (event.kind == "level" && event.Field("phase") == "start") {
    shuffled_ = solved_ = false;
    // A half-made pair from the level before must not carry over, or the first tap would count as
    // a second.
    selected_ = {};
  } else if (event.kind == "mosaic" && event.Field("phase") == "shuffled") {
    shuffled_ = true;
    nextTapAt_ = now + 0.8;
  } else if (event.kind == "mosaic" && event.Field("phase") == "solved") {
    solved_ = true;
  }
}

Decision MosaicPlayer::Look(const ScreenView& /*view*/, double now) {
  if (SceneManager::ActiveSceneName() != "Level") return Decision::Wait();
  Node* board = SceneManager::Find(kBoard);
  if (board == nullptr || !board->activeInHierarchy() || solved_) return Decision::Wait();
  if (!shuffled_ || now < nextTapAt_) return Decision::Hold();
  const std::optional<TapTarget> tap = NextTap(*board);
  return tap ? Decision::Tap(*tap) : Decision::Hold();
}

std::optional<TapTarget> MosaicPlayer::NextTap(Node& board) {
  Node* parts = board.Find("Parts");
  Node* slotsHolder = board.Find("DarkParts");
  if (parts == nullptr || slotsHolder == nullptr) return std::nullopt;
  std::vector<Piece> pieces;
  for (int i = 0; i < parts->childCount(); ++i) {
    Node* tile = parts->child(i);
    Node* picture = tile->Find("MaskHolder/ScenePartHolder");
    auto* raw = picture ? picture->GetComponent<platform::RawImage>() : nullptr;
    if (!tile->activeInHierarchy() || raw == nullptr) continue;
    pieces.push_back({tile, Centre(*tile), raw->uvRect});
  }
  std::vector<platform::Vec2> slots;
  for (int i = 0; i < slotsHolder->childCount(); ++i)
    if (slotsHolder->child(i)->activeInHierarchy()) slots.push_back(Centre(*slotsHolder->child(i)));
  // The pairing by index below needs exactly one slot for each tile, so unequal counts or an empty
  // board give no tap.
  if (pieces.size() != slots.size() || pieces.empty()) return std::nullopt;
  // Tiles still gliding: look again when they rest.
  for (const Piece& piece : pieces)
    if (std::none_of(slots.begin(), slots.end(), [&](platform::Vec2 s) { return Distance(s, piece.centre) < kRestPixels; }))
      return std::nullopt;
  // The picture's y runs up, the screen's down.
  ReadingOrder(pieces, [](const Piece& p) { return platform::Vec2{p.window.x, -p.window.y}; });
  // From here index k links a slot to the tile that belongs in it: in a 2 by 2 picture, windows at
  // y 0.5 go to slots 0 and 1, those at y 0 to slots 2 and 3.
  ReadingOrder(slots, [](platform::Vec2 s) { return s; });
  auto occupant = [&](platform::Vec2 slot) -> Node* {
    for (const Piece& piece : pieces)
      if (Distance(slot, piece.centre) < kRestPixels) return piece.node;
    return nullptr;
  };
  for (size_t k = 0; k < slots.size(); ++k) {
    Node* home = pieces[k].node;
    Node* sitting = occupant(slots[k]);
    if (sitting == nullptr || sitting == home) continue;
    // If slot 0 needs tile C but holds A, the first call picks C; once Done has stored C, the next
    // call picks A.
    Node* next = selected_.get() == home ? sitting : home;
    if (selected_ && selected_.get() != home) next = selected_.get();  // finish the pair begun
    if (Node* picture = next->Find("MaskHolder/ScenePartHolder"))
      if (std::optional<TapTarget> target = ScreenView::Reach(*picture)) {
        // Reach aimed at the picture inside the tile; naming the tile instead lets selected_ be
        // compared with home later.
        target->node = next;
        return target;
      }
    return std::nullopt;
  }
  return std::nullopt;
}

void MosaicPlayer::Done(const Decision& done, double now) {
  nextTapAt_ = now + kTapGap;
  Node* tapped = done.target.node.get();
  // The first tap of a pair stores its tile and the second clears it.
  selected_ = selected_ ? platform::Ref<Node>() : platform::Ref<Node>(tapped);
}

}  // namespace autoplay
