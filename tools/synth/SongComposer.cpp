/*
 * Builds a song by rendering each part into its own buffer, levelling the parts against one
 * another and mastering their sum. The style's progression steers pad, bass, arpeggio and lead
 * through Chord and Degree, while its seed drives the lead motifs and the drums. Drums must be
 * rendered before the ducking, because the kick times they collect shape the pad and arpeggio.
 * Echo and reverb are fed from the levelled, ducked parts; the fade, the final level and the
 * lead-in silence come last.
 */
#include "tools/synth/SongComposer.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/Biquad.h"
#include "tools/synth/Drums.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/FeedbackDelay.h"
#include "tools/synth/Reverb.h"
#include "tools/synth/Rng.h"
#include "tools/synth/Voice.h"

namespace {
// Semitones above the tonic, indexed by scale degree 0 to 6.
constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[] = {0, 2, 3, 5, 7, 8, 10};
// The closing chord rings this long after the last bar, then fades out over
// kFadeOut, so the song ends (and starts again) from silence: a Vorbis stream
// that starts mid-sound decodes with a crackle at its first block.
constexpr double kTail = 3;
// Must stay shorter than kTail: with 3 and 1.2 the closing chord rings for 1.8 s before the fade
// begins.
constexpr double kFadeOut = 1.2;
// A breath of silence before the first beat, so the opening kick does not
// sit on the stream's first block either.
constexpr double kLeadIn = 0.05;

double Rms(const Sound& s) {
  double sum = 0;
  for (float x : s.samples()) sum += double(x) * x;
  return s.size() ? std::sqrt(sum / s.size()) : 0;
}

// Levels each part by loudness, not by guessed gains, so the balance holds
// whatever the notes of a style add up to.
void SetRms(Sound& s, double db) {
  // A silent part stays silent; dividing by its zero RMS would fill it with NaN. For -20 dB the
  // target RMS is 0.1.
  const double rms = Rms(s);
  if (rms > 0) s.Scale(std::pow(10.0, db / 20) / rms);
}

// The filter comes by value, so each call runs its own copy over the whole sound, in order, and
// leaves the caller's filter as it was.
void Filter(Sound& s, Biquad f) {
  for (float& x : s.samples()) x = f.Process(x);
}

// Section of a bar: 0 intro, 1 theme, 2 second theme, 3 breakdown and build.
int Section(int bar) { return bar / 8; }
}  // namespace

SongComposer::SongComposer(const SongStyle& style, int rate) : style_(style), rate_(rate) {}

