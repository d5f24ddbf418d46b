/*
 * Renders four drum hits as decaying sounds. The kick and the snare's body come from Voice::Tone,
 * while the hats, the crash and the snare's rattle are noise sent through two filters side by
 * side. Envelope::Strike shapes the attack and decay, and Envelope::Fall brings the kick and the
 * noise to zero at the end. Each noise sound starts its own Rng from the caller's seed.
 */
#include "tools/synth/Drums.h"

#include <cmath>

#include "tools/synth/Biquad.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/Rng.h"
#include "tools/synth/Voice.h"

Sound Drums::Kick(int rate) {
  // The sweep starts at 46 + 120 = 166 and sinks towards 46; after 0.028 s it is near 90.
  Sound body = Voice::Tone(
      rate, 0.45, [](double t) { return 46 + 120 * std::exp(-t / 0.028); },
      [](double t) { return Envelope::Strike(t, 0.002, 0.2) * Envelope::Fall(t, 0.45, 0.05); },
      {{1, 1}, {2, 0.08, 0.03}});
  // Soft saturation: dividing by tanh(1.6) keeps 1 at 1, while 0.5 rises to about 0.72.
  for (float& s : body.samples()) s = static_cast<float>(std::tanh(1.6 * s) / std::tanh(1.6));
  return body;
}

Sound Drums::Snare(int rate, std::uint32_t seed) {
  Sound out = Voice::Tone(
      rate, 0.3, [](double t) { return 185 + 40 * std::exp(-t / 0.01); },
      [](double t) { return 0.5 * Envelope::Strike(t, 0.002, 0.05); }, {{1, 1}, {1.78, 0.5}});
  Rng rng(seed);
  Biquad band(Biquad::Kind::BandPass, rate, 2200, 0.6);
  Biquad air(Biquad::Kind::HighPass, rate, 5000, 0.7);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // Drawn once per sample so that both filters work on the same noise.
    const float n = rng.Noise();
    const double env = Envelope::Strike(t, 0.002, 0.075) * Envelope::Fall(t, 0.3, 0.04);
    out[i] += static_cast<float>(env * (0.9 * band.Process(n) + 0.35 * air.Process(n)));
  }
  return out;
}

Sound Drums::Hat(int rate, std::uint32_t seed, bool open) {
  const double length = open ? 0.4 : 0.09;
  const double tau = open ? 0.13 : 0.022;
  Sound out(rate, length);
  Rng rng(seed);
  Biquad high(Biquad::Kind::HighPass, rate, 7000, 0.8);
  Biquad shimmer(Biquad::Kind::BandPass, rate, 10500, 1.5);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const float n = rng.Noise();
    const double env = Envelope::Strike(t, 0.001, tau) * Envelope::Fall(t, length, 0.02);
    out[i] = static_cast<float>(env * (high.Process(n) + 0.6 * shimmer.Process(n)));
  }
  return out;
}

Sound Drums::Crash(int rate, std::uint32_t seed) {
  const double length = 1.6;
  Sound out(rate, length);
  Rng rng(seed);
  Biquad high(Biquad::Kind::HighPass, rate, 4200, 0.6);
  Biquad body(Biquad::Kind::BandPass, rate, 6500, 0.9);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const float n = rng.Noise();
    const double env = Envelope::Strike(t, 0.002, 0.45) * Envelope::Fall(t, length, 0.3);
    out[i] = static_cast<float>(env * (0.7 * high.Process(n) + 0.5 * body.Process(n)));
  }
  return out;
}
