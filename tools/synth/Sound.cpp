/*
 * Stores mono samples and reshapes them in place, rounding times in seconds to the nearest sample.
 * Length follows from the sample count, so after Mix has grown a sound, Fade works from its new
 * end.
 */
#include "tools/synth/Sound.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/Envelope.h"

Sound::Sound(int rate, double seconds) : rate_(rate) { Resize(seconds); }

void Sound::Resize(double seconds) {
  samples_.resize(static_cast<std::size_t>(std::max(0.0, seconds) * rate_ + 0.5), 0.0f);
}

void Sound::Mix(const Sound& other, double at, double gain) {
  // Negative times count as 0; 0.05 s at 44100 Hz is sample 2205.
  const auto start = static_cast<std::size_t>(std::max(0.0, at) * rate_ + 0.5);
  if (samples_.size() < start + other.size()) samples_.resize(start + other.size(), 0.0f);
  const auto g = static_cast<float>(gain);
  for (std::size_t i = 0; i < other.size(); ++i) samples_[start + i] += g * other[i];
}

void Sound::Scale(double gain) {
  const auto g = static_cast<float>(gain);
  for (float& s : samples_) s *= g;
}

float Sound::Peak() const {
  float p = 0;
  for (float s : samples_) p = std::max(p, std::fabs(s));
  return p;
}

double Sound::Mean() const {
  if (samples_.empty()) return 0;
  double sum = 0;
  for (float s : samples_) sum += s;
  return sum / samples_.size();
}

void Sound::BlockDc() {
  // Just below 1, about 0.997 at 44100 Hz, so a steady offset leaks away while higher pitches
  // pass.
  const double r = 1 - 2 * M_PI * 20 / rate_;
  double previousIn = 0, previousOut = 0;
  for (float& s : samples_) {
    const double out = s - previousIn + r * previousOut;
    previousIn = s;
    previousOut = out;
    s = static_cast<float>(out);
  }
}

void Sound::Fade(double fadeIn, double fadeOut) {
  const double length = seconds();
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    const double t = static_cast<double>(i) / rate_;
    samples_[i] *= static_cast<float>(Envelope::Ramp(t, fadeIn) * Envelope::Fall(t, length, fadeOut));
  }
}

void Sound::Normalize(double peakDb) {
  const float peak = Peak();
  // Silence is left as it is, having no peak to divide by.
  if (peak > 0) Scale(std::pow(10.0, peakDb / 20) / peak);
}