std::vector<SongStyle> SongComposer::ShippedStyles() {
  using G = SongStyle::Groove;
  using A = SongStyle::Arp;
  // Progressions count scale degrees from zero: {0, 4, 5, 3} in a major key is I, V, vi, IV. Keep
  // the seeds distinct, as two styles with the same seed would get the same lead motifs.
  return {
      {"Amber Sky", 11, 118, 60, false, {0, 4, 5, 3}, 1, G::FourOnFloor, A::Up, 0.0, 1},
      {"Bubble Hop", 23, 124, 65, false, {0, 5, 3, 4}, 1, G::Backbeat, A::UpDown, 0.18, 1},
      {"Coral Drift", 37, 100, 57, true, {0, 5, 2, 6}, 2, G::HalfTime, A::Broken, 0.0, 1},
      {"Dawn Runner", 41, 128, 62, false, {3, 4, 2, 5}, 1, G::FourOnFloor, A::Broken, 0.0, 1},
      {"Ember Glow", 53, 108, 64, true, {0, 3, 6, 2}, 1, G::Backbeat, A::Up, 0.12, 1},
      {"Frost Lights", 67, 112, 55, false, {0, 2, 3, 4}, 2, G::HalfTime, A::UpDown, 0.0, 2},
      {"Garden Pulse", 71, 120, 67, false, {0, 3, 4, 3}, 1, G::FourOnFloor, A::UpDown, 0.0, 1},
      {"Glass Tide", 79, 104, 59, true, {0, 6, 5, 4}, 1, G::Backbeat, A::Up, 0.0, 1},
      {"Harvest Moon", 83, 104, 62, false, {0, 4, 1, 3}, 1, G::Backbeat, A::Broken, 0.22, 1},
      {"Indigo Rush", 89, 132, 60, true, {0, 5, 6, 4}, 1, G::FourOnFloor, A::UpDown, 0.0, 1},
      {"Jade Breeze", 97, 98, 65, false, {3, 0, 4, 5}, 2, G::HalfTime, A::UpDown, 0.1, 2},
      {"Kite Parade", 101, 126, 60, false, {0, 1, 3, 4}, 1, G::Backbeat, A::Up, 0.15, 1},
      {"Lemon Drops", 107, 116, 64, false, {0, 5, 1, 4}, 1, G::Backbeat, A::Broken, 0.25, 2},
      {"Lunar Steps", 113, 92, 56, true, {0, 3, 4, 6}, 2, G::HalfTime, A::Broken, 0.0, 1},
      {"Maple Swing", 127, 110, 63, false, {0, 3, 1, 4}, 1, G::Backbeat, A::UpDown, 0.3, 1},
      {"Neon Hills", 131, 130, 58, true, {0, 6, 3, 4}, 1, G::FourOnFloor, A::UpDown, 0.0, 2},
      {"Ocean Bounce", 137, 122, 65, false, {0, 4, 5, 4}, 1, G::FourOnFloor, A::Broken, 0.08, 1},
      {"Paper Planes", 139, 102, 61, false, {3, 4, 0, 5}, 2, G::HalfTime, A::Up, 0.12, 2},
      {"Quartz Rain", 149, 114, 54, true, {0, 2, 5, 4}, 1, G::Backbeat, A::Up, 0.0, 2},
      {"Ruby Rocket", 151, 136, 62, true, {0, 5, 3, 6}, 1, G::FourOnFloor, A::Broken, 0.0, 1},
      {"Saffron Road", 157, 106, 60, true, {0, 3, 0, 4}, 2, G::Backbeat, A::UpDown, 0.2, 1},
      {"Silver Loop", 163, 124, 67, false, {5, 3, 0, 4}, 1, G::FourOnFloor, A::Up, 0.0, 1},
      {"Sunny Spiral", 167, 118, 65, false, {0, 4, 3, 4}, 1, G::Backbeat, A::Broken, 0.16, 2},
      {"Tidal Bloom", 173, 94, 58, false, {0, 5, 3, 4}, 2, G::HalfTime, A::UpDown, 0.0, 2},
      {"Twilight Hop", 179, 126, 59, true, {0, 4, 5, 3}, 1, G::FourOnFloor, A::Up, 0.24, 1},
      {"Urban Comet", 181, 134, 61, true, {0, 6, 5, 6}, 1, G::FourOnFloor, A::UpDown, 0.0, 1},
      {"Velvet Orbit", 191, 100, 63, true, {0, 3, 6, 4}, 2, G::HalfTime, A::Broken, 0.1, 2},
      {"Willow Dance", 193, 112, 64, false, {0, 2, 4, 5}, 1, G::Backbeat, A::UpDown, 0.28, 1},
      {"Xenon Glide", 197, 128, 56, false, {0, 4, 2, 5}, 1, G::FourOnFloor, A::Broken, 0.0, 2},
      {"Yellow Kite", 199, 116, 66, false, {0, 3, 4, 0}, 1, G::Backbeat, A::Up, 0.14, 1},
      {"Zephyr Run", 211, 138, 60, false, {0, 5, 4, 5}, 1, G::FourOnFloor, A::UpDown, 0.06, 2},
  };
}

double SongComposer::EighthAt(int bar, int eighth) const {
  // Swing pushes the off-beat from the middle of the beat towards the next one: at 120 bpm and
  // swing 0.3 it falls 0.325 s after the beat instead of 0.25 s.
  const double offbeat = eighth % 2 ? Beat() * (0.5 + 0.5 * style_.swing) : 0;
  return bar * Bar() + (eighth / 2) * Beat() + offbeat;
}

int SongComposer::Degree(int d) const {
  const int* scale = style_.minor ? kMinor : kMajor;
  // Rounding down, not towards zero, keeps the scale index within 0..6 for negative degrees: d =
  // -1 gives octave -1 and index 6, so with root 60 in major the note is 60 - 12 + 11 = 59.
  const int octave = static_cast<int>(std::floor(d / 7.0));
  return style_.root + 12 * octave + scale[d - 7 * octave];
}

std::vector<int> SongComposer::Chord(int bar) const {
  // Taking every other degree stacks thirds within the scale. The progression wraps after four
  // chords, so at two bars per chord it repeats every eight bars; barsPerChord must not be 0.
  const int d = style_.progression[(bar / style_.barsPerChord) % 4];
  return {Degree(d), Degree(d + 2), Degree(d + 4)};
}

