#pragma once
#include <cstdint>

// The shared random generator. Integer ranges exclude the upper bound, float
// ranges include it. The game never seeds it; tests and --seed may.
class Random final {
 public:
  // Integer in [minInclusive, maxExclusive); returns min when max <= min.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [min, max].
  static float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  static float value();
  // Seeds the generator (repeatable runs).
  static void InitState(std::uint32_t seed);
};
