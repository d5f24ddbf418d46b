/*
 * Mirrors colliders as Bullet bodies and advances them one step at a time. Step takes over what
 * the game changed, applies drag, lets Cull put only the pieces near a dynamic body into the
 * Bullet world, runs Bullet, then records the new poses and delivers contacts. Interpolate later
 * places smoothed bodies between their last two poses. A transform's change stamp compared with
 * syncedStamp tells a move made by the game from one written here, so each write to either side
 * must refresh that stamp.
 */
#include "platform/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Rigidbody.h"

using bulletmath::ToBt;
using bulletmath::ToGlm;

namespace {
// Share of the smallest radius a continuous body may move per step before it is swept.
constexpr float kCcdThresholdShare = 0.25f;
// The swept sphere is a little smaller than the body so a grazing sweep does
// not stop it; the narrow phase resolves the touch in the next step.
constexpr float kCcdSweptShare = 0.9f;

// The tolerance grows with the largest component of a and is at least 1e-4, so rounding in a
// recomputed world scale forces no rebuild. A scale of 20 may differ by 0.002 per axis.
bool SameScale(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = glm::abs(a - b);
  const float tolerance = 1e-4f * std::max(1.0f, std::max({std::abs(a.x), std::abs(a.y), std::abs(a.z)}));
  return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

// The first three columns are the scaled axes, so the longest one tells how much a sphere's radius
// can grow while the axes stay perpendicular. Squared lengths are compared to need only one square
// root.
float MaxAxisScale(const glm::mat4& m) {
  return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                             glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

// Radius of the sphere a continuous body is swept with.
float InnerRadius(const btCollisionShape& shape) {
  // A sphere gives its own radius and a box its smallest half extent: half extents 0.5, 0.2 and 1
  // give 0.2. Other shapes use half their bounding radius as an estimate.
  btVector3 center;
  btScalar radius;
  shape.getBoundingSphere(center, radius);
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) return static_cast<const btSphereShape&>(shape).getRadius();
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
    return std::min({h.x(), h.y(), h.z()});
  }
  return radius * 0.5f;
}

// Bullet's default pools hold 4,096 contact manifolds and algorithms (3.6 MB) up front. A scene here
// keeps a few bodies live near the ball; a pool that runs out falls back to the heap, so smaller pools
// cost nothing but the memory they no longer take.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}
}  // namespace

// The Bullet world keeps raw pointers to the dispatcher, broadphase, solver and configuration, so
// these must outlive it.
PhysicsScene::PhysicsScene()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(SmallPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
  // Sleeping pieces keep their boxes; only moving ones pay for an update.
  world_->setForceUpdateAllAabbs(false);
  appliedGravity_ = Physics::gravity();
  world_->setGravity(ToBt(appliedGravity_));
  // These callbacks are globals of Bullet and act on every Bullet world in the process. The
  // previous ones are kept so the destructor can put them back.
  oldRestitution_ = gCalculateCombinedRestitutionCallback;
  oldFriction_ = gCalculateCombinedFrictionCallback;
  gCalculateCombinedRestitutionCallback = &PhysicsScene::CombinedRestitution;
  gCalculateCombinedFrictionCallback = &PhysicsScene::CombinedFriction;
}

// Bodies must go while the Bullet world still exists, because Destroy removes them from it. Taking
// the last one each time means no other body has to move into its place.
PhysicsScene::~PhysicsScene() {
  while (!bodies_.empty()) Destroy(*bodies_.back());
  gCalculateCombinedRestitutionCallback = oldRestitution_;
  gCalculateCombinedFrictionCallback = oldFriction_;
}

btScalar PhysicsScene::CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  auto* ca = static_cast<const Collider*>(a->getUserPointer());
  auto* cb = static_cast<const Collider*>(b->getUserPointer());
  // A body whose user pointer holds no collider has no material, so Bullet's own rule applies.
  if (!ca || !cb) return btManifoldResult::calculateCombinedRestitution(a, b);
  const PhysicMaterial& ma = ca->effectiveMaterial();
  const PhysicMaterial& mb = cb->effectiveMaterial();
  return PhysicMaterial::Combine(ma.bounciness(), ma.bounceCombine(), mb.bounciness(), mb.bounceCombine());
}

