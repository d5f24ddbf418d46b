/*
 * Keeps a collider's place in physics in step with its state. Enabling, disabling, destroying or
 * switching the trigger flag stores the new value first and then calls Refresh, which passes the
 * collider to the current PhysicsWorld. With no world, Refresh returns early and warns if the
 * collider is live.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

// body_ and live_ keep their defaults, so the copy has no body and is not live until its own
// OnEnable; both share one material object.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), material_(other.material_) {}

Collider::~Collider() {
  if (body_)
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Remove(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  Refresh();
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) { material_ = std::move(material); }

const PhysicMaterial& Collider::effectiveMaterial() const {
  static const PhysicMaterial fallback;
  return material_ ? *material_ : fallback;
}

Rigidbody* Collider::attachedRigidbody() const { return body_ ? body_->rigidbody : nullptr; }

void Collider::OnEnable() {
  live_ = true;
  Refresh();
}

void Collider::OnDisable() {
  live_ = false;
  Refresh();
}

void Collider::OnDestroy() {
  live_ = false;
  Refresh();
}

void Collider::Refresh() {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) {
    if (live_)
      Log::WarningOnce("physics.noworld", "a collider was enabled with no physics world installed; it takes no part");
    return;
  }
  world->Refresh(*this);
}
