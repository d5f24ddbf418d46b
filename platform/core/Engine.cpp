/*
 * Drives the frame: systems read input, whole fixed steps are taken out of the accumulated time,
 * then the World passes, rendering and the deferred scene work follow. The accumulator carries
 * unused time from one Tick to the next. The first AddSystem of a run also hooks scene unloading,
 * and Shutdown ends that run.
 */
#include "platform/core/Engine.h"

#include "platform/core/AssetCache.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {
double g_accumulator = 0;
bool g_unloadHooked = false;
// SceneManager::Reset drops listeners behind the engine's back, so every
// Shutdown hooks anew and listeners of earlier runs fall silent.
int g_run = 0;
}  // namespace

std::vector<std::unique_ptr<EngineSystem>>& Engine::systems() {
  static std::vector<std::unique_ptr<EngineSystem>> list;
  return list;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
  if (!g_unloadHooked) {
    g_unloadHooked = true;
    SceneManager::AddSceneUnloadingListener([run = g_run](const Scene&) {
      if (run != g_run) return;
      for (auto& s : systems()) s->OnSceneUnloading();
    });
  }
  systems().push_back(std::move(system));
}

void Engine::Tick(float frameSeconds) {
  Time::BeginFrame(frameSeconds);
  for (auto& s : systems()) s->PollInput();

  g_accumulator += Time::deltaTime();
  const double step = Time::fixedDeltaTime();
  int steps = 0;
  // A tiny tolerance keeps a 1/60 s frame from missing a 1/60 s step to rounding.
  while (g_accumulator + 1e-7 >= step && steps < kMaxFixedStepsPerFrame) {
    g_accumulator -= step;
    ++steps;
    Time::SetInFixedStep(true);
    for (auto& s : systems()) s->FixedStep(static_cast<float>(step));
    World::RunFixedUpdate();
    Time::SetInFixedStep(false);
  }
  // At the step limit a backlog of more than one step is dropped: with 0.02 s steps, a 0.2 s frame
  // runs five and discards the other 0.1 s.
  if (steps == kMaxFixedStepsPerFrame && g_accumulator > step) g_accumulator = 0;
  // The tolerance above can leave the accumulator slightly below zero, which would make alpha
  // negative.
  if (g_accumulator < 0) g_accumulator = 0;
  const float alpha = step > 0 ? static_cast<float>(g_accumulator / step) : 0.0f;
  for (auto& s : systems()) s->AfterFixedSteps(alpha);

  World::RunStarts();
  World::RunUpdate();
  World::RunRoutines();
  World::RunInvokes();
  World::RunLateUpdate();
  for (auto& s : systems()) s->Render();
  SceneManager::FlushPendingLoad();
  World::FlushDestroyed();
}

void Engine::Shutdown() {
  // Objects go before the systems, so component code run by the reset can still find them.
  World::Reset();
  AssetCache::Clear();
  systems().clear();
  g_accumulator = 0;
  g_unloadHooked = false;
  ++g_run;
  Time::Reset();
}
