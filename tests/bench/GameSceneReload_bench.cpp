#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "play/mc.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"
#include "ui/Loading.h"
#include "ui/UI.h"

namespace {
// The reload that follows a won level, whole: the old scene with its built
// tower torn down, the game scene built again, and its first frame, in which
// the scene start sees the won level and builds the next tower at once.
// The level stays the same so every reload builds the same size of tower.
// Target: ≤ 8 ms at level 299 (the tallest), so a level change drops no frame.
void BM_GameSceneReload(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  GameSceneHarness::Prepare(level, 7);
  PlayerPrefs::SetInt("soundsOn", 0);
  GameSceneHarness::Load();
  GameSceneHarness::Frames(3);
  UI::Instance()->GamePlay();
  GameSceneHarness::Frames(3);
  const auto reload = [level] {
    Loading::stageNo = level;
    mc::go2Next = true;
    SceneManager::LoadSceneNow("Game");
    World::FlushDestroyed();
    Engine::Tick(GameSceneHarness::kFrame);
  };
  // A game that has played a level has been through its first reloads: the memory they take the
  // first time (fresh pages for the objects' pool, the stripped templates) is not part of one.
  for (int i = 0; i < 5; ++i) reload();
  int layers = 0;
  for (auto _ : state) {
    reload();
    state.PauseTiming();
    Base* base = Base::Instance();
    layers = base ? static_cast<int>(base->platforms.size()) - 2 : 0;
    state.ResumeTiming();
  }
  state.counters["layers"] = layers;
  state.counters["objects"] = static_cast<double>(World::objects().size());
  GameSceneHarness::Reset();
}
BENCHMARK(BM_GameSceneReload)->Arg(0)->Arg(299)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace
