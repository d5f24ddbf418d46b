#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "services/PerformanceRecoder.h"

namespace {
// One frame of the four timed steps, report included, while nobody reads the
// engine log (target: under 2 µs, so the timing table never shows up in itself).
void BM_PerformanceRecoderFrameOfFourSections(benchmark::State& state) {
  PerformanceRecoder::Clear();
  std::int64_t ms = 0;
  for (auto _ : state) {
    for (const char* section : {"UI", "Base", "mc", "MainCamera"}) {
      PerformanceRecoder::SetStart(section);
      PerformanceRecoder::SetEnd(section, ++ms & 15);
    }
  }
  PerformanceRecoder::Clear();
  Log::Clear();
}
BENCHMARK(BM_PerformanceRecoderFrameOfFourSections)->Unit(benchmark::kNanosecond);
}  // namespace
