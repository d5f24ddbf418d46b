#pragma once
#include <cstdint>

#include "tools/synth/Sound.h"

// Drum hits from sine sweeps and filtered noise, rendered once per song and
// mixed wherever the pattern places them.
class Drums {
 public:
  static Sound Kick(int rate);
  static Sound Snare(int rate, std::uint32_t seed);
  // A closed hat, or an open one that rings longer.
  static Sound Hat(int rate, std::uint32_t seed, bool open);
  // A crash cymbal for the top of a phrase.
  static Sound Crash(int rate, std::uint32_t seed);
};
