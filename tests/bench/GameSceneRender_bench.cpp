#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiSystem.h"
#include "support/BotRun.h"

namespace {
// A whole frame of the real game scene drawn by the game's own renderer: the
// 720×1280 offscreen target on llvmpipe with two threads, the bot playing the
// level (the tower, its effects and pieces flying, the HUD), each frame waited
// for until the GL has finished it. Time is wall time per frame, bot left out.
// Target: ≤ 16 ms (60 fps) at level 1 and level 150.
void BM_RenderGameScene(benchmark::State& state) {
  // llvmpipe reads its thread count when the driver loads, before the context exists.
  setenv("LP_NUM_THREADS", "2", 1);
  Application::SetSystemLocale("en");
  RenderSystem* renderer = nullptr;
  double draws = 0;
  BotRun run(
      static_cast<int>(state.range(0)),
      [&renderer] {
        RenderSystem::Options o;
        o.mode = RenderSystem::Mode::Offscreen;
        renderer = RenderSystem::Install(o, false);
        UiSystem::Install();
      },
      [&renderer, &draws] {
        renderer->Finish();
        draws += renderer->lastDrawCalls();
      });
  if (renderer->mode() != RenderSystem::Mode::Offscreen) {
    state.SkipWithError("no offscreen GL");
    return;
  }
  const double drawsBefore = draws;
  const long framesBefore = run.frames;
  for (auto _ : state) {
    if (run.ended()) {
      state.PauseTiming();
      run.Restart();
      state.ResumeTiming();
    }
    const auto before = run.frameTime;
    run.Frame();
    state.SetIterationTime(std::chrono::duration<double>(run.frameTime - before).count());
  }
  state.counters["draws_per_frame"] = (draws - drawsBefore) / static_cast<double>(run.frames - framesBefore);
  Screen::Reset();
}
BENCHMARK(BM_RenderGameScene)->Arg(1)->Arg(150)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
}  // namespace