btScalar PhysicsScene::CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  auto* ca = static_cast<const Collider*>(a->getUserPointer());
  auto* cb = static_cast<const Collider*>(b->getUserPointer());
  if (!ca || !cb) return btManifoldResult::calculateCombinedFriction(a, b);
  // A body that may only move vertically (the ball) must never be held or
  // dragged by friction, whatever the materials say.
  for (const Collider* c : {ca, cb}) {
    const Rigidbody* rb = c->body_ ? c->body_->rigidbody : nullptr;
    // The body must be dynamic with both X and Z frozen. A kinematic body with the same
    // constraints does not switch friction off.
    if (rb && c->body_->dynamic && HasConstraint(rb->constraints(), RigidbodyConstraints::FreezePositionX) &&
        HasConstraint(rb->constraints(), RigidbodyConstraints::FreezePositionZ))
      return 0;
  }
  const PhysicMaterial& ma = ca->effectiveMaterial();
  const PhysicMaterial& mb = cb->effectiveMaterial();
  return PhysicMaterial::Combine(ma.friction(), ma.frictionCombine(), mb.friction(), mb.frictionCombine());
}

// Finds the object's first live, enabled Rigidbody and grants it only to the first live, enabled
// collider. With two such colliders the second gets null and is built as a plain piece. The choice
// is made when a body is created, so a change in component state matters only once the collider is
// refreshed.
Rigidbody* PhysicsScene::DrivingRigidbody(Collider& collider) {
  GameObject* go = collider.gameObject();
  Rigidbody* rb = nullptr;
  for (Rigidbody* r : go->GetComponents<Rigidbody>())
    if (r->live_ && r->enabled()) {
      rb = r;
      break;
    }
  if (!rb) return nullptr;
  // One body per Rigidbody: the first enabled collider of the object.
  for (Collider* c : go->GetComponents<Collider>()) {
    if (!c->live_ || !c->enabled()) continue;
    if (c == &collider) return rb;
    Log::WarningOnce(
        "physics.extra-collider." + go->name(),
        "the Rigidbody of " + go->name() + " moves its first collider only; the others follow the transform");
    return nullptr;
  }
  return nullptr;
}

// Destroying first is what carries motion over a rebuild: Destroy saves the linear velocity in the
// Rigidbody and Create reads it back. A collider that is not live or not active ends up with no
// body.
void PhysicsScene::Refresh(Collider& collider) {
  if (collider.body_) Destroy(*collider.body_);
  GameObject* go = collider.gameObject();
  if (!go || !collider.live_ || !collider.isActiveAndEnabled()) return;
  Create(collider, DrivingRigidbody(collider));
}

void PhysicsScene::Remove(Collider& collider) {
  if (collider.body_) Destroy(*collider.body_);
}

