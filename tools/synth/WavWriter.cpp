/*
 * Turns a Sound into a WAV file: a 44-byte header sized from the sample count, then the samples,
 * then the rename to the final name.
 */
#include "tools/synth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>

namespace {
// The lowest byte goes out first, as RIFF requires, whatever the byte order of the machine.
void U32(std::ofstream& f, std::uint32_t v) {
  const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
  f.write(b, 4);
}
void U16(std::ofstream& f, std::uint16_t v) {
  const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
  f.write(b, 2);
}
}  // namespace

bool WavWriter::Write(const Sound& sound, const std::filesystem::path& path) {
  // Written beside the target and renamed, so a build stopped halfway never
  // leaves a truncated file behind that looks finished.
  const std::filesystem::path temp = path.string() + ".tmp";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    const auto bytes = static_cast<std::uint32_t>(sound.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 header bytes plus the data.
    U32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    U32(f, 16);
    U16(f, 1);  // PCM
    U16(f, 1);  // mono
    U32(f, static_cast<std::uint32_t>(sound.rate()));
    U32(f, static_cast<std::uint32_t>(sound.rate() * 2));
    U16(f, 2);
    U16(f, 16);
    f.write("data", 4);
    U32(f, bytes);
    for (float s : sound.samples()) {
      // Clamped before scaling, so a peak above full scale flattens at 32767 instead of wrapping
      // to the opposite sign.
      const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
      U16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    if (!f) {
      std::cerr << "SoundForge: cannot write " << temp << "\n";
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) std::cerr << "SoundForge: cannot move " << temp << " to " << path << ": " << ec.message() << "\n";
  return !ec;
}
