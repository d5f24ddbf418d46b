#pragma once
#include <cstddef>
#include <vector>

// A mono buffer of float samples at a fixed rate, with the mixing and
// mastering steps every generated sound goes through.
class Sound {
 public:
  explicit Sound(int rate, double seconds = 0);

  int rate() const { return rate_; }
  std::size_t size() const { return samples_.size(); }
  double seconds() const { return static_cast<double>(samples_.size()) / rate_; }
  std::vector<float>& samples() { return samples_; }
  const std::vector<float>& samples() const { return samples_; }
  float& operator[](std::size_t i) { return samples_[i]; }
  float operator[](std::size_t i) const { return samples_[i]; }

  // Lengthens (with silence) or cuts to seconds.
  void Resize(double seconds);
  // Adds other, scaled by gain, starting at time at; grows to fit.
  void Mix(const Sound& other, double at, double gain = 1);
  void Scale(double gain);
  float Peak() const;
  double Mean() const;
  // Removes the offset with a 20 Hz one-pole high-pass.
  void BlockDc();
  // Raised-cosine fade in over fadeIn seconds and out over the last fadeOut seconds.
  void Fade(double fadeIn, double fadeOut);
  // Scales so the loudest sample sits at peakDb dBFS.
  void Normalize(double peakDb);

 private:
  int rate_;
  std::vector<float> samples_;
};
