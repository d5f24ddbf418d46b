/*
 * Forwards the engine's step, interpolation and unload calls, and the colliders' registrations, to
 * one PhysicsScene, and keeps track of which world is current.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsScene.h"

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<PhysicsScene>()) {
  if (current_) Log::Error("a second PhysicsWorld was created; colliders now register with the new one");
  current_ = this;
  // Colliders enabled before this world existed had no world to register with, so they are taken
  // in here.
  for (const auto& object : World::objects())
    for (Collider* c : object->GetComponents<Collider>()) Refresh(*c);
}

PhysicsWorld::~PhysicsWorld() {
  scene_.reset();
  // If a newer world has taken over, current_ stays with it when this one dies.
  if (current_ == this) current_ = nullptr;
  Physics::ResetGravity();
}

PhysicsWorld* PhysicsWorld::Install() {
  if (current_) return current_;
  // The constructor sets current_, so the return below yields the new world.
  Engine::AddSystem(std::make_unique<PhysicsWorld>());
  return current_;
}

void PhysicsWorld::FixedStep(float dt) { scene_->Step(dt); }

void PhysicsWorld::AfterFixedSteps(float alpha) { scene_->Interpolate(alpha); }

void PhysicsWorld::OnSceneUnloading() {
  Physics::ResetGravity();
  scene_->ClearContacts();
}

void PhysicsWorld::Refresh(Collider& collider) { scene_->Refresh(collider); }

void PhysicsWorld::Remove(Collider& collider) { scene_->Remove(collider); }

int PhysicsWorld::bodyCount() const { return scene_->bodyCount(); }

int PhysicsWorld::liveBodyCount() const { return scene_->liveBodyCount(); }
