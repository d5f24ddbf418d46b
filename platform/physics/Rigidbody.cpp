/*
 * Holds the settings and velocity of a simulated body and passes changes on to Bullet. While a
 * dynamic body is attached, Bullet's velocity is the valid one and velocity_ is a fallback for the
 * time without one. Mass, gravity use, constraints, the kinematic flag and the detection mode take
 * effect through RefreshColliders, which has the world refresh the object's colliders; drag and
 * interpolation are just stored. Each setter stores its value before that call, since the refresh
 * works from the current state.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentOf<Rigidbody>(other),
      velocity_(other.velocity()),
      drag_(other.drag_),
      mass_(other.mass_),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      constraints_(other.constraints_),
      interpolation_(other.interpolation_),
      detection_(other.detection_) {}

Rigidbody::~Rigidbody() {
  // Normally OnDestroy has detached the body; never leave it pointing here.
  if (body_)
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Remove(*body_->collider);
}

// Zeroes the frozen position axes: with X and Z frozen, (3, 5, 1) becomes (0, 5, 0). Rotation
// flags have no effect here.
glm::vec3 Rigidbody::Constrain(const glm::vec3& v) const {
  return {HasConstraint(constraints_, RigidbodyConstraints::FreezePositionX) ? 0.0f : v.x,
          HasConstraint(constraints_, RigidbodyConstraints::FreezePositionY) ? 0.0f : v.y,
          HasConstraint(constraints_, RigidbodyConstraints::FreezePositionZ) ? 0.0f : v.z};
}

glm::vec3 Rigidbody::velocity() const {
  if (isKinematic_) return glm::vec3(0);
  if (body_ && body_->dynamic) return bulletmath::ToGlm(body_->body->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
  if (!Finite(v)) {
    Log::WarningOnce("Rigidbody.velocity", "a non-finite velocity was set on " + name() + "; ignored");
    return;
  }
  if (isKinematic_) return;
  velocity_ = Constrain(v);
  if (body_ && body_->dynamic) {
    body_->body->setLinearVelocity(bulletmath::ToBt(velocity_));
    // Setting a velocity does not wake a sleeping Bullet body, so without this call a resting body
    // could stay still.
    body_->body->activate(true);
  }
}

void Rigidbody::SetDrag(float drag) {
  // NaN is replaced before storing, but a negative value is kept: after -0.5, drag() returns -0.5
  // and effectiveDrag() returns 0.
  if (std::isnan(drag)) drag = 0;
  // The game passes the drag it computes; deep in a tower that goes below 0, which is no fault.
  if (drag < 0) Log::VerboseOnce("Rigidbody.drag.negative", "a negative drag was set on " + name() + "; it acts as 0");
  drag_ = drag;
}

void Rigidbody::SetMass(float mass) {
  if (!std::isfinite(mass) || mass <= 0) {
    Log::WarningOnce("Rigidbody.mass",
                     "a mass that is not positive was set on " + name() + "; keeping " + std::to_string(mass_));
    return;
  }
  mass_ = mass;
  RefreshColliders();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  velocity_ = glm::vec3(0);
  // Both the stored velocity and Bullet's are cleared before the refresh, so the old speed is in
  // neither when the body changes kind.
  if (body_ && body_->dynamic) body_->body->setLinearVelocity(btVector3(0, 0, 0));
  RefreshColliders();
}

void Rigidbody::SetUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  RefreshColliders();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  // Reads through velocity() because velocity_ may be stale while Bullet moves the body; the
  // filtered result is stored before the refresh.
  velocity_ = Constrain(velocity());
  RefreshColliders();
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation interpolation) { interpolation_ = interpolation; }

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  if (mode == detection_) return;
  detection_ = mode;
  RefreshColliders();
}

glm::vec3 Rigidbody::position() const {
  // The transform may show a blended pose, so a dynamic body answers with its simulated one.
  if (body_ && body_->dynamic) return body_->currentPosition;
  return transform() ? transform()->position() : glm::vec3(0);
}

void Rigidbody::OnEnable() {
  live_ = true;
  RefreshColliders();
}

void Rigidbody::OnDisable() {
  live_ = false;
  RefreshColliders();
}

void Rigidbody::OnDestroy() {
  live_ = false;
  RefreshColliders();
}

// The enable and disable hooks set live_ first, and both warnings depend on it, so taking a body
// down logs nothing.
void Rigidbody::RefreshColliders() {
  if (!gameObject()) return;
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) {
    if (live_)
      Log::WarningOnce("physics.noworld.rigidbody",
                       "a Rigidbody was enabled with no physics world installed; it takes no part");
    return;
  }
  const std::vector<Collider*> colliders = gameObject()->GetComponents<Collider>();
  if (live_ && colliders.empty())
    Log::WarningOnce("physics.rigidbody-alone." + name(),
                     "the Rigidbody of " + name() + " has no collider; it does not move");
  for (Collider* c : colliders) world->Refresh(*c);
}
