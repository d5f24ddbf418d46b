/*
 * Builds the partial lists that Voice::Tone sums: harmonic n gets level 1/n, so Square(3) gives
 * ratios 1, 3 and 5.
 */
#include "tools/synth/Voice.h"

std::vector<Voice::Partial> Voice::Saw(int count, double decayScale) {
  std::vector<Partial> out;
  for (int n = 1; n <= count; ++n) out.push_back({double(n), 1.0 / n, decayScale > 0 ? decayScale / n : 0});
  return out;
}

std::vector<Voice::Partial> Voice::Square(int count, double decayScale) {
  std::vector<Partial> out;
  for (int n = 1; n <= 2 * count - 1; n += 2) out.push_back({double(n), 1.0 / n, decayScale > 0 ? decayScale / n : 0});
  return out;
}
