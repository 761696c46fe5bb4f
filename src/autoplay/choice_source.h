#pragma once
// Where the autoplayer's decisions come from: the answers it was given, in
// order, then a generator seeded by the run's seed. It is its own generator,
// so the game's random numbers are the same as in a run played by hand.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace autoplay {

class ChoiceSource {
 public:
  ChoiceSource(std::vector<int> answers, uint64_t seed);

  // The next given answer; once they are used up, one of `offered` drawn at
  // random. `offered` must not be empty.
  int NextAnswer(const std::vector<int>& offered);
  // How many given answers were taken so far.
  size_t answersTaken() const { return next_; }

  // True with the probability p (0..1).
  bool Chance(double p);
  // A number of seconds in [min, max).
  double Seconds(double min, double max);

 private:
  uint64_t Bits();
  double Unit();  // [0, 1)
  std::vector<int> answers_;
  size_t next_ = 0;
  uint64_t state_;
};

}  // namespace autoplay