// Works in two passes: first it draws which of the 16 eighths start a note, then it walks the
// pitch from note to note. The same seed gives the same phrase, and adding or reordering draws
// changes the melodies of the shipped songs.
std::vector<SongComposer::Motif> SongComposer::MakeMotif(std::uint32_t seed) const {
  Rng rng(seed);
  std::vector<int> onsets = {0};
  for (int s = 1; s < 16; ++s) {
    // Slots 4, 8 and 12 are the likeliest onsets, then the other beats, then the off-beats. From
    // slot 13 on, an off-beat's 0.28 drops to about 0.1.
    double p = s % 4 == 0 ? 0.7 : s % 2 == 0 ? 0.45 : 0.28;
    if (s >= 13) p *= 0.35;  // breathe before the phrase repeats
    if (rng.Uniform() < p) onsets.push_back(s);
  }
  std::vector<Motif> out;
  int step = rng.Below(3);
  for (std::size_t i = 0; i < onsets.size(); ++i) {
    const int next = i + 1 < onsets.size() ? onsets[i + 1] : 16;
    // A note holds until the next onset but at most 4 eighths, the last one at most 6: onsets 0, 3
    // and 8 get lengths 3, 4 and 6.
    const int length = std::min(next - onsets[i], i + 1 < onsets.size() ? 4 : 6);
    out.push_back({onsets[i], length, step});
    // Listing -1 and 1 twice makes single steps the likeliest moves, and the clamp below stops the
    // walk from drifting out of range.
    const int moves[] = {-2, -1, -1, 1, 1, 2, 0, 3};
    step = std::clamp(step + moves[rng.Below(8)], -2, 7);
  }
  return out;
}

void SongComposer::AddPad(Sound& out) const {
  const double cents[] = {-7, 6};
  for (int bar = 0; bar < kBars; bar += style_.barsPerChord) {
    const double start = bar * Bar();
    // The extra 0.6 s runs into the next chord, so a chord change leaves no gap.
    const double length = style_.barsPerChord * Bar() + 0.6;
    for (int note : Chord(bar)) {
      for (double c : cents) {
        // Each note sounds twice, 7 cents flat and 6 cents sharp, and the slow beating between the
        // two thickens the tone.
        const double hz = Voice::Hz(note) * std::pow(2.0, c / 1200);
        Sound v = Voice::Tone(
            rate_, length, [&](double) { return hz; },
            [&](double t) { return Envelope::Adsr(t, 0.35, 0.8, 0.8, 0.6, length); }, Voice::Saw(7));
        out.Mix(v, start, 0.2);
      }
    }
  }
  // The closing chord is the tonic triad, whatever chord the progression stops on.
  const double end = kBars * Bar();
  for (int d : {0, 2, 4}) {
    const double hz = Voice::Hz(Degree(d));
    Sound v = Voice::Tone(
        rate_, kTail, [&](double) { return hz; },
        [&](double t) { return Envelope::Adsr(t, 0.02, 0.6, 0.6, 2.0, kTail); }, Voice::Saw(7));
    out.Mix(v, end, 0.35);
  }
  Filter(out, Biquad(Biquad::Kind::LowPass, rate_, 1700, 0.6));
}

void SongComposer::AddBass(Sound& out) const {
  struct Hit {
    int eighth, length, interval;
  };
  // Intervals are semitones over the chord's root, so 7 is a fifth and 12 an octave: {4, 2, 7}
  // plays the fifth on the third beat for two eighths.
  std::vector<Hit> pattern;
  switch (style_.groove) {
    case SongStyle::Groove::FourOnFloor:
      pattern = {{0, 1, 0}, {1, 1, 0}, {3, 1, 0}, {5, 1, 0}, {6, 1, 12}, {7, 1, 0}};
      break;
    case SongStyle::Groove::Backbeat:
      pattern = {{0, 2, 0}, {3, 1, 0}, {4, 2, 7}, {6, 1, 12}, {7, 1, 7}};
      break;
    case SongStyle::Groove::HalfTime:
      pattern = {{0, 3, 0}, {3, 1, 0}, {5, 1, 7}, {6, 2, 0}};
      break;
  }
  for (int bar = 0; bar < kBars; ++bar) {
    if (bar < 2) continue;  // the intro opens on the pad alone
    const int root = Chord(bar)[0] - 24;
    for (const Hit& h : pattern) {
      const double hz = Voice::Hz(root + h.interval);
      // The factor 0.92 leaves a small gap between neighbouring notes, so repeats are heard apart:
      // an eighth at 120 bpm sounds for 0.23 s of its 0.25 s.
      const double length = h.length * Beat() / 2 * 0.92;
      Sound v = Voice::Tone(
          rate_, length, [&](double) { return hz; },
          [&](double t) { return Envelope::Strike(t, 0.005, 0.4) * Envelope::Fall(t, length, 0.03); },
          {{1, 1}, {2, 0.4, 0.2}, {3, 0.15, 0.1}});
      out.Mix(v, EighthAt(bar, h.eighth), h.eighth == 0 ? 1.0 : 0.85);
    }
  }
  const double rootHz = Voice::Hz(Degree(0) - 24);
  Sound last = Voice::Tone(
      rate_, 2.0, [&](double) { return rootHz; },
      [](double t) { return Envelope::Strike(t, 0.005, 0.6) * Envelope::Fall(t, 2.0, 0.5); },
      {{1, 1}, {2, 0.4, 0.2}, {3, 0.15, 0.1}});
  out.Mix(last, kBars * Bar());
  // Saturation comes before the low-pass, which then takes the edge off the upper harmonics that
  // tanh adds.
  for (float& s : out.samples()) s = static_cast<float>(std::tanh(1.4 * s));
  Filter(out, Biquad(Biquad::Kind::LowPass, rate_, 900, 0.7));
}

