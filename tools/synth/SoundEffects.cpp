/*
 * Synthesizes ten short named sounds from tones, filtered noise and drum hits. Each recipe layers
 * its parts into one buffer with Mix, may colour the result with delay, filter, saturation or
 * reverb, and ends in Master, so offset, edges and peak are treated alike. The noise generators
 * start from constant seeds, so a recipe draws the same numbers on each run. Adding or moving a
 * draw therefore changes whatever is drawn after it.
 */
#include "tools/synth/SoundEffects.h"

#include <cmath>

#include "tools/synth/Biquad.h"
#include "tools/synth/Drums.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/FeedbackDelay.h"
#include "tools/synth/Reverb.h"
#include "tools/synth/Rng.h"
#include "tools/synth/Voice.h"

namespace {
// A peak of about 0.89 of full scale.
constexpr double kPeakDb = -1;
// Long enough that the first 2 ms stay quiet, short enough to feel instant.
constexpr double kFadeIn = 0.008;
// Long enough to round off a reverb tail.
constexpr double kFadeOut = 0.05;

// Filtered noise shaped by env(t), added into out from time at.
template <class Env>
void AddNoise(Sound& out, Rng& rng, Biquad filter, double at, double length, double gain, Env env) {
  // The burst gets a buffer of its own, so env sees time from the start of the burst, not from at.
  // The filter is a copy, but rng is shared and moves on by one draw per sample.
  Sound n(out.rate(), length);
  for (std::size_t i = 0; i < n.size(); ++i) {
    const double t = static_cast<double>(i) / out.rate();
    n[i] = static_cast<float>(gain * env(t) * filter.Process(rng.Noise()));
  }
  out.Mix(n, at);
}

// Mixes in a room and lets the sound ring on for tail seconds.
void AddReverb(Sound& sound, double wet, double room, double damp, double tail) {
  // The reverb returns echoes alone, so they are added over the untouched dry sound, which grows
  // by tail seconds.
  Reverb reverb(sound.rate(), room, damp);
  const Sound echo = reverb.Process(sound, tail);
  sound.Mix(echo, 0, wet);
}

// A short grain of band-passed noise under a Hann window: one bit of debris.
Sound Grain(int rate, Rng& rng, double hz, double q, double length) {
  Sound g(rate, length);
  Biquad band(Biquad::Kind::BandPass, rate, hz, q);
  for (std::size_t i = 0; i < g.size(); ++i) {
    // The squared sine rises from 0 to 1 in the middle and falls back, so a grain can be dropped
    // anywhere without a click.
    const double w = std::sin(M_PI * i / g.size());
    g[i] = static_cast<float>(w * w * band.Process(rng.Noise()));
  }
  return g;
}
}  // namespace

// The offset goes before the fades, which would otherwise shape it into a thump, and the peak is
// set last because both earlier steps change it.
Sound SoundEffects::Master(Sound sound) {
  sound.BlockDc();
  sound.Fade(kFadeIn, kFadeOut);
  sound.Normalize(kPeakDb);
  return sound;
}

std::vector<std::pair<std::string, Sound>> SoundEffects::All(int rate) {
  std::vector<std::pair<std::string, Sound>> out;
  out.emplace_back("pass", Pass(rate));
  out.emplace_back("splash", Splash(rate));
  out.emplace_back("death", Death(rate));
  out.emplace_back("coin", Coin(rate));
  out.emplace_back("diamond", Diamond(rate));
  out.emplace_back("crown", Crown(rate));
  out.emplace_back("win", Win(rate));
  out.emplace_back("break1", Break(rate, 1));
  out.emplace_back("break2", Break(rate, 2));
  out.emplace_back("click", Click(rate));
  return out;
}

