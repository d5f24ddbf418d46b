#pragma once
#include <cstdint>

// A small deterministic generator (xorshift32): the same seed gives the same
// sounds on every machine, which the standard distributions do not promise.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

  std::uint32_t NextBits() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [0, 1).
  double Uniform() { return (NextBits() >> 8) * (1.0 / 16777216.0); }
  // Uniform in [lo, hi).
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  // Integer in [0, n).
  int Below(int n) { return n > 0 ? static_cast<int>(NextBits() % static_cast<std::uint32_t>(n)) : 0; }
  // White noise in [-1, 1).
  float Noise() { return static_cast<float>(Uniform() * 2 - 1); }

 private:
  std::uint32_t state_;
};
