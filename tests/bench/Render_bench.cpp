#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "scenes/RingMesh.h"

namespace {
// The offscreen 720×1280 target with state.range(0) samples (0: the game's
// setting, edges smoothed by the edge filter; 4 shows what multisampling
// costs on llvmpipe, which tests depth and writes colour per sample).
// state.range(1) 1 reads every frame back as a screenshot does, so the
// figure includes the copy. Time is wall time; CPU is the
// whole process (the llvmpipe threads included). Target: ≤ 16 ms a frame on
// 2 llvmpipe threads.
RenderSystem* Start(benchmark::State& state) {
  // llvmpipe reads its thread count when the driver loads, before the context exists.
  setenv("LP_NUM_THREADS", "2", 1);
  RenderSystem::Options o;
  o.mode = RenderSystem::Mode::Offscreen;
  o.samples = static_cast<int>(state.range(0));
  RenderSystem* rs = RenderSystem::Install(o);
  if (rs->mode() != RenderSystem::Mode::Offscreen) {
    state.SkipWithError("no offscreen GL");
    Engine::Shutdown();
    return nullptr;
  }
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  return rs;
}

void Frames(benchmark::State& state, RenderSystem* rs) {
  const bool readBack = state.range(1) != 0;
  Engine::Tick(1.0f / 60);
  rs->Finish();
  for (auto _ : state) {
    Engine::Tick(1.0f / 60);
    if (readBack) benchmark::DoNotOptimize(rs->ReadPixels());
    rs->Finish();
  }
}

// 2,000 lit ring pieces (layers of piecesPerLayer); the camera sees the whole
// tower or, like the game, its top.
void RenderTower(benchmark::State& state, int piecesPerLayer, bool wholeTower) {
  RenderSystem* rs = Start(state);
  if (!rs) return;
  const int layers = 2000 / piecesPerLayer;
  const float spacing = 0.9f;
  Transform* cam = GameObject::Find("Main Camera")->transform();
  const float towerHeight = layers * spacing;
  if (wholeTower) {
    cam->SetPosition({0, -towerHeight * 0.5f + 10, -towerHeight * 1.05f});
    cam->LookAt({0, -towerHeight * 0.5f, 0});
  } else {
    cam->SetPosition({0, 5, -10});
    cam->LookAt({0, -2, 0});
  }
  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<Light>();
  sun->transform()->SetEulerAngles({50, -30, 0});

  RingMesh::Params p;
  p.sweepDegrees = 360.0f / piecesPerLayer - 1;
  p.segments = std::max(2, 64 / piecesPerLayer);
  auto mesh = RingMesh::Sector(p);
  const std::shared_ptr<Material> mats[3] = {std::make_shared<Material>(nullptr, Color(1, 0.4f, 0.1f, 1)),
                                             std::make_shared<Material>(nullptr, Color(0.1f, 0.7f, 0.8f, 1)),
                                             std::make_shared<Material>(nullptr, Color(0.9f, 0.1f, 0.2f, 1))};
  for (int l = 0; l < layers; ++l) {
    GameObject* ring = GameObject::Create("Layer");
    ring->transform()->SetPosition({0, -l * spacing, 0});
    ring->transform()->SetEulerAngles({0, l * 7.0f, 0});
    for (int i = 0; i < piecesPerLayer; ++i) {
      GameObject* piece = GameObject::Create("Piece", ring->transform());
      piece->transform()->SetLocalEulerAngles({0, i * 360.0f / piecesPerLayer, 0});
      piece->AddComponent<MeshFilter>(mesh);
      piece->AddComponent<MeshRenderer>(mats[(l + i) % 3]);
    }
  }
  Frames(state, rs);
  state.counters["pieces"] = layers * piecesPerLayer;
  state.counters["draws"] = rs->lastDrawCalls();
  state.counters["triangles_per_piece"] = static_cast<double>(mesh->triangles().size() / 3);
  state.counters["vertices_per_piece"] = static_cast<double>(mesh->vertexCount());
  Engine::Shutdown();
}

// Nothing in view: the clear (and with a read, the resolve) alone, the floor under the figures above.
void BM_RenderEmptyFrame(benchmark::State& state) {
  if (RenderSystem* rs = Start(state)) {
    Frames(state, rs);
    Engine::Shutdown();
  }
}
void BM_Render2000PiecesWholeTowerInView(benchmark::State& state) { RenderTower(state, 20, true); }
void BM_Render2000PiecesGameView(benchmark::State& state) { RenderTower(state, 10, false); }

void Cases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"samples", "read"});
  for (int samples : {4, 0})
    for (int read : {0, 1}) b->Args({samples, read});
  b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}
}  // namespace

BENCHMARK(BM_RenderEmptyFrame)->Apply(Cases);
BENCHMARK(BM_Render2000PiecesWholeTowerInView)->Apply(Cases);
BENCHMARK(BM_Render2000PiecesGameView)->Apply(Cases);
