/*
 * Produces all random values from one shared 256-bit state, so each call advances the sequence
 * that every later caller sees. The integer and float mappings each consume one NextBits() result.
 */
#include "platform/core/random.h"

namespace platform {
namespace {
// xoshiro256** seeded through splitmix64.
uint64_t g_state[4];
bool g_seeded = false;

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::InitState(uint64_t seed) {
  // SplitMix advances seed through its reference, so the four words differ.
  for (auto& s : g_state) s = SplitMix(seed);
  g_seeded = true;
}

uint64_t Random::NextBits() {
  // Without an explicit seed the sequence is the same in every run.
  if (!g_seeded) InitState(0x5eed);
  const uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
  const uint64_t t = g_state[1] << 17;
  g_state[2] ^= g_state[0];
  g_state[3] ^= g_state[1];
  g_state[1] ^= g_state[2];
  g_state[0] ^= g_state[3];
  g_state[2] ^= t;
  g_state[3] = Rotl(g_state[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the span of two ints can exceed an int. Range(-3, 4) has span 7 and
  // yields -3 to 3.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(NextBits() % span));
}

// The shift leaves 24 bits, so the largest value, 16777215, maps to exactly 1.
float Random::Value() { return static_cast<float>((NextBits() >> 40) * (1.0 / 16777215.0)); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace platform
