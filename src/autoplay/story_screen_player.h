#pragma once
// The story screen, as a player meets it: an answer on the open answer
// panel (the given answers first, then random ones); on the hair/clothes
// panel an answer and then its OK button; while a line types, sometimes the
// skip button ("ButtonEOL") after a moment, otherwise the wait for the
// typing to end; then the Next button ("ButtonNext").
#include <string>
#include <vector>

#include "autoplay/choice_source.h"
#include "autoplay/screen_player.h"

namespace autoplay {

class StoryScreenPlayer : public ScreenPlayer {
 public:
  explicit StoryScreenPlayer(ChoiceSource& choices) : choices_(choices) {}
  Decision Look(const ScreenView& view, double now) override;
  void Done(const Decision& done, double now) override;
  void Heard(const platform::PlayEvent& event, double now) override;

 private:
  Decision LookAtAnswers(const ScreenView& view, double now);
  Decision LookAtTyping(const ScreenView& view, double now);

  ChoiceSource& choices_;
  // The panel whose answer was given; its buttons are not pressed again
  // while it closes.
  platform::Ref<platform::Node> answered_;
  // The panel being read, the answers it shows and since when.
  platform::Ref<platform::Node> reading_;
  std::vector<int> readingOffered_;
  double readingSince_ = 0;
  // The answer chosen for the open panel, kept until it is tapped.
  platform::Ref<platform::Node> choosingOn_;
  int chosen_ = -1;
  // On the hair/clothes panel: an answer is tapped, its OK comes next.
  platform::Ref<platform::Node> awaitingOk_;
  // The skip button: when it appeared, and whether and when to tap it.
  double skipSeenAt_ = -1;
  bool skip_ = false;
  double skipAfter_ = 0;
};

}  // namespace autoplay
