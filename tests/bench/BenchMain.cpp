#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// The benchmarks' own main: the console report as usual, and with --figures=FILE one line per figure
// that has a target, "figure NAME VALUE UNIT target TARGET ok|over", written to FILE for make bench to
// show after the figures measured outside this program.
namespace {
struct Figure {
  const char* name;
  const char* run;      // the benchmark, by the start of its name
  const char* counter;  // null: the wall time per iteration
  double perSecond;     // unit of a time: 1e3 for ms, 1e6 for µs
  const char* unit;
  double target;  // at most
};

constexpr Figure kFigures[] = {
    {"render_frame_level1", "BM_RenderGameScene/1/", nullptr, 1e3, "ms", 16},
    {"render_frame_level150", "BM_RenderGameScene/150/", nullptr, 1e3, "ms", 16},
    {"level_build_299", "BM_CreateLevel/299/", nullptr, 1e3, "ms", 2},
    {"scene_reload_0", "BM_GameSceneReload/0/", nullptr, 1e3, "ms", 8},
    {"scene_reload_299", "BM_GameSceneReload/299/", nullptr, 1e3, "ms", 8},
    {"game_frame_level1", "BM_GameFrame/1/", nullptr, 1e6, "us", 25},
    {"game_frame_level200", "BM_GameFrame/200/", nullptr, 1e6, "us", 25},
    {"game_frame_level200_vs_level1", "BM_GameFrameLevel200VsLevel1", "ratio", 0, "x", 1.2},
    // The bot is a tool: its decision is reported apart, held to the budget of the frame it plays.
    {"bot_decision_level1", "BM_GameFrame/1/", "bot_us", 0, "us", 25},
    {"bot_decision_level200", "BM_GameFrame/200/", "bot_us", 0, "us", 25},
};

class FigureReporter final : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, counters inline, as the library's own report has them.
  FigureReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      // With repetitions the median stands for the figure; without, the one run.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      const std::string name = run.benchmark_name();
      for (const Figure& f : kFigures) {
        if (name.rfind(f.run, 0) != 0) continue;
        Measured& m = measured_[f.name];
        if (m.fromMedian && !median) continue;
        m.fromMedian = median;
        if (f.counter) {
          const auto it = run.counters.find(f.counter);
          if (it == run.counters.end()) continue;
          m.value = it->second.value;
        } else {
          m.value = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * f.perSecond;
        }
        m.known = true;
      }
    }
  }
  bool Write(const char* file) const {
    std::FILE* out = std::fopen(file, "w");
    if (!out) return false;
    for (const Figure& f : kFigures) {
      const auto it = measured_.find(f.name);
      if (it == measured_.end() || !it->second.known) continue;
      std::fprintf(out, "figure %s %.3g %s target %g %s\n", f.name, it->second.value, f.unit, f.target,
                   it->second.value <= f.target ? "ok" : "over");
    }
    return std::fclose(out) == 0;
  }

 private:
  struct Measured {
    double value = 0;
    bool known = false;
    bool fromMedian = false;
  };
  std::map<std::string, Measured> measured_;
};
}  // namespace

int main(int argc, char** argv) {
  const char* figures = nullptr;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--figures=", 10) == 0)
      figures = argv[i] + 10;
    else
      args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (figures && !reporter.Write(figures)) {
    std::fprintf(stderr, "torvel_bench: cannot write the figures to %s\n", figures);
    return 1;
  }
  return 0;
}
