#pragma once
#include <cmath>

// Amplitude shapes. Every onset is a raised-cosine ramp and every ending a
// raised-cosine fall, because a step in amplitude is heard as a click.
class Envelope {
 public:
  // 0 → 1 over attack seconds (sine squared), 1 after.
  static double Ramp(double t, double attack) {
    if (t <= 0) return 0;
    if (t >= attack) return 1;
    const double s = std::sin(M_PI / 2 * t / attack);
    return s * s;
  }
  // 1 until end − release, then down to 0 at end.
  static double Fall(double t, double end, double release) {
    if (t >= end) return 0;
    return Ramp(end - t, release);
  }
  // A quick ramp followed by an exponential decay with time constant tau.
  static double Strike(double t, double attack, double tau) {
    if (t <= 0) return 0;
    return Ramp(t, attack) * std::exp(-std::fmax(0.0, t - attack) / tau);
  }
  // Attack, decay to sustain, hold until length − release, release to 0.
  static double Adsr(double t, double attack, double decay, double sustain, double release, double length) {
    if (t <= 0 || t >= length) return 0;
    double level = t < attack ? Ramp(t, attack) : sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
    return level * Fall(t, length, release);
  }
};
