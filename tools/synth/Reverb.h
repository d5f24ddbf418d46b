#pragma once
#include <vector>

#include "tools/synth/Sound.h"

// A small room: eight damped feedback combs in parallel and four all-passes
// in series (the classic Schroeder-Moorer layout). Wet only; mix it back in.
class Reverb {
 public:
  // room 0..1 lengthens the tail, damp 0..1 darkens it.
  Reverb(int rate, double room, double damp);
  // The reverberated signal of in, lengthened by tail seconds.
  Sound Process(const Sound& in, double tail);

 private:
  struct Comb {
    std::vector<float> line;
    std::size_t pos = 0;
    float store = 0;
  };
  struct AllPass {
    std::vector<float> line;
    std::size_t pos = 0;
  };
  int rate_;
  float feedback_, damp_;
  std::vector<Comb> combs_;
  std::vector<AllPass> allPasses_;
};
