#pragma once
#include <cmath>
#include <initializer_list>
#include <vector>

#include "tools/synth/Sound.h"

// Additive tones: a fundamental that may glide, with partials that each fade
// at their own pace, which is what makes a pluck, a bell or a brass note.
class Voice {
 public:
  // One overtone: frequency ratio to the fundamental, level, and the time
  // constant of its own decay in seconds (0: it lasts as long as the note).
  struct Partial {
    double ratio;
    double gain;
    double decay = 0;
  };

  // freq(t) in Hz and amp(t) in 0..1 over seconds; partials above 0.45 of
  // the rate are left out so nothing folds back as a whistle.
  template <class Freq, class Amp>
  static Sound Tone(int rate, double seconds, Freq freq, Amp amp, const std::vector<Partial>& partials) {
    Sound out(rate, seconds);
    std::vector<double> phase(partials.size(), 0.0);
    const double step = 2 * M_PI / rate;
    const double nyquist = 0.45 * rate;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / rate;
      const double a = amp(t);
      const double f = freq(t);
      double sum = 0;
      for (std::size_t p = 0; p < partials.size(); ++p) {
        const Partial& k = partials[p];
        const double hz = f * k.ratio;
        phase[p] += step * hz;
        if (hz >= nyquist) continue;
        double g = k.gain;
        if (k.decay > 0) g *= std::exp(-t / k.decay);
        sum += g * std::sin(phase[p]);
      }
      out[i] = static_cast<float>(a * sum);
    }
    return out;
  }

  // The first count harmonics of a sawtooth (1/n), each decaying faster by
  // decayScale / n when decayScale > 0.
  static std::vector<Partial> Saw(int count, double decayScale = 0);
  // Odd harmonics of a square wave (1/n).
  static std::vector<Partial> Square(int count, double decayScale = 0);
  // Frequency of a MIDI note number.
  static double Hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12); }
};
