/*
 * Builds the echo in one forward pass, feeding earlier output back through a low-pass filter, so
 * each further repeat is filtered once more.
 */
#pragma once
#include <cmath>

#include "tools/synth/Biquad.h"
#include "tools/synth/Sound.h"

// An echo whose repeats get darker, like tape: the wet signal only.
class FeedbackDelay {
 public:
  static Sound Process(const Sound& in, double delaySeconds, double feedback, double toneHz, double tail) {
    Sound out(in.rate(), in.seconds() + tail);
    const auto delay = static_cast<std::size_t>(delaySeconds * in.rate());
    Biquad tone(Biquad::Kind::LowPass, in.rate(), toneHz, 0.707);
    const auto fb = static_cast<float>(feedback);
    // Starting at delay keeps the unsigned i - delay from wrapping round.
    for (std::size_t i = delay; i < out.size(); ++i) {
      const float source = (i - delay < in.size() ? in[i - delay] : 0.0f) + fb * out[i - delay];
      out[i] = tone.Process(source);
    }
    return out;
  }
};
