/*
 * Serves int and float draws from one shared Mersenne Twister, seeded from the system's random
 * device at first use.
 */
#include "platform/core/Random.h"

#include <random>

namespace {
std::mt19937& Engine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the - 1: Range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // Scale a [0,1] draw so both ends can occur, as the game's ranges expect.
  return minInclusive + (maxInclusive - minInclusive) * value();
}

float Random::value() {
  // Float holds every integer up to 2^24 exactly, so no step is rounded away.
  constexpr std::uint32_t kSteps = 1u << 24;
  return static_cast<float>(Engine()() % (kSteps + 1)) / static_cast<float>(kSteps);
}

void Random::InitState(std::uint32_t seed) { Engine().seed(seed); }
