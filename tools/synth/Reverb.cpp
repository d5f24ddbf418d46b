/*
 * Turns a dry sound into its echoes alone: each sample feeds the combs side by side, and their sum
 * passes the all-passes in turn. The delay lines keep their contents between calls.
 */
#include "tools/synth/Reverb.h"

namespace {
// Mutually prime lengths at 44.1 kHz, so the echoes never line up into a tone.
constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPasses[] = {556, 441, 341, 225};
}  // namespace

Reverb::Reverb(int rate, double room, double damp)
    : rate_(rate), feedback_(static_cast<float>(0.7 + 0.28 * room)), damp_(static_cast<float>(0.2 + 0.6 * damp)) {
  // Scaling keeps the delays equal in seconds: at 22050 Hz, 1116 becomes 558 + 1. The extra sample
  // keeps lines from being empty, which the modulo needs.
  const double scale = rate / 44100.0;
  for (int n : kCombs) combs_.push_back({std::vector<float>(static_cast<std::size_t>(n * scale) + 1, 0.0f)});
  for (int n : kAllPasses) allPasses_.push_back({std::vector<float>(static_cast<std::size_t>(n * scale) + 1, 0.0f)});
}

Sound Reverb::Process(const Sound& in, double tail) {
  Sound out(rate_, in.seconds() + tail);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float x = (i < in.size() ? in[i] : 0.0f) * 0.05f;
    float sum = 0;
    for (Comb& c : combs_) {
      const float y = c.line[c.pos];
      // A low-pass inside the loop, so highs die faster on each pass.
      c.store = y * (1 - damp_) + c.store * damp_;
      c.line[c.pos] = x + c.store * feedback_;
      c.pos = (c.pos + 1) % c.line.size();
      sum += y;
    }
    for (AllPass& a : allPasses_) {
      const float buffered = a.line[a.pos];
      a.line[a.pos] = sum + buffered * 0.5f;
      a.pos = (a.pos + 1) % a.line.size();
      sum = buffered - sum;
    }
    out[i] = sum;
  }
  return out;
}
