#pragma once
#include <memory>

#include "platform/core/EngineSystem.h"

class Collider;
class PhysicsScene;

// The physics system: each fixed step runs exactly one Bullet sub-step, then
// delivers the contacts that began in it (OnCollisionEnter, OnTriggerEnter)
// before FixedUpdate. After the steps of a frame it places interpolated bodies.
// Colliders register themselves with the current world; with no world they
// take no part (logged once).
class PhysicsWorld final : public EngineSystem {
 public:
  // Creates the world and takes in the colliders already enabled.
  PhysicsWorld();
  // Removes every body and resets the gravity.
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world colliders register with, null when none is installed.
  static PhysicsWorld* Current() { return current_; }
  // Adds a world to the Engine unless one exists; returns the current world.
  static PhysicsWorld* Install();

  // One fixed step of dt scaled seconds.
  void FixedStep(float dt) override;
  // Shows interpolated bodies at alpha between their last two steps.
  void AfterFixedSteps(float alpha) override;
  // Resets the gravity to the default and forgets touching pairs.
  void OnSceneUnloading() override;

  // Engine: creates, rebuilds or removes a collider's body after any change of it,
  // its Rigidbody or its object.
  void Refresh(Collider& collider);
  // Engine: removes a collider's body.
  void Remove(Collider& collider);

  // Bodies of enabled colliders.
  int bodyCount() const;
  // Bodies inside Bullet after the last step (moving bodies and the pieces near them).
  int liveBodyCount() const;

 private:
  static inline PhysicsWorld* current_ = nullptr;
  std::unique_ptr<PhysicsScene> scene_;
};