void SongComposer::AddArp(Sound& out) const {
  std::vector<int> order;
  switch (style_.arp) {
    case SongStyle::Arp::Up:
      order = {0, 1, 2, 3, 4, 5};
      break;
    case SongStyle::Arp::UpDown:
      order = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1};
      break;
    case SongStyle::Arp::Broken:
      order = {0, 2, 1, 3, 2, 4, 3, 5};
      break;
  }
  const double sixteenth = Beat() / 4;
  const double length = 0.32;
  // Counts on across bars, so the pattern does not restart with each one: bar 5 begins at k = 16,
  // which is entry 6 of the ten in UpDown.
  int k = 0;
  for (int bar = 4; bar < kBars; ++bar) {
    const std::vector<int> chord = Chord(bar);
    for (int s = 0; s < 16; ++s, ++k) {
      const int i = order[k % order.size()];
      // Entries 0 to 5 spread the triad over two octaves: i = 4 takes the middle chord note, 12 *
      // (1 + 1) = 24 semitones up.
      const int note = chord[i % 3] + 12 * (1 + i / 3);
      const double hz = Voice::Hz(note);
      Sound v = Voice::Tone(
          rate_, length, [&](double) { return hz; },
          [&](double t) { return Envelope::Strike(t, 0.003, 0.09) * Envelope::Fall(t, length, 0.05); },
          {{1, 1, 0.25}, {2, 0.35, 0.1}, {3, 0.22, 0.06}, {4, 0.1, 0.04}});
      out.Mix(v, bar * Bar() + s * sixteenth, s % 4 == 0 ? 0.9 : 0.6);
    }
  }
}

void SongComposer::AddLead(Sound& out) const {
  // Multiplying by 7 keeps one style's three motif seeds apart from those of another: seed 11 uses
  // 78, 79 and 80.
  const std::vector<Motif> a = MakeMotif(style_.seed * 7 + 1);
  const std::vector<Motif> b = MakeMotif(style_.seed * 7 + 2);
  const std::vector<Motif> c = MakeMotif(style_.seed * 7 + 3);
  // Two-bar phrases: the first theme repeats so the ear can hold on to it.
  const std::vector<Motif>* phrases[16] = {nullptr, nullptr, nullptr, nullptr, &a,      &a,      &b, &a,
                                           &c,      &c,      &b,      &a,      nullptr, nullptr, &a, &b};
  for (int phrase = 0; phrase < 16; ++phrase) {
    // The null phrases leave bars 0 to 7 and 24 to 27 without a lead.
    if (!phrases[phrase]) continue;
    for (const Motif& m : *phrases[phrase]) {
      const int bar = phrase * 2 + m.slot / 8;
      const int chordDegree = style_.progression[(bar / style_.barsPerChord) % 4];
      // Chords on degrees 4 to 6 anchor an octave lower, so the melody stays near the tonic
      // instead of leaping up with the chord: degree 5 anchors at -2.
      const int anchor = chordDegree >= 4 ? chordDegree - 7 : chordDegree;
      int degree = anchor + m.step;
      if (m.slot % 4 == 0) {
        // Strong beats land on a tone of the chord under them.
        int best = degree, bestDistance = 99;
        // Three steps either way are sure to include a chord tone. On a tie the strict comparison
        // keeps the lower one: over the tonic chord, degree 3 lies one step from both 2 and 4 and
        // becomes 2.
        for (int d = degree - 3; d <= degree + 3; ++d) {
          // The second modulo keeps the result in 0..6 when d lies below the chord's root.
          const int rel = ((d - chordDegree) % 7 + 7) % 7;
          if ((rel == 0 || rel == 2 || rel == 4) && std::abs(d - degree) < bestDistance) {
            best = d;
            bestDistance = std::abs(d - degree);
          }
        }
        degree = best;
      }
      const double hz = Voice::Hz(Degree(degree) + 12 * style_.leadOctave);
      const double start = EighthAt(bar, m.slot % 8);
      const double length = m.length * Beat() / 2 * 0.95 + 0.08;
      // Vibrato of 0.4 percent at 5.5 Hz eases in from 0.18 s on, so each note starts on a steady
      // pitch.
      Sound v = Voice::Tone(
          rate_, length,
          [&](double t) { return hz * (1 + 0.004 * Envelope::Ramp(t - 0.18, 0.15) * std::sin(2 * M_PI * 5.5 * t)); },
          [&](double t) { return Envelope::Adsr(t, 0.012, 0.25, 0.7, 0.08, length); },
          {{1, 1}, {2, 0.22}, {3, 0.12}, {4, 0.05}, {5, 0.04}});
      out.Mix(v, start, m.slot % 4 == 0 ? 1.0 : 0.85);
    }
  }
}

