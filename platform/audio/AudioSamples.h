#pragma once
#include <vector>

// Decoded sound: interleaved float frames in [-1, 1]. Shared read-only between
// a clip and the voices playing it, so a voice on the audio thread keeps its
// data alive even when the clip is released mid-sound.
struct AudioSamples {
  // Interleaved samples, channels per frame.
  std::vector<float> data;
  // 1 (mono) or 2 (stereo).
  int channels = 2;
  // Frames per second.
  int frequency = 44100;

  // Number of frames.
  int frames() const { return channels > 0 ? static_cast<int>(data.size()) / channels : 0; }
};