Sound SoundEffects::Pass(int rate) {
  const double length = 0.34;
  // The pitch springs up from 524 Hz and has reached about 771 Hz after 66 ms, on its way to 784.
  Sound out = Voice::Tone(
      rate, length, [](double t) { return 784 - 260 * std::exp(-t / 0.022); },
      [&](double t) { return Envelope::Strike(t, 0.006, 0.11) * Envelope::Fall(t, length, 0.06); },
      {{1, 1, 0.2}, {2, 0.45, 0.08}, {3, 0.25, 0.05}, {4, 0.14, 0.035}, {5, 0.07, 0.025}});
  // The octave above enters 15 ms late, so it is heard as a glint on the main tone.
  Sound sparkle = Voice::Tone(
      rate, length, [](double) { return 784 * 2.0; },
      [&](double t) { return 0.18 * Envelope::Strike(t - 0.015, 0.006, 0.06); }, {{1, 1}});
  out.Mix(sparkle, 0);
  Rng rng(101);
  AddNoise(out, rng, Biquad(Biquad::Kind::HighPass, rate, 3500, 0.7), 0, 0.06, 0.12,
           [](double t) { return Envelope::Strike(t, 0.004, 0.012); });
  out.Mix(FeedbackDelay::Process(out, 0.075, 0.2, 3000, 0), 0, 0.22);
  return Master(out);
}

Sound SoundEffects::Splash(int rate) {
  const double length = 0.46;
  // The impact itself: a thud that drops from 147 Hz towards 52 Hz.
  Sound out = Voice::Tone(
      rate, length, [](double t) { return 52 + 95 * std::exp(-t / 0.035); },
      [&](double t) { return Envelope::Strike(t, 0.005, 0.085) * Envelope::Fall(t, length, 0.08); },
      {{1, 1}, {2, 0.2, 0.04}});
  Rng rng(202);
  // The wet part: noise through a band that sinks as the splash settles.
  Sound wet(rate, 0.3);
  Biquad band(Biquad::Kind::BandPass, rate, 900, 1.3);
  for (std::size_t i = 0; i < wet.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // Retuning every 32 samples is smooth enough and spares work on the others. The centre sinks
    // from 940 Hz towards 240 Hz; the first pass retunes before any noise is filtered.
    if (i % 32 == 0) band.Set(Biquad::Kind::BandPass, rate, 240 + 700 * std::exp(-t / 0.05), 1.3);
    wet[i] = static_cast<float>(0.7 * Envelope::Strike(t, 0.006, 0.06) * Envelope::Fall(t, 0.3, 0.05) *
                                band.Process(rng.Noise()));
  }
  out.Mix(wet, 0);
  for (int b = 0; b < 5; ++b) {
    // Starts lie 35 ms apart with up to 20 ms of jitter, so the bubbles sound irregular yet keep
    // their order. Each is quieter than the one before: the fifth gets 0.22 / 2.6, about 0.085.
    const double at = 0.025 + 0.035 * b + rng.Range(0, 0.02);
    const double base = rng.Range(320, 620);
    // The pitch climbs by 60 percent over the 50 ms, as a bubble's does on its way up.
    Sound bubble = Voice::Tone(
        rate, 0.05, [&](double t) { return base * (1 + 12 * t); },
        [](double t) { return Envelope::Strike(t, 0.003, 0.012) * Envelope::Fall(t, 0.05, 0.01); }, {{1, 1}});
    out.Mix(bubble, at, 0.22 / (1 + 0.4 * b));
  }
  Biquad soften(Biquad::Kind::LowPass, rate, 2400, 0.707);
  for (float& s : out.samples()) s = soften.Process(s);
  return Master(out);
}

