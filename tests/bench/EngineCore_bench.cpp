#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {
// A component with the per-frame hooks a typical game component has.
class Ticker : public ComponentOf<Ticker> {
 public:
  void Update() override { ++ticks; }
  void LateUpdate() override { ++ticks; }
  int ticks = 0;
};

// One frame of the main loop with 1,000 live components on 250 objects in a
// shallow hierarchy (target: under 50 µs on one core).
void BM_EmptyFrame1000Components(benchmark::State& state) {
  Time::SetFixedDeltaTime(1.0f / 60);
  GameObject* root = GameObject::Create("root");
  for (int i = 0; i < 250; ++i) {
    GameObject* go = GameObject::Create("o", root->transform());
    for (int c = 0; c < 3; ++c) go->AddComponent<Ticker>();
  }
  Engine::Tick(1.0f / 60);  // runs Start once
  for (auto _ : state) Engine::Tick(1.0f / 60);
  state.counters["components"] = 1000;
  Engine::Shutdown();
}
BENCHMARK(BM_EmptyFrame1000Components)->Unit(benchmark::kMicrosecond);
}  // namespace
