#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

class Collider;
class Rigidbody;
class Transform;

// The Bullet side of one collider, owned by PhysicsScene. Members are
// declared so that the body goes before its motion state and its shape.
struct PhysicsBody {
  Collider* collider = nullptr;
  Transform* transform = nullptr;
  // The Rigidbody that drives the body (dynamic or kinematic), null for a plain piece.
  Rigidbody* rigidbody = nullptr;
  // Stable over rebuilds of the same collider, so a rebuild never re-reports a touch.
  std::uint64_t key = 0;

  std::shared_ptr<const void> shapeData;  // a shared triangle mesh the shape points into
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btRigidBody> body;

  glm::vec3 builtScale{1};  // world scale the shape was built for
  glm::vec3 center{0};      // shape centre in the object's local (unscaled) space
  bool dynamic = false;
  bool inWorld = false;
  bool moving = true;             // a kinematic body that moved last step (awake, AABB updated)
  bool rebuild = false;           // the scale changed: rebuild before the next step
  std::uint64_t syncedStamp = 0;  // transform stamp when Bullet and the transform last agreed

  // Place in the culler's groups (non-dynamic bodies).
  int group = -1;
  int slot = -1;

  // Dynamic bodies: the poses of the last two steps for interpolation, and the
  // velocity before the step for the contact's relative velocity.
  glm::vec3 previousPosition{0}, currentPosition{0};
  glm::quat previousRotation{1, 0, 0, 0}, currentRotation{1, 0, 0, 0};
  glm::vec3 preStepVelocity{0};
  int dynamicIndex = -1;
  int index = -1;  // position in PhysicsScene's list
};