Sound SoundEffects::Death(int rate) {
  const double length = 1.15;
  // The glide covers equal intervals in equal times: 440 Hz at the start, about 199 Hz at 0.5 s
  // and 90 Hz at 1 s.
  Sound tone = Voice::Tone(
      rate, length, [](double t) { return 440 * std::pow(90.0 / 440, t / 1.0); },
      [&](double t) {
        // The 13 Hz tremolo swings the level between 0.56 and 1.
        return Envelope::Adsr(t, 0.008, 0.35, 0.6, 0.35, length) * (0.78 + 0.22 * std::sin(2 * M_PI * 13 * t));
      },
      Voice::Saw(14));
  // Crunch: saturate, then hold samples for longer and longer as the pitch falls.
  Sound out(rate, length);
  float held = 0;
  for (std::size_t i = 0; i < tone.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // At least 1, so the modulo below is defined. It reaches 2 at 0.2 s and 6 at 1 s, where each
    // value is repeated six times.
    const auto hold = static_cast<std::size_t>(1 + 5 * t);
    if (i % hold == 0) held = static_cast<float>(std::tanh(2.5 * tone[i]));
    out[i] = held;
  }
  // Smooths the steps left by the held samples, before the noise goes in, so the noise keeps its
  // own brightness.
  Biquad smooth(Biquad::Kind::LowPass, rate, 3800, 0.707);
  for (float& s : out.samples()) s = smooth.Process(s);
  Rng rng(303);
  AddNoise(out, rng, Biquad(Biquad::Kind::BandPass, rate, 1500, 0.8), 0, 0.25, 0.9,
           [](double t) { return Envelope::Strike(t, 0.003, 0.07); });
  AddNoise(out, rng, Biquad(Biquad::Kind::LowPass, rate, 300, 0.707), 0, 0.4, 1.2,
           [](double t) { return Envelope::Strike(t, 0.004, 0.12); });
  AddReverb(out, 0.25, 0.5, 0.6, 0.3);
  return Master(out);
}

Sound SoundEffects::Coin(int rate) {
  const double length = 0.7;
  const std::vector<Voice::Partial> timbre = {{1, 1, 0.3}, {2, 0.12, 0.1}, {3, 0.3, 0.08}, {5, 0.14, 0.05}};
  // The first note fades out from 80 to 90 ms, just as the second enters at 80 ms, so there is no
  // gap between them.
  Sound out = Voice::Tone(
      rate, 0.1, [](double) { return 987.77; }, [](double t) { return Envelope::Fall(t, 0.09, 0.01); }, timbre);
  Sound second = Voice::Tone(
      rate, length - 0.08, [](double) { return 1318.51; },
      [&](double t) { return Envelope::Strike(t, 0.003, 0.2) * Envelope::Fall(t, length - 0.08, 0.1); }, timbre);
  // Until here out is only 0.1 s long; Mix grows it to the full 0.7 s.
  out.Mix(second, 0.08);
  out.Mix(FeedbackDelay::Process(out, 0.09, 0.25, 6000, 0), 0, 0.25);
  AddReverb(out, 0.12, 0.4, 0.3, 0.25);
  return Master(out);
}

Sound SoundEffects::Diamond(int rate) {
  const double length = 1.4;
  Sound out(rate, length);
  const double notes[] = {88, 95, 100, 104};  // E6 B6 E7 G#7
  for (int k = 0; k < 4; ++k) {
    const double hz = Voice::Hz(notes[k]);
    const double at = 0.05 * k;
    // Shortening each bell by its delay makes them all end together: the fourth starts at 0.15 s
    // and lasts 1.25 s.
    const double span = length - at;
    // Partials at 2.756 and 5.404 times the pitch lie off the harmonic series, which gives the
    // ring of struck metal.
    Sound bell = Voice::Tone(
        rate, span, [&](double t) { return hz * (1 + 0.002 * std::sin(2 * M_PI * 6 * t)); },
        [&](double t) { return Envelope::Strike(t, 0.004, 0.45) * Envelope::Fall(t, span, 0.2); },
        {{1, 1, 0.6}, {2.756, 0.3, 0.22}, {5.404, 0.12, 0.1}});
    out.Mix(bell, at, 0.55);
  }
  Rng rng(404);
  AddNoise(out, rng, Biquad(Biquad::Kind::HighPass, rate, 7500, 0.7), 0.05, 0.8, 0.25, [&](double t) {
    // Sparkles: the noise comes in short, random glints.
    const double glint = std::pow(std::fabs(std::sin(2 * M_PI * 23 * t + 3 * std::sin(2 * M_PI * 7 * t))), 6);
    // The sixth power leaves only narrow peaks: half height shrinks to 1/64.
    return Envelope::Strike(t, 0.01, 0.25) * glint;
  });
  AddReverb(out, 0.35, 0.8, 0.3, 0.4);
  return Master(out);
}

