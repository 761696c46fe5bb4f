#pragma once
// The memory game of mode 9, on the node "CardGame" of the level screen: the
// scene's hidden objects are not searched for; their pictures become the
// faces of face-down cards. The deal takes the faces from the objects, lays
// out 10, 16 or 24 cards (difficulty 0, 1, 2; a replay after three stars
// plays at 2), and the counter reads "hits / pairs". When every pair is
// found the level ends through the GameplayManager with
// pairs x basic points x 3 and 5, 8 or 12 coins.
//
// The cards are the panel's 30 (a 6 x 5 grid); the easy and medium layouts
// are nodes whose children give the card places and scales.
#include <array>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"
#include "platform/render/texture.h"
#include "hidden_modes/tutorial_board.h"

namespace platform {
class Node;
class Text;
}  // namespace platform

namespace Hidden {

class CardScript;

class MemoryGameManager : public platform::Behaviour, public TutorialBoard {
 public:
  static constexpr int kGridCards = 30;
  static constexpr int kHighestDifficulty = 2;

  // Every card of the panel, in panel order; shrinks as the deal removes cards.
  std::vector<platform::Ref<CardScript>> cards;
  std::vector<platform::SpritePtr> listOfAllSprites;
  std::vector<platform::SpritePtr> selectedSprites;
  std::vector<int> randomizedIndices;
  int numberOfPairs = 0;
  int difficulty = 0;
  std::vector<platform::Ref<platform::Node>> easyConfigs;
  std::vector<platform::Ref<platform::Node>> mediumConfigs;
  platform::Ref<platform::Node> configObject;
  // Card places the hardest deal removes from the 30-card grid, one pattern chosen.
  std::array<int, 6> config1{}, config2{}, config3{};
  platform::Ref<platform::Text> numberOfHitsTextHolder;
  // The pair the hint shows (none or two cards).
  std::vector<platform::Ref<CardScript>> hintCards;

  // The cards turned in the current turn (0, 1 or 2).
  static std::vector<platform::Ref<CardScript>> clickedCards;
  static int hits;
  // Card presses are ignored while set.
  static bool gamePaused;
  static platform::Ref<MemoryGameManager> memoryGameManager;

  // The number of pairs dealt at a difficulty (3, the replay's, plays as
  // the highest); 0 for a difficulty without a deal.
  static int PairsFor(int difficulty);
  // Why this panel cannot deal a level template at the level difficulty
  // (too few cards or object pictures, excluded names left out); empty when it can.
  std::string CannotDeal(const platform::Node& levelTemplate, int levelDifficulty,
                         const std::vector<std::string>& excluded) const;

  // Deals after 0.04 s.
  void StartGame();
  // Glows the pair of a card not yet found (the partner of the turned card
  // when one is turned); nothing with two turned.
  void ShowHint();
  // Scores the game and ends the level.
  void FinishedGame();
  void PauseGame();
  void UnpauseGame();
  // Whether a press on a card counts now: not paused, and the level is
  // playing (or its tutorial is teaching the cards).
  bool AcceptsClicks() const;
  // A found pair: counts it, and ends the game after the last.
  void PairFound();
  // The first other card with the same pair id, or null.
  CardScript* PartnerOf(const CardScript& card) const;
  // The counter's text: "hits / pairs".
  void ShowHits() const;

  // The cards for the mode's tutorial: in panel order, their pair ids,
  // their click areas switched, face up (turned or found).
  int PieceCount() const override;
  platform::Node* PieceNode(int piece) const override;
  int HomeOf(int piece) const override;
  int SlotOf(int piece) const override { return HomeOf(piece); }
  void SetPieceEnabled(int piece, bool on) override;
  bool PieceActedOn(int piece) const override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Routine Deal();
  void TakeFaces();
  void RandomizeIndices();
  void SetSpritesAndIndicesToCards();
  void RemoveCardAt(size_t position);
};

}  // namespace Hidden
