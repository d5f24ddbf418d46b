#pragma once
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"

// The main loop: one Tick is one frame in the order input → fixed steps
// (physics, contacts, FixedUpdate) → Start → Update → routines and due
// delayed calls → LateUpdate → render → scene loads and destruction.
class Engine final {
 public:
  // Adds a system; systems run in the order added.
  static void AddSystem(std::unique_ptr<EngineSystem> system);
  // First added system of type T, or null.
  template <class T>
  static T* GetSystem() {
    for (auto& s : systems())
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  // Runs one frame that lasted frameSeconds of real time.
  static void Tick(float frameSeconds);
  // Most fixed steps in one frame; a slower frame drops the rest of its time.
  static constexpr int kMaxFixedStepsPerFrame = 5;
  // Removes every system and resets time and objects (tests, shutdown).
  static void Shutdown();

 private:
  static std::vector<std::unique_ptr<EngineSystem>>& systems();
};