Sound SoundEffects::Brass(int rate, double midi, double length, double detuneCents) {
  const double hz = Voice::Hz(midi) * std::pow(2.0, detuneCents / 1200);
  // Brightness opens with the attack, as a brass player's lip does.
  Sound out(rate, length);
  // Each partial keeps a running phase, so the vibrato can bend the pitch without jumps in the
  // wave.
  std::vector<double> phase(12, 0.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double vib = 1 + 0.003 * Envelope::Ramp(t - 0.25, 0.2) * std::sin(2 * M_PI * 5.2 * t);
    // Rises from 0.35 to 0.85 in 80 ms and settles at 0.7 by 0.5 s. Each higher partial is
    // multiplied by it once more: at 0.7 the third weighs 0.49 / 3, about 0.16.
    const double bright = 0.35 + 0.5 * Envelope::Ramp(t, 0.08) - 0.15 * Envelope::Ramp(t - 0.1, 0.4);
    // Capping the release at half the length suits short notes: one of 0.13 s releases over 0.065
    // s.
    const double amp = Envelope::Adsr(t, 0.03, 0.2, 0.75, std::min(0.4, length / 2), length);
    double sum = 0;
    double g = 1;
    for (int n = 1; n <= 12; ++n) {
      phase[n - 1] += 2 * M_PI * hz * n * vib / rate;
      // Partials close to or above half the sample rate are left out, as they would fold back as
      // false tones.
      if (hz * n < 0.45 * rate) sum += g / n * std::sin(phase[n - 1]);
      g *= bright;
    }
    out[i] = static_cast<float>(amp * sum);
  }
  return out;
}

Sound SoundEffects::Crown(int rate) {
  const double length = 1.8;
  Sound out(rate, length);
  const double chord[] = {48, 60, 64, 67, 72};  // C3 C4 E4 G4 C5
  const double detune[] = {0, -3, 4, -2, 3};
  // Starting 10 ms apart and a few cents out of tune, the notes sound like five players and not
  // one organ chord.
  for (int k = 0; k < 5; ++k) out.Mix(Brass(rate, chord[k], 1.3, detune[k]), 0.01 * k, k == 0 ? 0.35 : 0.3);
  Sound timpani = Voice::Tone(
      rate, 0.9, [](double t) { return 65.4 * (1 + 0.05 * std::exp(-t / 0.03)); },
      [](double t) { return Envelope::Strike(t, 0.004, 0.35) * Envelope::Fall(t, 0.9, 0.2); },
      {{1, 1}, {1.5, 0.35, 0.15}, {2, 0.2, 0.1}});
  out.Mix(timpani, 0, 0.6);
  AddReverb(out, 0.3, 0.75, 0.45, 0.5);
  return Master(out);
}

