#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "scenes/ColumnSegment.h"
#include "tower/MeshClipFunctions.h"

namespace {
// Cutting the lowest column segment at the finish height: the 15-unit, 48-side
// capped segment placed at -300 and cut through its middle, where every side
// triangle is split (target: under 0.5 ms).
void BM_CutColumnSegment(benchmark::State& state) {
  GameObject* go = GameObject::Create("Segment");
  go->transform()->SetPosition({0, -300, 0});
  auto* filter = go->AddComponent<MeshFilter>();
  auto* clip = go->AddComponent<MeshClipFunctions>();
  const auto segment = ColumnSegment::Build();
  const M_Plane plane(-300, glm::quat(1, 0, 0, 0));
  for (auto _ : state) {
    // Each cut starts from the whole segment, as each level's new segment does.
    filter->SetSharedMesh(segment);
    clip->Cut(plane);
    benchmark::DoNotOptimize(filter->sharedMesh()->vertexCount());
  }
  state.counters["vertices"] = segment->vertexCount();
  state.counters["triangles"] = static_cast<double>(segment->triangles().size() / 3);
  Engine::Shutdown();
}
BENCHMARK(BM_CutColumnSegment)->Unit(benchmark::kMicrosecond);
}  // namespace
