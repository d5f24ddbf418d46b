#pragma once
#include <array>
#include <cstdint>
#include <string>

// What makes one shipped song different from the next.
struct SongStyle {
  // How the drums lay out a bar.
  enum class Groove { FourOnFloor, Backbeat, HalfTime };
  // How the arpeggio walks the chord.
  enum class Arp { Up, UpDown, Broken };

  std::string name;    // file and display name
  std::uint32_t seed;  // melody and drum variation
  double bpm;
  int root;  // MIDI note of the key's tonic
  bool minor;
  std::array<int, 4> progression;  // scale degrees, one chord per barsPerChord
  int barsPerChord;
  Groove groove;
  Arp arp;
  double swing;       // 0 straight, up to 0.3: the late share of an off-beat eighth
  double leadOctave;  // octave of the lead over the tonic (1 or 2)
};