Sound SoundEffects::Win(int rate) {
  const double length = 2.6;
  Sound out(rate, length);
  struct Note {
    double at, midi, length;
  };
  // Each note lasts slightly longer than the step to the next, 0.13 s against 0.12 s for the
  // first, so the run has no holes.
  const Note run[] = {{0, 67, 0.13}, {0.12, 72, 0.13}, {0.24, 76, 0.13}, {0.36, 79, 0.26}, {0.6, 76, 0.13}};
  for (const Note& n : run) out.Mix(Brass(rate, n.midi, n.length, 0), n.at, 0.5);
  const double chord[] = {60, 72, 76, 79, 84};
  const double detune[] = {0, -3, 3, -2, 2};
  for (int k = 0; k < 5; ++k) out.Mix(Brass(rate, chord[k], 1.4, detune[k]), 0.72, 0.3);
  Rng rng(505);
  // A snare roll into the final chord, then a crash and a low hit on it.
  Sound snare = Drums::Snare(rate, 506);
  // The roll swells from 0.06 to 0.285, and its last hit at 0.684 s comes just before the chord at
  // 0.72 s.
  for (int k = 0; k < 10; ++k) out.Mix(snare, 0.36 + 0.036 * k, 0.06 + 0.025 * k);
  out.Mix(Drums::Crash(rate, 507), 0.72, 0.3);
  out.Mix(Drums::Kick(rate), 0.72, 0.55);
  AddReverb(out, 0.3, 0.75, 0.45, 0.5);
  return Master(out);
}

Sound SoundEffects::Break(int rate, int variant) {
  // Any variant other than 2 gives the first sound.
  const bool second = variant == 2;
  const double length = second ? 0.55 : 0.6;
  const double low = second ? 58 : 42;
  Sound out = Voice::Tone(
      rate, length, [&](double t) { return low + (second ? 70 : 55) * std::exp(-t / 0.045); },
      [&](double t) { return Envelope::Strike(t, 0.003, 0.11) * Envelope::Fall(t, length, 0.05); },
      {{1, 1}, {2.1, 0.15, 0.04}});
  out.Scale(0.9);
  Rng rng(second ? 0xB2EA2u : 0xB2EA1u);
  AddNoise(out, rng, Biquad(Biquad::Kind::LowPass, rate, second ? 1400 : 900, 0.9), 0, 0.3, 0.9,
           [](double t) { return Envelope::Strike(t, 0.004, 0.08); });
  // Debris: many grains, thick at the impact and thinning out.
  const int grains = second ? 34 : 44;
  for (int k = 0; k < grains; ++k) {
    const double u = rng.Uniform();
    // Squaring crowds the grains near the impact: on average half of them start within the first
    // 0.1 s of 0.4 s.
    const double at = 0.4 * u * u;
    // The second break is woodier: mostly ringing knocks, some bright crackle.
    const bool knock = second && k % 3 != 0;
    const double hz = knock ? rng.Range(700, 1900) : rng.Range(1200, 5200);
    const double q = knock ? rng.Range(6, 10) : rng.Range(1.5, 4);
    const Sound g = Grain(rate, rng, hz, q, rng.Range(0.006, second ? 0.03 : 0.022));
    // The factor falls from 1 to about 0.11 at 0.4 s and stays positive, because at is always
    // below 0.45.
    out.Mix(g, at, (second ? 1.6 : 0.9) * (1 - at / 0.45) * rng.Range(0.5, 1));
  }
  // Saturation tames piled-up grains and comes before the reverb, so the tail itself is not
  // distorted.
  for (float& s : out.samples()) s = static_cast<float>(std::tanh(1.5 * s));
  AddReverb(out, 0.12, 0.3, 0.5, 0.15);
  return Master(out);
}

Sound SoundEffects::Click(int rate) {
  const double length = 0.07;
  // The second partial lies below the pitch, at 1092 Hz, and gives the click some body.
  Sound out = Voice::Tone(
      rate, length, [](double) { return 2100.0; },
      [&](double t) { return Envelope::Strike(t, 0.004, 0.012) * Envelope::Fall(t, length, 0.02); },
      {{1, 1}, {0.52, 0.6, 0.015}});
  Rng rng(909);
  AddNoise(out, rng, Biquad(Biquad::Kind::BandPass, rate, 4000, 1), 0, 0.02, 0.4,
           [](double t) { return Envelope::Strike(t - 0.002, 0.002, 0.003); });
  // Fades of 8 and 50 ms leave 12 of the 70 ms at full level; under 58 ms the two would overlap.
  return Master(out);
}
