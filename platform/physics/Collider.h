#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/physics/PhysicMaterial.h"

class Rigidbody;
struct PhysicsBody;

// Base of the shapes that take part in physics. A collider on an object with
// a Rigidbody moves with that body; any other collider is a piece that follows
// its transform (it may move, for example under a turning parent). The
// transform's scale applies to the shape. Contacts reach every component of
// both objects through OnCollisionEnter, or OnTriggerEnter when either side is
// a trigger. Disabling the collider or hiding its object takes it out of the world
// at once, also from a contact callback: touches of the same step that were not
// delivered yet are dropped.
class Collider : public Component {
 public:
  // A solid collider with the default material.
  Collider() = default;
  // Copies the settings, not the live body.
  Collider(const Collider& other);
  // Removes the body if it is still there.
  ~Collider() override;

  // A trigger lets bodies pass through and reports OnTriggerEnter.
  bool isTrigger() const { return isTrigger_; }
  // Switches between trigger and solid (rebuilds the body).
  void SetIsTrigger(bool trigger);
  // The shared material, null for the default one (bounciness 0, friction 0.6).
  const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return material_; }
  // Sets the shared material (null: the default).
  void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);
  // The material contacts use: the shared one, or the default.
  const PhysicMaterial& effectiveMaterial() const;
  // The Rigidbody that drives this collider, null for a plain piece.
  Rigidbody* attachedRigidbody() const;
  // True while the collider has a body in the physics system.
  bool hasBody() const { return body_ != nullptr; }

  // Joins the physics world.
  void OnEnable() override;
  // Leaves the physics world.
  void OnDisable() override;
  // Leaves the physics world for good.
  void OnDestroy() override;

  // Physics: builds the Bullet shape for a world scale into body; false when there is nothing to collide with.
  virtual bool BuildShape(PhysicsBody& body, const glm::vec3& scale) const = 0;
  // Physics: bounding sphere of the shape in the object's local, unscaled space.
  virtual void LocalBounds(glm::vec3& center, float& radius) const = 0;
  // Physics: whether a Rigidbody may move the shape (a triangle mesh stays kinematic).
  virtual bool CanBeDynamic() const { return true; }

 protected:
  // Rebuilds the body after a change of shape or flags.
  void Refresh();

 private:
  friend class PhysicsScene;
  friend class ContactTracker;
  PhysicsBody* body_ = nullptr;  // owned by PhysicsScene, cleared by it
  bool live_ = false;            // between OnEnable and OnDisable
  bool isTrigger_ = false;
  std::shared_ptr<PhysicMaterial> material_;
};
