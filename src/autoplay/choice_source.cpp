/*
 * Serves the given answers first, then draws from one seeded state that Chance and Seconds advance
 * too, so an added or reordered call changes the later draws.
 */
#include "autoplay/choice_source.h"

namespace autoplay {

ChoiceSource::ChoiceSource(std::vector<int> answers, uint64_t seed) : answers_(std::move(answers)), state_(seed) {}

int ChoiceSource::NextAnswer(const std::vector<int>& offered) {
  if (next_ < answers_.size()) return answers_[next_++];
  return offered[static_cast<size_t>(Bits() % offered.size())];
}

bool ChoiceSource::Chance(double p) { return Unit() < p; }

double ChoiceSource::Seconds(double min, double max) { return min + (max - min) * Unit(); }

// splitmix64: small, fast, and the same numbers on every platform.
uint64_t ChoiceSource::Bits() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 53 bits fill a double's precision exactly, so the largest result is 1 - 2^-53 and never
// 1.
double ChoiceSource::Unit() { return static_cast<double>(Bits() >> 11) * 0x1.0p-53; }

}  // namespace autoplay
