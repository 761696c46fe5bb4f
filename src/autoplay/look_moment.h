#pragma once
// How long a player looks at something that came into view before acting
// on it: a time drawn when it appears, forgotten when it goes.
#include "autoplay/choice_source.h"

namespace autoplay {

class LookMoment {
 public:
  LookMoment(double minSeconds, double maxSeconds) : min_(minSeconds), max_(maxSeconds) {}
  // True once the thing has been in view for the drawn time; the first call
  // after Forget starts the look.
  bool Over(ChoiceSource& choices, double now) {
    if (since_ < 0) {
      since_ = now;
      lookFor_ = choices.Seconds(min_, max_);
    }
    return now - since_ >= lookFor_;
  }
  void Forget() { since_ = -1; }

 private:
  double min_, max_;
  double since_ = -1;
  double lookFor_ = 0;
};

}  // namespace autoplay
