#include "autoplay/memory_player.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/texture.h"
#include "platform/ui/event_system.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"

namespace autoplay {

using namespace platform;

namespace {

constexpr const char* kCards = "CardGame/Cards";
// A turned card shows its face within this; a checked pair is settled by then.
constexpr double kFaceShowsWithin = 1.0;
constexpr double kTurnSettlesAfter = 1.1;

Node* Part(Node& card, int index) {
  Node* body = card.childCount() > 0 ? card.child(0) : nullptr;
  return body && body->childCount() > index ? body->child(index) : nullptr;
}

}  // namespace

void MemoryPlayer::Forget() {
  dealt_ = false;
  seen_.clear();
  found_.clear();
  turn_.clear();
  planned_.clear();
}

void MemoryPlayer::Heard(const PlayEvent& event, double now) {
  if (event.kind == "level" && event.Field("phase") == "start") Forget();
  if (event.kind == "card" && event.Field("state") == "dealt") {
    Forget();
    dealt_ = true;
    // A look at the cards before the first turn (the level counts in meanwhile).
    nextTapAt_ = now + choices_.Seconds(1.3, 2.0);
  }
}

std::vector<MemoryPlayer::Card> MemoryPlayer::See() {
  std::vector<Card> out;
  Node* holder = SceneManager::Find(kCards);
  const Camera* cam = Camera::main();
  if (holder == nullptr || cam == nullptr || !holder->activeInHierarchy()) return out;
  for (int i = 0; i < holder->childCount(); ++i) {
    Node* card = holder->child(i);
    Node* back = Part(*card, 0);
    Node* face = Part(*card, 2);
    if (!card->activeInHierarchy() || card->destroyPending() || back == nullptr || face == nullptr) continue;
    Card seen;
    seen.name = card->name();
    seen.faceUp = face->activeInHierarchy() && !back->activeInHierarchy();
    if (seen.faceUp && face->childCount() > 0)
      if (auto* picture = face->child(0)->GetComponent<SpriteRenderer>()) seen.face = picture->sprite.get();
    const Vec3 screen = cam->WorldToScreenPoint(card->position());
    const Vec2 p = Camera::TopLeftFromScreen({screen.x, screen.y});
    // Only a card a finger reaches: on the screen and not under the interface.
    if (p.x > 0 && p.y > 0 && p.x < Camera::kScreenWidth && p.y < Camera::kScreenHeight &&
        EventSystem::RaycastAll(p).empty())
      seen.tap = TapTarget{Ref<Node>(card), "card:" + card->name(), p, Rect{p.x - 1, p.y - 1, 2, 2}};
    out.push_back(std::move(seen));
  }
  return out;
}

const MemoryPlayer::Card* MemoryPlayer::Choose(const std::vector<Card>& cards) {
  std::vector<const Card*> open, unseen;
  for (const Card& c : cards)
    if (c.tap && !c.faceUp && !found_.count(c.name)) {
      open.push_back(&c);
      if (!seen_.count(c.name)) unseen.push_back(&c);
    }
  if (open.empty()) return nullptr;
  // The card chosen stays chosen until it is turned, so that the finger aims at one card.
  for (const Card* c : open)
    if (c->name == planned_) return c;
  const auto seenWith = [&](const Sprite* face, const std::string& besides) -> const Card* {
    for (const Card* c : open)
      if (c->name != besides && seen_.count(c->name) && seen_[c->name] == face) return c;
    return nullptr;
  };
  if (turn_.empty()) {
    // A pair already seen, both cards face down.
    for (const Card* c : open)
      if (seen_.count(c->name))
        if (seenWith(seen_[c->name], c->name)) return c;
  } else if (seen_.count(turn_.front())) {
    if (const Card* partner = seenWith(seen_[turn_.front()], turn_.front())) return partner;
  }
  const std::vector<const Card*>& from = unseen.empty() ? open : unseen;
  const size_t pick = std::min(from.size() - 1, static_cast<size_t>(choices_.Seconds(0, static_cast<double>(from.size()))));
  planned_ = from[pick]->name;
  return from[pick];
}

Decision MemoryPlayer::Look(const ScreenView& /*view*/, double now) {
  if (SceneManager::ActiveSceneName() != "Level" || !dealt_) return Decision::Wait();
  const std::vector<Card> cards = See();
  if (cards.empty()) return Decision::Wait();
  for (const Card& c : cards)
    if (c.faceUp && c.face) seen_[c.name] = c.face;
  const auto up = [&](const std::string& name) {
    return std::any_of(cards.begin(), cards.end(), [&](const Card& c) { return c.name == name && c.faceUp; });
  };
  // A turn in play: wait for the face, then for the pair check.
  if (!turn_.empty()) {
    const bool settling = turn_.size() == 2;
    if (!settling && !up(turn_.back())) {
      if (now < turnedAt_ + kFaceShowsWithin) return Decision::Hold();
      // The press did not turn it (the level was not yet playing): the turn never began.
      turn_.clear();
    } else if (settling) {
      if (now < turnedAt_ + kTurnSettlesAfter) return Decision::Hold();
      if (seen_.count(turn_[0]) && seen_.count(turn_[1]) && seen_[turn_[0]] == seen_[turn_[1]] && up(turn_[0]) &&
          up(turn_[1]))
        found_.insert(turn_.begin(), turn_.end());
      turn_.clear();
    }
  }
  if (now < nextTapAt_) return turn_.empty() ? Decision::Wait() : Decision::Hold();
  const Card* next = Choose(cards);
  if (next == nullptr) return turn_.empty() ? Decision::Wait() : Decision::Hold();
  return Decision::Tap(*next->tap);
}

void MemoryPlayer::Done(const Decision& done, double now) {
  const std::string& path = done.target.path;
  if (!path.starts_with("card:")) return;
  turn_.push_back(path.substr(5));
  planned_.clear();
  turnedAt_ = now;
  nextTapAt_ = now + (turn_.size() == 1 ? choices_.Seconds(0.4, 1.0) : choices_.Seconds(1.2, 2.0));
}

}  // namespace autoplay