void PhysicsScene::Create(Collider& collider, Rigidbody* rb) {
  Transform* t = collider.transform();
  auto owned = std::make_unique<PhysicsBody>();
  PhysicsBody& b = *owned;
  b.collider = &collider;
  b.transform = t;
  b.rigidbody = rb;
  b.key = collider.GetInstanceID();
  const glm::vec3 scale = t->lossyScale();
  // Nothing has been registered yet, so when no shape can be built the early return simply frees
  // the unfinished body.
  if (!collider.BuildShape(b, scale)) {
    if (scale.x * scale.y * scale.z == 0)
      Log::WarningOnce("physics.zeroscale." + collider.name(),
                       "a collider of " + collider.name() + " has a zero scale; it collides with nothing");
    return;
  }
  b.builtScale = scale;
  b.dynamic = rb && !rb->isKinematic() && collider.CanBeDynamic();
  if (rb && !rb->isKinematic() && !collider.CanBeDynamic())
    Log::WarningOnce("physics.dynamic-mesh." + collider.name(),
                     "a MeshCollider cannot be moved by a Rigidbody (" + collider.name() + "); it stays kinematic");

  const glm::quat rotation = t->rotation();
  // The body sits at the shape's centre, not at the transform's origin. Step takes this offset out
  // again when it reads the pose back.
  const btTransform pose = bulletmath::Pose(t->TransformPoint(b.center), rotation);
  const btScalar mass = b.dynamic ? rb->mass() : 0;
  btVector3 inertia(0, 0, 0);
  if (b.dynamic) b.shape->calculateLocalInertia(mass, inertia);
  // Only kinematic bodies get a motion state, since Bullet reads their pose from it. A dynamic
  // body starts from m_startWorldTransform and is read directly after each step.
  if (!b.dynamic) b.motion = std::make_unique<btDefaultMotionState>(pose);
  btRigidBody::btRigidBodyConstructionInfo info(mass, b.motion.get(), b.shape.get(), inertia);
  info.m_startWorldTransform = pose;
  info.m_linearDamping = 0;  // drag is applied by the engine's own formula
  info.m_angularDamping = 0;
  b.body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *b.body;
  body.setUserPointer(&collider);
  int flags = body.getCollisionFlags();
  // A mass of 0 makes Bullet mark the body static. It must be kinematic instead, or Bullet would
  // not derive a velocity from its moves.
  if (!b.dynamic) flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
  // Bullet still finds contacts for a trigger but does not push on them, so ContactTracker can
  // report the touch.
  if (collider.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.setCollisionFlags(flags);
  // Bullet must not put bodies to sleep by itself; SyncPiece decides when a piece sleeps.
  body.forceActivationState(DISABLE_DEACTIVATION);
  b.syncedStamp = t->changeStamp();
  b.index = static_cast<int>(bodies_.size());
  collider.body_ = &b;
  if (rb) rb->body_ = &b;

  if (b.dynamic) {
    const RigidbodyConstraints c = rb->constraints();
    body.setLinearFactor(btVector3(HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                   HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                   HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    body.setAngularFactor(btVector3(HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                    HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                    HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
    // The flag has to be set before Link, because adding a body to the world gives it the world's
    // gravity. It also keeps later gravity changes away from this body.
    if (!rb->useGravity()) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (rb->collisionDetectionMode() == CollisionDetectionMode::Continuous) {
      const float inner = InnerRadius(*b.shape);
      // A sphere of radius 0.5 is swept once it moves more than 0.125 in a step, using a sphere of
      // radius 0.45.
      body.setCcdMotionThreshold(kCcdThresholdShare * inner);
      body.setCcdSweptSphereRadius(kCcdSweptShare * inner);
    }
    body.setLinearVelocity(ToBt(rb->velocity_));
    // Both poses start equal, so interpolation before the first step does not slide the object in
    // from the origin.
    b.previousPosition = b.currentPosition = t->position();
    b.previousRotation = b.currentRotation = rotation;
    b.dynamicIndex = static_cast<int>(dynamics_.size());
    dynamics_.push_back(&b);
    bodies_.push_back(std::move(owned));
    Link(b);
    if (!rb->useGravity()) body.setGravity(btVector3(0, 0, 0));
  } else {
    bodies_.push_back(std::move(owned));
    // A piece is not added to the Bullet world here. Cull links it once a dynamic body comes near.
    JoinGroup(b);
  }
}

// Takes the body out of the world, its group and the lists, then frees it. Each list fills the gap
// with its last entry, whose stored index must be updated, so removal is quick but order is not
// kept.
void PhysicsScene::Destroy(PhysicsBody& b) {
  // This must come before LeaveGroup, because the group's live count is corrected through b.group,
  // which LeaveGroup resets.
  Unlink(b);
  if (b.rigidbody && b.rigidbody->body_ == &b) {
    if (b.dynamic) b.rigidbody->velocity_ = ToGlm(b.body->getLinearVelocity());
    b.rigidbody->body_ = nullptr;
  }
  if (b.dynamic) {
    PhysicsBody* last = dynamics_.back();
    dynamics_[static_cast<std::size_t>(b.dynamicIndex)] = last;
    last->dynamicIndex = b.dynamicIndex;
    dynamics_.pop_back();
  } else {
    LeaveGroup(b);
  }
  if (b.collider->body_ == &b) b.collider->body_ = nullptr;
  const std::size_t i = static_cast<std::size_t>(b.index);
  // Swapping keeps b alive at the end of the list until pop_back frees it. If b is already last,
  // the swap changes nothing.
  std::swap(bodies_[i], bodies_.back());
  bodies_[i]->index = static_cast<int>(i);
  bodies_.pop_back();  // b is gone from here on
}

void PhysicsScene::Link(PhysicsBody& b) {
  // Linking twice would add the body to Bullet twice and spoil both live counts.
  if (b.inWorld) return;
  btRigidBody& body = *b.body;
  if (!b.dynamic) {
    // The piece may have moved far while it was out: start it at its pose with
    // no motion, or Bullet would read the jump as a huge velocity.
    const btTransform pose = bulletmath::Pose(b.transform->TransformPoint(b.center), b.transform->rotation());
    b.motion->setWorldTransform(pose);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
    // Marked as moving, so the first SyncPiece that finds it unmoved puts it to sleep.
    b.moving = true;
    b.syncedStamp = b.transform->changeStamp();
  }
  world_->addRigidBody(&body);
  b.inWorld = true;
  ++live_;
  if (b.group >= 0) ++groups_[static_cast<std::size_t>(b.group)].liveCount;
}

// Only membership of the Bullet world ends here. The shape, body and group place stay, so Link can
// bring the piece back without rebuilding it.
void PhysicsScene::Unlink(PhysicsBody& b) {
  if (!b.inWorld) return;
  world_->removeRigidBody(b.body.get());
  b.inWorld = false;
  --live_;
  if (b.group >= 0) --groups_[static_cast<std::size_t>(b.group)].liveCount;
}

// Stores the local pose and carries the collider's sphere into the parent's space. The radius
// grows by the largest axis scale so the sphere still covers the piece: radius 1 under scale (2,
// 1, -3) becomes 3.
void PhysicsScene::RecordMember(ColliderGroup::Member& m) {
  m.pose.Record(m.body->transform);
  glm::vec3 c;
  float r;
  m.body->collider->LocalBounds(c, r);
  m.center = glm::vec3(m.pose.Matrix() * glm::vec4(c, 1));
  m.radius = r * m.pose.MaxScale();
}

void PhysicsScene::JoinGroup(PhysicsBody& b) {
  Transform* parent = b.transform->parent();
  // A null parent is a valid key, so all root objects share one group.
  auto it = groupIndex_.find(parent);
  int gi;
  if (it == groupIndex_.end()) {
    gi = static_cast<int>(groups_.size());
    groups_.emplace_back();
    groups_.back().key = parent;
    groups_.back().parent = parent;
    groupIndex_.emplace(parent, gi);
  } else {
    gi = it->second;
  }
  ColliderGroup& g = groups_[static_cast<std::size_t>(gi)];
  b.group = gi;
  b.slot = static_cast<int>(g.members.size());
  g.members.emplace_back();
  g.members.back().body = &b;
  RecordMember(g.members.back());
  g.boundsDirty = true;
  // A piece that changes groups while in the world brings its live count along; LeaveGroup took it
  // off the old group.
  if (b.inWorld) ++g.liveCount;
}

void PhysicsScene::LeaveGroup(PhysicsBody& b) {
  if (b.group < 0) return;
  const std::size_t gi = static_cast<std::size_t>(b.group);
  ColliderGroup& g = groups_[gi];
  if (b.inWorld) --g.liveCount;
  // The last member fills the gap and takes over the slot. When b is itself last this writes its
  // own slot back, so b.group and b.slot are reset only afterwards.
  g.members[static_cast<std::size_t>(b.slot)] = g.members.back();
  g.members[static_cast<std::size_t>(b.slot)].body->slot = b.slot;
  g.members.pop_back();
  g.boundsDirty = true;
  b.group = b.slot = -1;
  if (!g.members.empty()) return;
  // The key is only looked up here and not followed, because the parent may already be gone.
  groupIndex_.erase(g.key);
  if (gi + 1 != groups_.size()) {
    // The last group moves into the gap, so its map entry and the group index of each of its
    // members must follow. From here g refers to that other group.
    groups_[gi] = std::move(groups_.back());
    groupIndex_[groups_[gi].key] = static_cast<int>(gi);
    for (ColliderGroup::Member& m : groups_[gi].members) m.body->group = static_cast<int>(gi);
  }
  groups_.pop_back();
}

bool PhysicsScene::ChainMatches(const ColliderGroup& g) {
  if (g.chainDirty) return false;
  // Each link is checked only after the one below it matched, so every
  // transform dereferenced here is still an ancestor of the live parent.
  const Transform* expected = g.key;
  // Comparing stamps avoids comparing poses: if any child of a link's parent has moved, the chain
  // is recorded again. The root's own motion is left out on purpose, since the group's sphere is
  // kept in the root's space.
  for (const LocalPose& link : g.chain) {
    if (link.transform != expected || link.transform->parent() != link.parent ||
        link.parent->childrenStamp() != link.parentChildrenStamp)
      return false;
    expected = link.parent;
  }
  // The walk must end at the recorded root, and that root must still have no parent, or the chain
  // has grown at the top.
  return expected == g.root && g.root->parent() == nullptr;
}

// Records links from the group's parent upwards and stops below the root. When the parent is
// itself the root, the chain is empty.
void PhysicsScene::RebuildChain(ColliderGroup& g) {
  g.chain.clear();
  Transform* t = g.key;
  while (t->parent()) {
    g.chain.emplace_back();
    g.chain.back().Record(t);
    t = t->parent();
  }
  g.root = t;
  g.chainDirty = false;
}

// A far group passes groupNear as false, which takes its members out without testing them or using
// toWorld. Otherwise the margin depends on whether the piece is in the world now, giving entering
// and leaving separate thresholds.
void PhysicsScene::UpdateMember(ColliderGroup::Member& m, bool groupNear, const glm::mat4& toWorld, float scale) {
  PhysicsBody& b = *m.body;
  bool near = false;
  if (groupNear) {
    const glm::vec3 c = glm::vec3(toWorld * glm::vec4(m.center, 1));
    near = NearQueries(c, m.radius * scale + (b.inWorld ? kSleepMargin : kWakeMargin));
  }
  if (!near) {
    Unlink(b);
  } else if (!b.inWorld) {
    Link(b);
  } else {
    SyncPiece(b);
  }
}

// Moves a dynamic body to where the game put its transform and keeps its velocity. Both stored
// poses are set to the new place so that interpolation does not glide across the jump.
void PhysicsScene::Teleport(PhysicsBody& b) {
  Transform* t = b.transform;
  // The rebuild is only queued, because callers are looping over dynamics_ and a rebuild changes
  // that list.
  if (!SameScale(t->lossyScale(), b.builtScale)) rebuild_.emplace_back(b.collider);
  const glm::quat rotation = t->rotation();
  const btTransform pose = bulletmath::Pose(t->TransformPoint(b.center), rotation);
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  b.previousPosition = b.currentPosition = t->position();
  b.previousRotation = b.currentRotation = rotation;
  b.syncedStamp = t->changeStamp();
  b.body->activate(true);
}

// A piece that moved gets a new target pose and is awake. The first call without a move clears its
// velocity and puts it to sleep, and further calls do nothing until the stamp changes.
void PhysicsScene::SyncPiece(PhysicsBody& b) {
  Transform* t = b.transform;
  const std::uint64_t stamp = t->changeStamp();
  btRigidBody& body = *b.body;
  if (stamp != b.syncedStamp) {
    b.syncedStamp = stamp;
    if (!SameScale(t->lossyScale(), b.builtScale)) rebuild_.emplace_back(b.collider);
    // Bullet reads a kinematic body's pose from its motion state at the step
    // and derives the piece's velocity from the move.
    b.motion->setWorldTransform(bulletmath::Pose(t->TransformPoint(b.center), t->rotation()));
    if (!b.moving) {
      body.forceActivationState(DISABLE_DEACTIVATION);
      b.moving = true;
    }
  } else if (b.moving) {
    // Still for a whole step: asleep, it costs Bullet no bounding-box update.
    b.moving = false;
    // Bullet stops deriving a velocity for a sleeping kinematic body, so the last one would remain
    // and act on whatever touches the piece.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(ISLAND_SLEEPING);
  }
}

// Builds one box per dynamic body, covering where it is and where this step can carry it, for Cull
// to test pieces against.
void PhysicsScene::BuildQueries(float dt) {
  queries_.clear();
  const glm::vec3 g = Physics::gravity();
  for (PhysicsBody* d : dynamics_) {
    if (!d->inWorld) continue;
    btVector3 lo, hi;
    d->body->getCollisionShape()->getAabb(d->body->getWorldTransform(), lo, hi);
    glm::vec3 move = ToGlm(d->body->getLinearVelocity()) * dt;
    // Bullet adds gravity to the velocity before moving the body, hence dt squared without a half.
    // Falling at 10 with gravity -9.81 and dt 0.02 stretches the box down by 0.2 + 0.0039.
    if (d->rigidbody && d->rigidbody->useGravity()) move += g * dt * dt;
    const glm::vec3 a = ToGlm(lo), b = ToGlm(hi);
    queries_.emplace_back(glm::min(a, a + move), glm::max(b, b + move));
  }
}

bool PhysicsScene::NearQueries(const glm::vec3& center, float radius) const {
  for (const auto& [lo, hi] : queries_) {
    // Clamping gives the box point nearest the centre, or the centre itself when inside. For a box
    // from 0 to 1 on x, a centre at 3 with radius 2 just counts as near. With no boxes nothing is
    // near.
    const glm::vec3 d = center - glm::clamp(center, lo, hi);
    if (glm::dot(d, d) <= radius * radius) return true;
  }
  return false;
}

// Decides which pieces Bullet sees this step. Pieces that changed parent are only collected during
// the loop, since regrouping them adds, moves and removes entries of groups_.
void PhysicsScene::Cull(float dt) {
  BuildQueries(dt);
  regroup_.clear();
  static const glm::mat4 kIdentity(1);
  for (ColliderGroup& g : groups_) {
    // A piece that moved relative to its parent changes the group's bounds;
    // one that changed parent belongs to another group.
    // Unless the parent says a child moved, nothing else is read: that keeps a
    // far layer down to a couple of loads while the tower turns.
    const bool parentAlive = g.key && g.parent;
    int stayed = static_cast<int>(g.members.size());
    // A null or dead parent has no stamp to ask, so its members are checked in every step.
    if (!parentAlive || g.key->childrenStamp() != g.childrenStamp) {
      stayed = 0;
      for (ColliderGroup::Member& m : g.members) {
        if (m.pose.transform->parent() != g.key) {
          regroup_.push_back(m.body);
          continue;
        }
        ++stayed;
        if (!m.pose.Matches()) {
          RecordMember(m);
          g.boundsDirty = true;
        }
      }
      if (parentAlive) g.childrenStamp = g.key->childrenStamp();
    }
    if (stayed == 0) continue;  // every piece left the parent (which may be gone); regrouped below
    if (!g.key) {
      // Root objects have no parent space: their local pose is their world pose, so the identity
      // matrix fits.
      for (ColliderGroup::Member& m : g.members) UpdateMember(m, true, kIdentity, 1.0f);
      continue;
    }
    bool rootDirty = false;
    if (g.boundsDirty) {
      glm::vec3 lo = g.members.front().center, hi = lo;
      for (const ColliderGroup::Member& m : g.members) {
        lo = glm::min(lo, m.center - glm::vec3(m.radius));
        hi = glm::max(hi, m.center + glm::vec3(m.radius));
      }
      g.center = 0.5f * (lo + hi);
      // The radius is measured from the members' spheres, which is tighter than the box corners.
      // Two spheres of radius 1 at x 0 and 4 give centre 2 and radius 3.
      g.radius = 0;
      for (const ColliderGroup::Member& m : g.members)
        g.radius = std::max(g.radius, glm::length(m.center - g.center) + m.radius);
      g.boundsDirty = false;
      rootDirty = true;
    }
    // Following g.key is valid here, because at least one member still has it as its parent.
    if (!ChainMatches(g)) {
      RebuildChain(g);
      rootDirty = true;
    }
    if (rootDirty) {
      glm::mat4 toRoot(1);
      float scale = 1;
      // The chain runs from the parent up, but the product must start next to the root, so it is
      // walked backwards. Multiplying the largest scales keeps the radius large enough.
      for (auto it = g.chain.rbegin(); it != g.chain.rend(); ++it) {
        toRoot = toRoot * it->Matrix();
        scale *= it->MaxScale();
      }
      g.rootCenter = glm::vec3(toRoot * glm::vec4(g.center, 1));
      g.rootRadius = g.radius * scale;
    }
    const glm::mat4& rootToWorld = g.root->localToWorldMatrix();
    const bool groupNear = NearQueries(glm::vec3(rootToWorld * glm::vec4(g.rootCenter, 1)),
                                       g.rootRadius * MaxAxisScale(rootToWorld) + kSleepMargin);
    // A far group that still has live members goes on once more so they are unlinked; after that
    // its count is 0 and it is skipped here.
    if (!groupNear && g.liveCount == 0) continue;
    const glm::mat4& toWorld = groupNear ? g.key->localToWorldMatrix() : kIdentity;
    const float scale = groupNear ? MaxAxisScale(toWorld) : 1.0f;
    // Members waiting in regroup_ keep their present state for this step, since their stored
    // centre belongs to the old parent's space.
    for (ColliderGroup::Member& m : g.members)
      if (m.pose.transform->parent() == g.key) UpdateMember(m, groupNear, toWorld, scale);
  }
  for (PhysicsBody* b : regroup_) {
    LeaveGroup(*b);
    JoinGroup(*b);
  }
}

void PhysicsScene::RebuildFlagged() {
  if (rebuild_.empty()) return;
  std::vector<Ref<Collider>> list;
  // The queue is emptied before the loop, so it is free for new entries meanwhile. A collider
  // destroyed since it was queued yields null and is passed over.
  list.swap(rebuild_);
  for (const Ref<Collider>& c : list)
    if (Collider* collider = c.get()) Refresh(*collider);
}

void PhysicsScene::WriteBack(PhysicsBody& b, const glm::vec3& position, const glm::quat& rotation) {
  Transform* t = b.transform;
  t->SetPosition(position);
  const Rigidbody* rb = b.rigidbody;
  if (!rb || !HasConstraint(rb->constraints(), RigidbodyConstraints::FreezeRotation)) t->SetRotation(rotation);
  // Without the new stamp the next Step would take this write for a move by the game and teleport
  // the body to it, which would pull a smoothed body back to its interpolated pose.
  b.syncedStamp = t->changeStamp();
}

void PhysicsScene::Step(float dt) {
  // Refuses a nested call during the step, and the negated test also rejects a NaN dt.
  if (stepping_ || !(dt > 0)) return;
  stepping_ = true;
  RebuildFlagged();
  const glm::vec3 g = Physics::gravity();
  if (g != appliedGravity_) {
    appliedGravity_ = g;
    world_->setGravity(ToBt(g));
  }
  for (PhysicsBody* d : dynamics_) {
    if (d->transform->changeStamp() != d->syncedStamp) Teleport(*d);
    btVector3 v = d->body->getLinearVelocity();
    // Dividing slows the body without reversing it, however large the drag: drag 2 with dt 0.02
    // turns 10 into about 9.62.
    v /= 1 + d->rigidbody->effectiveDrag() * dt;
    d->body->setLinearVelocity(v);
    // The solver overwrites the velocity, so the approach speed is saved now for the contact's
    // relative velocity.
    d->preStepVelocity = ToGlm(v);
  }
  // Teleport may have queued scale changes. They are rebuilt after the loop and before Cull, which
  // then sees the new bodies.
  RebuildFlagged();
  Cull(dt);
  // With 0 substeps Bullet advances by exactly dt in a single step and does no time keeping of its
  // own.
  world_->stepSimulation(dt, 0, dt);
  for (PhysicsBody* d : dynamics_) {
    const btTransform& pose = d->body->getWorldTransform();
    const glm::quat rotation = ToGlm(pose.getRotation());
    d->previousPosition = d->currentPosition;
    d->previousRotation = d->currentRotation;
    // Takes off the shape's offset to get back to the transform's origin. With centre (0, 1, 0),
    // scale 2 and no rotation, a body at height 5 puts the object at height 3.
    d->currentPosition = ToGlm(pose.getOrigin()) - rotation * (d->center * d->builtScale);
    d->currentRotation = rotation;
    if (d->rigidbody->interpolation() != RigidbodyInterpolation::Interpolate)
      WriteBack(*d, d->currentPosition, d->currentRotation);
  }
  contacts_.Collect(*dispatcher_);
  stepping_ = false;
  // Callbacks may destroy or rebuild bodies, so they run only after the loops over dynamics_ have
  // finished.
  contacts_.Dispatch();
}

// Places smoothed bodies between their last two steps: heights 2 and 4 with alpha 0.25 show 2.5.
// Only the transform changes; the Bullet body keeps its simulated pose for the next step.
void PhysicsScene::Interpolate(float alpha) {
  for (PhysicsBody* d : dynamics_) {
    if (d->rigidbody->interpolation() != RigidbodyInterpolation::Interpolate) continue;
    if (d->transform->changeStamp() != d->syncedStamp) {
      Teleport(*d);  // the game placed the body after the steps: its pose wins
      continue;
    }
    WriteBack(*d, glm::mix(d->previousPosition, d->currentPosition, alpha),
              glm::slerp(d->previousRotation, d->currentRotation, alpha));
  }
}
