#pragma once
#include <vector>

#include "tools/synth/SongStyle.h"
#include "tools/synth/Sound.h"

// Writes one instrumental song from a style: pad, bass, arpeggio, lead and
// drums over 32 bars in four sections and a closing chord; it starts and ends
// in silence, so the player can loop it without a click.
class SongComposer {
 public:
  SongComposer(const SongStyle& style, int rate);
  // The whole song, mastered to −1 dBFS: 32 bars and the closing chord's ring.
  Sound Compose();
  // The styles of the shipped songs, in song-list order. The list is fixed by position (coin prices
  // go by it) and the clip loader orders songs by file name, so the names run alphabetically: a new
  // song goes at the end with a name that sorts last.
  static std::vector<SongStyle> ShippedStyles();

  static constexpr int kBars = 32;

 private:
  struct Motif {
    int slot;    // eighth note in a two-bar phrase (0..15)
    int length;  // in eighths
    int step;    // scale steps above the phrase's anchor
  };

  double Beat() const { return 60.0 / style_.bpm; }
  double Bar() const { return 4 * Beat(); }
  // Start of eighth slot e of bar b, swung.
  double EighthAt(int bar, int eighth) const;
  // MIDI notes of the chord of bar b (root position, octave of the tonic).
  std::vector<int> Chord(int bar) const;
  // MIDI note of scale degree d over the tonic (d may be negative or past 7).
  int Degree(int d) const;
  std::vector<Motif> MakeMotif(std::uint32_t seed) const;

  void AddPad(Sound& out) const;
  void AddBass(Sound& out) const;
  void AddArp(Sound& out) const;
  void AddLead(Sound& out) const;
  void AddDrums(Sound& out, std::vector<double>& kicks) const;

  SongStyle style_;
  int rate_;
};