void SongComposer::AddDrums(Sound& out, std::vector<double>& kicks) const {
  const Sound kick = Drums::Kick(rate_);
  const Sound snare = Drums::Snare(rate_, style_.seed + 100);
  // Three closed hats with seeds of their own, picked at random, keep the steady eighths from
  // sounding like one repeated sample.
  const Sound hats[] = {Drums::Hat(rate_, style_.seed + 200, false), Drums::Hat(rate_, style_.seed + 201, false),
                        Drums::Hat(rate_, style_.seed + 202, false)};
  const Sound openHat = Drums::Hat(rate_, style_.seed + 203, true);
  const Sound crash = Drums::Crash(rate_, style_.seed + 300);
  Rng rng(style_.seed + 400);

  std::vector<int> kickAt, snareAt;
  switch (style_.groove) {
    case SongStyle::Groove::FourOnFloor:
      kickAt = {0, 2, 4, 6};
      snareAt = {2, 6};
      break;
    case SongStyle::Groove::Backbeat:
      kickAt = {0, 3, 4};
      snareAt = {2, 6};
      break;
    case SongStyle::Groove::HalfTime:
      kickAt = {0, 5};
      snareAt = {4};
      break;
  }
  for (int bar = 0; bar < kBars; ++bar) {
    const int section = Section(bar);
    // Sparse bars keep only the first kick, play softer hats and drop the snare.
    const bool sparse = bar < 4 || (bar >= 24 && bar < 28);
    const bool full = !sparse;
    for (int e = 0; e < 8; ++e) {
      const double t = EighthAt(bar, e);
      const bool open = e == 7 && bar % 2 == 1 && full;
      const double hatGain = (e % 2 ? 0.8 : 0.5) * rng.Range(0.85, 1.1) * (sparse ? 0.7 : 1);
      out.Mix(open ? openHat : hats[rng.Below(3)], t, open ? 0.55 : hatGain);
    }
    for (int e : kickAt) {
      if (sparse && e != 0) continue;
      out.Mix(kick, EighthAt(bar, e), sparse ? 0.7 : 1.0);
      // These times must match the mixed kicks, as Compose ducks the pad and arpeggio by them.
      kicks.push_back(EighthAt(bar, e));
    }
    // The snare enters at bar 6: bars 0 to 3 are sparse, and 4 and 5 are held back here.
    if (full && !(section == 0 && bar < 6))
      for (int e : snareAt) out.Mix(snare, EighthAt(bar, e), 0.8);
    // Crashes mark the sections starting at bars 8 and 16, and bar 28, where the full beat
    // returns.
    if (bar == 8 || bar == 16 || bar == 28) out.Mix(crash, bar * Bar(), 0.5);
    if (bar == 23 || bar == kBars - 1) {
      // A rising snare fill over the last two beats leads into the next section.
      for (int s = 0; s < 8; ++s) out.Mix(snare, bar * Bar() + 2 * Beat() + s * Beat() / 4, 0.2 + 0.08 * s);
    }
  }
  // The closing hit.
  out.Mix(kick, kBars * Bar());
  out.Mix(crash, kBars * Bar(), 0.6);
  kicks.push_back(kBars * Bar());
}

