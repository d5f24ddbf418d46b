#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "play/mc.h"
#include "scenes/SkinContent.h"

namespace {
// The first use of the skin models in a run: each model template built, its
// meshes shaped and its pictures painted, once per process. The skins from
// the first to the last argument (excluded), so the models of 0 … 7 and those
// of 8 … 19 can be set side by side; "skins" says how many were built.
void BM_BuildSkinModelTemplates(benchmark::State& state) {
  const int first = static_cast<int>(state.range(0)), last = static_cast<int>(state.range(1));
  PlayerPrefs::OpenInMemory();
  SkinContent::Register();
  for (auto _ : state) {
    Resources::ClearBuiltTemplates();
    for (int skin = first; skin < last; ++skin)
      benchmark::DoNotOptimize(Resources::LoadTemplate(SkinContent::ModelTemplateName(skin)));
  }
  state.counters["skins"] = last - first;
  Engine::Shutdown();
  PlayerPrefs::Close();
}
BENCHMARK(BM_BuildSkinModelTemplates)->Args({0, 8})->Args({8, 20})->Unit(benchmark::kMillisecond);

// What every load of the game scene pays for the skins: the twenty models
// with their on-ball effects copied under the ball from built templates.
void BM_SkinsListOnTheBall(benchmark::State& state) {
  PlayerPrefs::OpenInMemory();
  SkinContent::Register();
  GameObject* ball = GameObject::Create("ball");
  ball->SetTag("mc");
  ball->AddComponent<mc>();
  Destroy(SkinContent::Build(ball->transform()));
  World::FlushDestroyed();
  for (auto _ : state) {
    GameObject* list = SkinContent::Build(ball->transform());
    state.PauseTiming();
    Destroy(list);
    World::FlushDestroyed();
    state.ResumeTiming();
  }
  Engine::Shutdown();
  PlayerPrefs::Close();
}
BENCHMARK(BM_SkinsListOnTheBall)->Unit(benchmark::kMillisecond);
}  // namespace
