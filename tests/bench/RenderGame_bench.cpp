#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UiSystem.h"
#include "play/mc.h"
#include "support/GameSceneHarness.h"
#include "ui/UI.h"

// Frames of the real game scene drawn offscreen at 720×1280 by the game's own
// renderer, UI included, on 2 llvmpipe threads (LP_NUM_THREADS=2), each one
// finished (glFinish) before the clock stops: the render figure of the game.
// The screens are play (a scripted finger swiping, the attempt restarted out
// of the clock when it ends), the menu layer before Play, and the first win
// and the fail screen over the level. aa picks the edge smoothing: 2 the
// game's edge filter, 1 4× multisampling, 0 none.
//
// Time is the mean wall time of a frame; counters: median_ms and p90_ms of
// the frames, cpu_ms the whole process's CPU time a frame (both llvmpipe
// threads included), and what the last frame drew: draws (3D draw calls),
// edges (lines the edge filter smoothed), backdrops (backdrop pictures drawn
// anew), ui_draws, ui_quads and ui_cover (the UI's triangles over the
// screen's area: its overdraw, in screens).
namespace {
enum Screen_ : int { kPlay = 0, kMenu = 1, kWin = 2, kFail = 3 };
enum Smoothing : int { kNone = 0, kMsaa = 1, kFilter = 2 };
constexpr float kFrame = 1.0f / 60;
constexpr int kWidth = 720, kHeight = 1280;

double CpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The game scene at a level and screen, drawn offscreen.
class RenderedGame {
 public:
  RenderedGame(int level, int screen, int smoothing) : level_(level), screen_(screen), smoothing_(smoothing) {}
  ~RenderedGame() { End(); }

  // False when this machine has no offscreen GL.
  bool Begin() {
    // llvmpipe reads its thread count when the driver loads, before the context exists.
    setenv("LP_NUM_THREADS", "2", 1);
    Application::SetSystemLocale("en");
    GameSceneHarness::Prepare(level_ - 1, 5 + attempts_++);
    RenderSystem::Options o;
    o.mode = RenderSystem::Mode::Offscreen;
    o.width = kWidth;
    o.height = kHeight;
    o.samples = smoothing_ == kMsaa ? 4 : 0;
    o.edgeFilter = smoothing_ == kFilter;
    rs_ = RenderSystem::Install(o, false);
    if (rs_->mode() != RenderSystem::Mode::Offscreen) return false;
    UiSystem::Install();
    PlayerPrefs::SetInt("soundsOn", 0);
    GameSceneHarness::Load();
    GameSceneHarness::Frames(3);
    if (screen_ != kMenu) {
      UI::Instance()->GamePlay();
      GameSceneHarness::Frames(30);
      if (screen_ == kWin) mc::Instance()->Win();
      if (screen_ == kFail) mc::Instance()->Fail();
      GameSceneHarness::Frames(3);
    }
    return true;
  }

  // Play stays play: an ended attempt starts again, which the caller leaves out of the clock.
  bool NeedsRestart() const { return screen_ == kPlay && mc::stat != mc::PLAYING; }
  void Restart() {
    End();
    Begin();
  }

  // One frame, finished.
  void Frame() {
    if (screen_ == kPlay && ScriptedInput::idle()) {
      ++swipe_;
      ScriptedInput::Drag(200, 640, 200 + static_cast<float>(40 + swipe_ * 37 % 160), 640, 10 + swipe_ * 7 % 25);
    }
    Engine::Tick(kFrame);
    rs_->Finish();
  }
  RenderSystem* renderer() const { return rs_; }

 private:
  void End() {
    ScriptedInput::Clear();
    GameSceneHarness::Reset();
    Screen::Reset();
  }

  int level_, screen_, smoothing_;
  RenderSystem* rs_ = nullptr;
  int swipe_ = 0;
  std::uint32_t attempts_ = 0;
};

// The UI's triangles over the screen's area.
double UiCover(const UiDrawList& list) {
  double area = 0;
  const auto& v = list.vertices();
  const auto& idx = list.indices();
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    const glm::vec2 a = v[idx[i]].pos, b = v[idx[i + 1]].pos, c = v[idx[i + 2]].pos;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area / (double(kWidth) * kHeight);
}

void BM_RenderGame(benchmark::State& state) {
  RenderedGame game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                    static_cast<int>(state.range(2)));
  if (!game.Begin()) {
    state.SkipWithError("no offscreen GL");
    return;
  }
  for (int i = 0; i < 5; ++i) game.Frame();
  std::vector<double> frames;
  double cpu = 0;
  for (auto _ : state) {
    if (game.NeedsRestart()) {
      state.PauseTiming();
      game.Restart();
      for (int i = 0; i < 5; ++i) game.Frame();
      state.ResumeTiming();
    }
    const double cpu0 = CpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    game.Frame();
    frames.push_back(Ms(std::chrono::steady_clock::now() - t0));
    cpu += CpuMs() - cpu0;
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["p90_ms"] = frames[frames.size() * 9 / 10];
  state.counters["cpu_ms"] = cpu / static_cast<double>(frames.size());
  state.counters["draws"] = game.renderer()->lastDrawCalls();
  state.counters["edges"] = game.renderer()->lastEdges();
  state.counters["backdrops"] = game.renderer()->lastBackdropsDrawn();
  if (auto* ui = Engine::GetSystem<UiSystem>()) {
    state.counters["ui_draws"] = ui->lastDrawCalls();
    state.counters["ui_quads"] = static_cast<double>(ui->drawList().quadCount());
    state.counters["ui_cover"] = UiCover(ui->drawList());
  }
}

void Cases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"level", "screen", "aa"});
  for (int aa : {kFilter, kMsaa, kNone}) {
    for (int level : {1, 150}) b->Args({level, kPlay, aa});
    for (int screen : {kMenu, kWin, kFail}) b->Args({1, screen, aa});
  }
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(180);
}
}  // namespace

BENCHMARK(BM_RenderGame)->Apply(Cases);
