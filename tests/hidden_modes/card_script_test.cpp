// One card's turn on the demo's level screen: which presses count, the pair
// check half a second after the second card, and the hint.
#include "hidden_modes/card_script.h"

#include <gtest/gtest.h>

#include "../hidden/level_fixture.h"
#include "hidden/gameplay_manager.h"
#include "hidden/hidden_object_manager.h"
#include "hidden_modes/memory_game_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/node.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "platform/world/camera.h"

using Hidden::CardScript;
using Hidden::GameplayManager;
using Hidden::MemoryGameManager;

namespace {

constexpr int kMemoryScene = 12;

class Cards : public level_testing::LevelTest {
 protected:
  static MemoryGameManager& Memory() { return *MemoryGameManager::memoryGameManager.get(); }
  // The first card of a pair id and its partner, and a card of another pair.
  static CardScript& OfPair(int pair, int which = 0) {
    for (auto& card : Memory().cards)
      if (card->index == pair && which-- == 0) return *card;
    ADD_FAILURE() << "no card of pair " << pair;
    return *Memory().cards.front();
  }
  static std::string State(CardScript& card) { return card.anim->GetCurrentStateName(); }
  static platform::Vec2 ScreenPoint(CardScript& card) {
    const platform::Vec3 s = platform::Camera::main()->WorldToScreenPoint(card.node()->position());
    return platform::Camera::TopLeftFromScreen({s.x, s.y});
  }
};

TEST_F(Cards, ATapOnACardTurnsItOnceTheLevelPlays) {
  OpenLevel(kMemoryScene);
  CardScript& card = OfPair(0);
  EXPECT_TRUE(platform::EventSystem::RaycastAll(ScreenPoint(card)).empty()) << "nothing of the interface covers a card";
  GameplayManager::gameStarted = false;
  Tap(ScreenPoint(card));
  EXPECT_FALSE(card.turned) << "before play starts";
  GameplayManager::gameStarted = true;
  Tap(ScreenPoint(card));
  EXPECT_TRUE(card.turned);
  EXPECT_EQ(State(card), "TurnFront");
  RunSeconds(0.3);
  EXPECT_TRUE(card.Face()->activeInHierarchy());
  EXPECT_FALSE(card.Back()->activeInHierarchy());
  EXPECT_EQ(Last("card", "state"), "turned");
}

TEST_F(Cards, AMismatchTurnsBackAfterHalfASecondAndOnlyTwoCardsTurnAtOnce) {
  OpenLevel(kMemoryScene);
  CardScript& a = OfPair(0);
  CardScript& b = OfPair(1);
  CardScript& c = OfPair(2);
  a.Clicked();
  a.Clicked();  // already up this turn
  EXPECT_EQ(MemoryGameManager::clickedCards.size(), 1u);
  b.Clicked();
  c.Clicked();  // a third card while the pair is checked
  EXPECT_FALSE(c.turned);
  RunSeconds(0.45);
  EXPECT_TRUE(a.turned && b.turned) << "still up within the half second";
  RunSeconds(0.1);
  EXPECT_FALSE(a.turned || b.turned);
  EXPECT_EQ(State(a), "TurnBack");
  EXPECT_EQ(State(b), "TurnBack");
  EXPECT_TRUE(MemoryGameManager::clickedCards.empty());
  EXPECT_EQ(MemoryGameManager::hits, 0);
  RunSeconds(0.4);
  EXPECT_TRUE(a.Back()->activeInHierarchy());
  a.Clicked();
  EXPECT_TRUE(a.turned) << "a card turned back can be turned again";
}

TEST_F(Cards, APairStaysUpAndAFoundCardTakesNoPress) {
  OpenLevel(kMemoryScene);
  CardScript& a = OfPair(3);
  CardScript& b = OfPair(3, 1);
  a.Clicked();
  b.Clicked();
  RunSeconds(0.55);
  EXPECT_TRUE(a.done && b.done);
  EXPECT_EQ(State(a), "DoneAnimation");
  EXPECT_EQ(MemoryGameManager::hits, 1);
  EXPECT_EQ(Memory().numberOfHitsTextHolder->text, "1 / 8");
  EXPECT_EQ(Last("card", "state"), "pair");
  a.Clicked();
  EXPECT_TRUE(MemoryGameManager::clickedCards.empty());
  RunSeconds(1);
  EXPECT_TRUE(a.Face()->activeInHierarchy());
}

TEST_F(Cards, TheHintShowsTheTurnedCardsPartnerThenReplaysUntilThePairIsFound) {
  OpenLevel(kMemoryScene);
  const int coins = Manager().coins;
  CardScript& a = OfPair(4);
  CardScript& partner = OfPair(4, 1);
  a.Clicked();
  Level().HintButtonPressed();
  ASSERT_EQ(Memory().hintCards.size(), 2u);
  EXPECT_EQ(Memory().hintCards[0].get(), &a);
  EXPECT_EQ(Memory().hintCards[1].get(), &partner);
  EXPECT_EQ(State(partner), "CardHintedAnimation");
  EXPECT_NE(State(a), "CardHintedAnimation") << "only the partner glows";
  EXPECT_TRUE(a.Face()->activeInHierarchy()) << "the turned card shows its face at once";
  EXPECT_EQ(Manager().coins, coins - Manager().hintCost);
  // A different second card: no pair; asked again with no card turned, the same pair glows.
  OfPair(5).Clicked();
  RunSeconds(2);
  Memory().ShowHint();
  ASSERT_EQ(Memory().hintCards.size(), 2u);
  EXPECT_EQ(Memory().hintCards[0].get(), &a);
  EXPECT_EQ(State(a), "CardHintedAnimation");
  EXPECT_EQ(State(partner), "CardHintedAnimation");
  // Finding the hinted pair clears the hint; the next hint is another pair.
  a.Clicked();
  partner.Clicked();
  RunSeconds(0.6);
  EXPECT_TRUE(Memory().hintCards.empty());
  Memory().ShowHint();
  ASSERT_EQ(Memory().hintCards.size(), 2u);
  EXPECT_NE(Memory().hintCards[0]->index, 4);
  EXPECT_EQ(Memory().hintCards[0]->index, Memory().hintCards[1]->index);
  // With two cards up the hint gives nothing.
  Memory().hintCards.clear();
  OfPair(6).Clicked();
  OfPair(7).Clicked();
  Memory().ShowHint();
  EXPECT_TRUE(Memory().hintCards.empty());
}

}  // namespace
