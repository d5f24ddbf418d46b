#pragma once
#include <filesystem>

#include "tools/synth/Sound.h"

// Writes a sound as a 16-bit PCM mono WAV file.
class WavWriter {
 public:
  // False (with a message on standard error) when the file cannot be written.
  static bool Write(const Sound& sound, const std::filesystem::path& path);
};
