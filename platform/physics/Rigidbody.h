#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/CollisionDetectionMode.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "platform/physics/RigidbodyInterpolation.h"

struct PhysicsBody;

// Makes the first collider of its object a simulated body: gravity, velocity,
// drag and contacts. Frozen position axes keep their velocity at 0 (velocities
// the game sets included); a body frozen along both x and z has no friction, so
// a turning platform can never hold or drag it. A kinematic body follows its
// transform and ignores velocities set on it.
class Rigidbody final : public ComponentOf<Rigidbody> {
 public:
  // A dynamic body of mass 1 that uses gravity.
  Rigidbody() = default;
  // Copies the settings and the velocity, not the live body.
  Rigidbody(const Rigidbody& other);
  // Detaches from its collider's body if still attached.
  ~Rigidbody() override;

  // Linear velocity in units per second (0 while kinematic).
  glm::vec3 velocity() const;
  // Replaces the velocity; frozen axes stay 0; ignored while kinematic or when not finite (logged).
  void SetVelocity(const glm::vec3& v);
  // Linear damping: each fixed step v becomes v / (1 + drag * dt). A negative value acts as 0 (logged once).
  float drag() const { return drag_; }
  // Sets the drag.
  void SetDrag(float drag);
  // Mass in kilograms (default 1); a value that is not positive and finite is ignored (logged).
  float mass() const { return mass_; }
  // Sets the mass.
  void SetMass(float mass);
  // A kinematic body is moved by its transform only; switching it on stops the body.
  bool isKinematic() const { return isKinematic_; }
  // Freezes (true) or frees (false) the body; either way it starts at rest.
  void SetIsKinematic(bool kinematic);
  // Whether the scene's gravity accelerates the body.
  bool useGravity() const { return useGravity_; }
  // Switches gravity for this body.
  void SetUseGravity(bool use);
  // Frozen axes.
  RigidbodyConstraints constraints() const { return constraints_; }
  // Sets the frozen axes.
  void SetConstraints(RigidbodyConstraints constraints);
  // Interpolate: the transform shows the pose blended between the last two
  // fixed steps, so motion looks smooth when frames and steps differ in length.
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  // Sets the interpolation.
  void SetInterpolation(RigidbodyInterpolation interpolation);
  // Continuous (the default) sweeps the body along its step so it cannot tunnel through thin pieces.
  CollisionDetectionMode collisionDetectionMode() const { return detection_; }
  // Sets the collision detection mode.
  void SetCollisionDetectionMode(CollisionDetectionMode mode);
  // Simulated world position of the body's object (the transform may show an interpolated one).
  glm::vec3 position() const;
  // Effective drag: the set value, or 0 when it is negative.
  float effectiveDrag() const { return drag_ > 0 ? drag_ : 0.0f; }

  // Makes its collider a simulated body.
  void OnEnable() override;
  // Turns its collider back into a plain piece.
  void OnDisable() override;
  // Turns its collider back into a plain piece.
  void OnDestroy() override;

 private:
  friend class PhysicsScene;
  // Rebuilds the bodies of the colliders on this object after a change.
  void RefreshColliders();
  glm::vec3 Constrain(const glm::vec3& v) const;

  PhysicsBody* body_ = nullptr;  // set by PhysicsScene while a collider's body uses this Rigidbody
  bool live_ = false;            // between OnEnable and OnDisable
  glm::vec3 velocity_{0};        // kept while there is no dynamic body
  float drag_ = 0;
  float mass_ = 1;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  CollisionDetectionMode detection_ = CollisionDetectionMode::Continuous;
};
