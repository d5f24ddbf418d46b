#include <benchmark/benchmark.h>

#include "core/Config.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "scenes/GameScenes.h"
#include "tower/Base.h"
#include "tower/MeshClipFunctions.h"
#include "ui/Loading.h"

namespace {
// Building the tower of a level in the real game scene, from the packaged
// tables and content: layers, skinning, decoration rules, finish, column,
// pickups, and the cut of the lowest column segment that follows on the next
// frame (run here right after). Target: level 299, the largest, under 2 ms.
void BM_CreateLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  PlayerPrefs::OpenInMemory();
  Resources::SetSearchPaths({TORVEL_DATA_DIR, TORVEL_GEN_DIR});
  Config::Reset();
  Loading::stageNo = level;
  GameScenes::Register();
  Random::InitState(11);
  int layers = 0;
  for (auto _ : state) {
    // A fresh game scene each time: a tower is built once per scene load. The
    // stripped layer templates outlive the loads, so only the first build makes them.
    state.PauseTiming();
    SceneManager::LoadSceneNow("Game");
    World::FlushDestroyed();
    Base* base = Base::Instance();
    state.ResumeTiming();

    base->CreateLevel();
    Transform* column = base->mainBranch->transform();
    column->GetChild(column->childCount() - 1)->gameObject()->GetComponent<MeshClipFunctions>()->Update();
    layers = static_cast<int>(base->platforms.size()) - 2;
  }
  state.counters["layers"] = layers;
  Engine::Shutdown();
  PlayerPrefs::Close();
}
BENCHMARK(BM_CreateLevel)->Arg(0)->Arg(150)->Arg(299)->Unit(benchmark::kMillisecond)->MinTime(1.0);
}  // namespace
