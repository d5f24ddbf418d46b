#pragma once
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/ColliderGroup.h"
#include "platform/physics/ContactTracker.h"

class Collider;
class Rigidbody;
class Transform;
struct PhysicsBody;

// The Bullet world behind PhysicsWorld: bodies, their sync with transforms,
// the culling of far pieces and the contact events.
//
// Cost model: moving bodies (dynamic) are always in Bullet. Every other body
// (static pieces, kinematic ones, triggers) is in Bullet only while it is near
// a moving body: within the moving bodies' swept bounds for this step plus a
// margin. Far pieces cost one pose comparison per step, and a group of pieces
// under one parent (a layer) is skipped with one sphere test, so a tall tower
// steps about as fast as a short one. A near piece that did not move sleeps,
// which spares Bullet its bounding-box update.
class PhysicsScene final {
 public:
  // A near piece joins Bullet within this distance of a moving body's swept bounds.
  static constexpr float kWakeMargin = 0.5f;
  // It leaves only beyond this larger distance, so a piece at the edge does not flicker.
  static constexpr float kSleepMargin = 1.5f;

  PhysicsScene();
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  // Creates, rebuilds or removes the body of a collider to match its current
  // state; the one path by which every flag change reaches Bullet.
  void Refresh(Collider& collider);
  // Removes the collider's body.
  void Remove(Collider& collider);
  // One Bullet sub-step of dt seconds, then the contact events.
  void Step(float dt);
  // Shows interpolated bodies at alpha between their last two steps.
  void Interpolate(float alpha);
  // Forgets the touching pairs (scene change).
  void ClearContacts() { contacts_.Clear(); }

  // Bodies of enabled colliders.
  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  // Bodies inside Bullet this step.
  int liveBodyCount() const { return live_; }

 private:
  static btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b);
  static btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b);
  static Rigidbody* DrivingRigidbody(Collider& collider);

  void Create(Collider& collider, Rigidbody* rigidbody);
  void Destroy(PhysicsBody& body);
  void Link(PhysicsBody& body);
  void Unlink(PhysicsBody& body);
  void JoinGroup(PhysicsBody& body);
  void LeaveGroup(PhysicsBody& body);
  static void RecordMember(ColliderGroup::Member& member);
  static bool ChainMatches(const ColliderGroup& group);
  static void RebuildChain(ColliderGroup& group);
  void UpdateMember(ColliderGroup::Member& member, bool groupNear, const glm::mat4& toWorld, float scale);
  void Teleport(PhysicsBody& body);
  void SyncPiece(PhysicsBody& body);
  void BuildQueries(float dt);
  bool NearQueries(const glm::vec3& center, float radius) const;
  void Cull(float dt);
  void WriteBack(PhysicsBody& body, const glm::vec3& position, const glm::quat& rotation);
  void RebuildFlagged();

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<std::unique_ptr<PhysicsBody>> bodies_;
  std::vector<PhysicsBody*> dynamics_;
  std::vector<ColliderGroup> groups_;
  std::unordered_map<Transform*, int> groupIndex_;
  std::vector<PhysicsBody*> regroup_;
  std::vector<Ref<Collider>> rebuild_;
  std::vector<std::pair<glm::vec3, glm::vec3>> queries_;  // swept bounds of the moving bodies
  ContactTracker contacts_;
  glm::vec3 appliedGravity_{0};
  int live_ = 0;
  bool stepping_ = false;
  CalculateCombinedCallback oldRestitution_ = nullptr;
  CalculateCombinedCallback oldFriction_ = nullptr;
};
