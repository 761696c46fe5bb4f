/*
 * Turns a pressed card face up and, on the second card of a turn, decides between a pair and a
 * mismatch. Clicked adds the card to the static list clickedCards, which the cards share through
 * the manager class, and the second card then runs CheckCards on itself. The length of that list
 * is the state of the turn: while it holds two cards, presses are ignored, and CheckCards empties
 * it after judging them.
 */
#include "hidden_modes/card_script.h"

#include <algorithm>
#include <string>

#include "hidden/gameplay_manager.h"
#include "hidden_modes/hidden_sound_manager.h"
#include "hidden_modes/memory_game_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/node.h"
#include "platform/core/play_events.h"
#include "platform/core/registry.h"
#include "platform/world/sprite_renderer.h"

namespace Hidden {

using platform::Node;
using platform::Ref;

namespace {

constexpr double kCheckSeconds = 0.5;
// The face picture fits inside the card front (2.4 x 3.2 units) with a margin.
constexpr float kFaceWidth = 1.8f, kFaceHeight = 2.4f;

MemoryGameManager* Manager() { return MemoryGameManager::memoryGameManager.get(); }

SoundManager* Sounds() { return SoundManager::Instance(); }

// Compares by address, as the list holds references to the cards themselves. Without a manager the
// list is empty and the answer is no.
bool IsHinted(const CardScript& card) {
  const auto& hinted = Manager() ? Manager()->hintCards : std::vector<Ref<CardScript>>{};
  return std::any_of(hinted.begin(), hinted.end(), [&](const Ref<CardScript>& c) { return c.get() == &card; });
}

// The card's name on the panel, for the transcript.
std::string PlaceOf(const CardScript& card) { return card.node()->name(); }

std::string FaceName(const CardScript& card) { return card.image ? card.image->name : ""; }

}  // namespace

void CardScript::Awake() {
  Node* body = node()->childCount() > 0 ? node()->child(0) : nullptr;
  if (body) anim = body->GetComponent<platform::Animator>();
}

Node* CardScript::Back() const {
  Node* body = node()->childCount() > 0 ? node()->child(0) : nullptr;
  return body && body->childCount() > 0 ? body->child(0) : nullptr;
}

Node* CardScript::Face() const {
  Node* body = node()->childCount() > 0 ? node()->child(0) : nullptr;
  return body && body->childCount() > 2 ? body->child(2) : nullptr;
}

void CardScript::SetFace(const platform::SpritePtr& face) {
  image = face;
  Node* holder = Face();
  Node* picture = holder && holder->childCount() > 0 ? holder->child(0) : nullptr;
  auto* renderer = picture ? picture->GetComponent<platform::SpriteRenderer>() : nullptr;
  if (renderer == nullptr) return;
  renderer->sprite = face;
  // Keeps the divisions below from meeting a zero size; a null or empty picture leaves the old
  // scale.
  if (!face || face->width() <= 0 || face->height() <= 0) return;
  const float w = face->width() / face->pixelsPerUnit, h = face->height() / face->pixelsPerUnit;
  // The smaller ratio wins, so the picture fits both ways without distortion: 400 x 400 pixels at
  // 100 per unit is 4 x 4 units, the ratios are 0.45 and 0.6, and it is drawn 1.8 x 1.8.
  const float s = std::min(kFaceWidth / w, kFaceHeight / h);
  picture->localScale = {s, s, 1};
}

void CardScript::ShowFaceNow() {
  if (Node* back = Back()) back->SetActive(false);
  if (Node* face = Face()) face->SetActive(true);
}

void CardScript::PlayState(const char* state) {
  if (platform::Animator* animator = anim.get()) animator->Play(state);
}

void CardScript::OnMouseDown() { Clicked(); }

void CardScript::Clicked() {
  MemoryGameManager* manager = Manager();
  if (manager == nullptr || !manager->AcceptsClicks()) return;
  auto& clicked = MemoryGameManager::clickedCards;
  // A card already turned is refused, so a second press cannot pair it with itself.
  if (clicked.size() >= 2 || done || turned) return;
  clicked.emplace_back(this);
  PlayState("TurnFront");
  if (SoundManager* sounds = Sounds()) sounds->Play_CardTurnedFront();
  // A first card outside the hint sends the hinted cards back to idle; the list already holds this
  // card, so size 1 means the first of the turn.
  if (!manager->hintCards.empty() && !IsHinted(*this) && clicked.size() == 1)
    for (const Ref<CardScript>& hinted : manager->hintCards)
      if (hinted) hinted->PlayState("CardIdle");
  turned = true;
  platform::PlayEvents::Emit("card", {{"state", "turned"}, {"card", PlaceOf(*this)}, {"face", FaceName(*this)},
                                      {"turn", std::to_string(clicked.size())}});
  if (clicked.size() == 2) StartRoutine("CheckCards", CheckCards());
}

platform::Routine CardScript::CheckCards() {
  co_await platform::Seconds(kCheckSeconds);
  MemoryGameManager* manager = Manager();
  auto& clicked = MemoryGameManager::clickedCards;
  // Read afresh after the wait, because the list or the first card may be gone by then.
  CardScript* first = clicked.size() == 2 ? clicked[0].get() : nullptr;
  if (manager == nullptr || first == nullptr) co_return;
  if (first->index == index) {
    if (SoundManager* sounds = Sounds()) sounds->Play_CorrectCardsSelected();
    if (IsHinted(*first)) manager->hintCards.clear();
    if (GameplayManager* gameplay = GameplayManager::gameplayManager.get())
      gameplay->ObjectHitAnimationPlay(node()->position(), 0, FaceName(*this));
    for (CardScript* card : {first, this}) {
      card->done = true;
      card->PlayState("DoneAnimation");
    }
    clicked.clear();
    // Sent before PairFound runs, with the stored count plus one: 2 stored hits are reported as 3.
    platform::PlayEvents::Emit("card", {{"state", "pair"}, {"card", PlaceOf(*this)}, {"face", FaceName(*this)},
                                        {"hits", std::to_string(MemoryGameManager::hits + 1)}});
    manager->PairFound();
    co_return;
  }
  for (CardScript* card : {first, this}) card->PlayState("TurnBack");
  // The two cards just judged are left out, so CardIdle does not replace their TurnBack.
  for (const Ref<CardScript>& hinted : manager->hintCards)
    if (hinted && hinted.get() != first && hinted.get() != this) hinted->PlayState("CardIdle");
  if (SoundManager* sounds = Sounds()) sounds->Play_WrongCardsSelected();
  first->turned = false;
  turned = false;
  clicked.clear();
  platform::PlayEvents::Emit("card", {{"state", "back"}, {"card", PlaceOf(*this)}, {"face", FaceName(*this)}});
}

namespace {
const bool registered = platform::RegisterType<CardScript>("Hidden.CardScript", [](platform::TypeBuilder<CardScript>& t) {
  t.Field("index", &CardScript::index);
  t.Method("Clicked", &CardScript::Clicked);
});
}  // namespace

}  // namespace Hidden
