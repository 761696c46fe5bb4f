#pragma once
// One seedable source of randomness for the whole program. The generator and
// the range mappings are our own, so a seed gives the same numbers everywhere.
#include <cstdint>

namespace platform {

class Random {
 public:
  static void InitState(uint64_t seed);
  // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [min, max].
  static float Range(float min, float max);
  // Float in [0, 1].
  static float Value();
  static uint64_t NextBits();
};

}  // namespace platform
