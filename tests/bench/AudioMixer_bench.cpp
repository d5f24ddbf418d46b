#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"

namespace {
// One device buffer (1024 frames, 23 ms of sound) with 32 pitched voices, the
// worst a busy moment of play reaches. It runs on the audio thread, so it must
// stay far below the buffer's own duration (target: under 1 ms, a 23x margin).
void BM_Mix32PitchedVoices(benchmark::State& state) {
  auto samples = std::make_shared<AudioSamples>();
  samples->channels = 1;
  samples->data.resize(44100 * 2);
  for (std::size_t i = 0; i < samples->data.size(); ++i) samples->data[i] = 0.3f * std::sin(0.05f * i);
  AudioMixer mixer(44100);
  for (int v = 0; v < 32; ++v) {
    AudioMixer::GroupSettings s;
    s.pitch = 0.8f + 0.05f * v;
    mixer.Start(samples, v, s, 1, true);
  }
  std::vector<float> out(2 * 1024);
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0.0f);
    mixer.Mix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["buffer_ms"] = 1024 * 1000.0 / 44100;
}
BENCHMARK(BM_Mix32PitchedVoices)->Unit(benchmark::kMicrosecond);
}  // namespace
