/*
 * Filters a stream one sample at a time: Set turns a kind, frequency and q into normalised
 * coefficients, and Process applies them while z1_ and z2_ carry the history between calls.
 */
#pragma once
#include <cmath>

// A second-order filter (the audio-EQ cookbook forms), transposed direct form II.
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };

  Biquad() = default;
  Biquad(Kind kind, double rate, double hz, double q) { Set(kind, rate, hz, q); }

  // Recomputes the coefficients and keeps the state, so a sweep stays smooth.
  void Set(Kind kind, double rate, double hz, double q) {
    // Keeps the frequency below half the sample rate; at 44100 Hz the cap is 19845 Hz.
    hz = std::fmin(hz, rate * 0.45);
    const double w = 2 * M_PI * hz / rate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
      case Kind::LowPass:
        b0 = b2 = (1 - c) / 2;
        b1 = 1 - c;
        break;
      case Kind::HighPass:
        b0 = b2 = (1 + c) / 2;
        b1 = -(1 + c);
        break;
      case Kind::BandPass:
        b0 = alpha;
        b2 = -alpha;
        break;
    }
    const double a0 = 1 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * c / a0;
    a2_ = (1 - alpha) / a0;
  }

  float Process(float x) {
    const double y = b0_ * x + z1_;
    // Must read z2_ before the next line replaces it.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
  }

 private:
  // These defaults pass the input through unchanged.
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};
