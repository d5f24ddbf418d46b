#pragma once
#include <memory>

#include "core/SyncHandlerManager.h"
#include "platform/core/Component.h"

// A component that owns a main-thread call queue and pumps it once per frame.
// Derived classes that override Start or Update must call these versions.
class BehaviourSync : public ComponentOf<BehaviourSync> {
 public:
  BehaviourSync() : _syncHandlerManager(std::make_unique<SyncHandlerManager>()) {}
  // A copy gets its own empty queue: queued calls belong to the original.
  BehaviourSync(const BehaviourSync& other)
      : ComponentOf<BehaviourSync>(other), _syncHandlerManager(std::make_unique<SyncHandlerManager>()) {}

  // Start runs on the main thread whoever built the component: record it there.
  void Start() override { _syncHandlerManager->onStart(); }
  void Update() override { _syncHandlerManager->CallHandlerList(); }

  SyncHandlerManager& syncHandlerManager() const { return *_syncHandlerManager; }

 private:
  std::unique_ptr<SyncHandlerManager> _syncHandlerManager;
};
