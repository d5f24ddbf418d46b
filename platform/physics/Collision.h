#pragma once
#include <glm/glm.hpp>
#include <string>

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What OnCollisionEnter tells a component about a new touch, seen from its own
// object. The pointers are valid during the call only: hold a Ref to keep one.
struct Collision {
  // The other collider.
  Collider* collider = nullptr;
  // The Rigidbody driving the other collider, null for a plain piece.
  Rigidbody* rigidbody = nullptr;
  // Velocity of the other side minus this side's at the touch, before the
  // step resolved it (a ball landing on a still floor sees it pointing up).
  glm::vec3 relativeVelocity{0};
  // World point of the touch.
  glm::vec3 point{0};
  // Unit normal at the touch pointing from the other collider towards this object.
  glm::vec3 normal{0, 1, 0};

  // The other collider's object.
  GameObject* gameObject() const;
  // The other collider's transform.
  Transform* transform() const;
  // The tag of the other collider's object.
  const std::string& tag() const;
};