Sound SongComposer::Compose() {
  const double length = kBars * Bar();
  Sound pad(rate_, length + kTail), bass(rate_, length + kTail), arp(rate_, length + kTail);
  Sound lead(rate_, length + kTail), drums(rate_, length + kTail);
  std::vector<double> kicks;
  AddPad(pad);
  AddBass(bass);
  AddArp(arp);
  AddLead(lead);
  AddDrums(drums, kicks);
  // Levels are set before the ducking, so the dips do not count towards a part's RMS, and before
  // the effect sends, so they also decide how strongly each part feeds echo and reverb.
  SetRms(pad, -22);
  SetRms(bass, -18);
  SetRms(arp, -26);
  SetRms(lead, -21);
  SetRms(drums, -17);

  // The pad and arpeggio dip under each kick so the beat breathes.
  std::sort(kicks.begin(), kicks.end());
  // Walks the kicks once alongside the samples, which works only because they are in time order.
  std::size_t next = 0;
  // A kick 10 s in the past has fully decayed, so a song without a kick on its first sample would
  // start unducked.
  double lastKick = -10;
  for (std::size_t i = 0; i < std::min(pad.size(), arp.size()); ++i) {
    const double t = static_cast<double>(i) / rate_;
    while (next < kicks.size() && kicks[next] <= t) lastKick = kicks[next++];
    const double since = t - lastKick;
    // The 6 ms ramp avoids a click at the kick. The gain is 1 at the hit, dips to about 0.62 after
    // 6 ms and is back at 0.85 after 140 ms.
    const double duck = 1 - 0.4 * Envelope::Ramp(since, 0.006) * std::exp(-since / 0.14);
    pad[i] *= static_cast<float>(duck);
    arp[i] *= static_cast<float>(duck);
  }

  Sound mix(rate_, length + kTail);
  mix.Mix(pad, 0);
  mix.Mix(bass, 0);
  mix.Mix(arp, 0);
  mix.Mix(lead, 0);
  mix.Mix(drums, 0);

  // Zero length is enough, since Mix grows the buffer to fit.
  Sound echoes(rate_, 0);
  echoes.Mix(lead, 0, 0.6);
  echoes.Mix(arp, 0, 0.5);
  // Three quarters of a beat, 0.375 s at 120 bpm, puts the first echo between the eighths instead
  // of on top of the next note.
  mix.Mix(FeedbackDelay::Process(echoes, 0.75 * Beat(), 0.35, 3200, 0), 0, 0.3);

  // The bass stays out of the reverb, where its long low notes would blur.
  Sound send(rate_, 0);
  send.Mix(pad, 0, 0.6);
  send.Mix(lead, 0, 0.7);
  send.Mix(arp, 0, 0.5);
  send.Mix(drums, 0, 0.2);
  Reverb room(rate_, 0.75, 0.5);
  // No extra tail is needed, because the parts already include kTail after the last bar.
  Sound wet = room.Process(send, 0);
  SetRms(wet, -24);
  mix.Mix(wet, 0);
  Filter(mix, Biquad(Biquad::Kind::HighPass, rate_, 30, 0.707));

  // Cuts off what ran past the planned end and made the buffer grow, since Fade counts back from
  // the buffer's actual end.
  mix.Resize(length + kTail);
  // The offset goes before the limiter, so tanh bends both halves of the wave alike.
  const double mean = mix.Mean();
  for (float& s : mix.samples()) s -= static_cast<float>(mean);
  // A peak of 1 fixes how hard the limiter is driven: a sample of 0.5 comes out at about 0.72,
  // while 1 stays 1.
  mix.Normalize(0);
  // A gentle limiter: the loudest drum hits are rounded instead of setting the level.
  for (float& s : mix.samples()) s = static_cast<float>(std::tanh(1.6 * s) / std::tanh(1.6));
  // Fading comes after the limiter, which lifts quiet samples and would otherwise bend the fade's
  // curve.
  mix.Fade(0.005, kFadeOut);
  // Headroom for the encoder: at the shipped bit rate its ringing lifts peaks by up to 1 dB, and a
  // decoded peak above full scale would clip.
  mix.Normalize(-1.5);
  Sound song(rate_, kLeadIn);
  song.Mix(mix, kLeadIn);
  return song;
}
