#pragma once
// The memory game of the level screen, as a player plays it: it turns a
// card, looks at the face it shows, and remembers it; with a card turned
// it turns the partner it remembers, or else a card it has not seen. A
// pair it has seen twice it turns at the start of a turn. It waits while
// two cards are up, and lets the level player act whenever the cards are
// covered (a pause, the level's end, a tutorial's pop-up). It reads only
// what the cards show (back or face, and the face's picture) and taps them
// through the screen.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "autoplay/choice_source.h"
#include "autoplay/screen_player.h"

namespace platform {
struct Sprite;
}

namespace autoplay {

class MemoryPlayer : public ScreenPlayer {
 public:
  explicit MemoryPlayer(ChoiceSource& choices) : choices_(choices) {}
  Decision Look(const ScreenView& view, double now) override;
  void Done(const Decision& done, double now) override;
  void Heard(const platform::PlayEvent& event, double now) override;

 private:
  struct Card {
    std::string name;
    bool faceUp = false;
    const platform::Sprite* face = nullptr;
    std::optional<TapTarget> tap;
  };
  void Forget();
  std::vector<Card> See();
  // The card to turn now, or null when none can be.
  const Card* Choose(const std::vector<Card>& cards);

  ChoiceSource& choices_;
  bool dealt_ = false;
  double nextTapAt_ = 0;
  // Faces seen, by card.
  std::map<std::string, const platform::Sprite*> seen_;
  // Cards of found pairs.
  std::set<std::string> found_;
  // The cards turned this turn and when the last was turned.
  std::vector<std::string> turn_;
  double turnedAt_ = 0;
  // The unseen card about to be turned.
  std::string planned_;
};

}  // namespace autoplay
