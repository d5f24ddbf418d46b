#pragma once
#include <filesystem>
#include <string>

#include "tools/synth/Sound.h"

// Encodes a sound as Ogg Vorbis (mono, variable bit rate): a minute of music
// in a few hundred kilobytes instead of megabytes of WAV.
class OggWriter {
 public:
  // quality −0.1 .. 1; title goes into the stream's comments. False (with a
  // message on standard error) when encoding or writing fails.
  static bool Write(const Sound& sound, const std::filesystem::path& path, float quality, const std::string& title);
};
