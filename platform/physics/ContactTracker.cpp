#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsBody.h"

namespace {
// Velocity of a body at a world point: a dynamic body's as it entered the step
// (the solver has already reversed it), a kinematic piece's from its motion.
glm::vec3 VelocityAt(const PhysicsBody& b, const btVector3& point) {
  if (b.dynamic) return b.preStepVelocity;
  return bulletmath::ToGlm(b.body->getVelocityInLocalPoint(point - b.body->getWorldTransform().getOrigin()));
}
}  // namespace

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
  found_.clear();
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    auto* c0 = static_cast<Collider*>(m->getBody0()->getUserPointer());
    auto* c1 = static_cast<Collider*>(m->getBody1()->getUserPointer());
    if (!c0 || !c1 || !c0->body_ || !c1->body_) continue;
    int best = -1;
    btScalar bestDistance = kKeepDistance;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btScalar d = m->getContactPoint(p).getDistance();
      if (d < bestDistance) {
        bestDistance = d;
        best = p;
      }
    }
    if (best < 0) continue;
    const Key key = c0->GetInstanceID() < c1->GetInstanceID() ? Key{c0->GetInstanceID(), c1->GetInstanceID()}
                                                              : Key{c1->GetInstanceID(), c0->GetInstanceID()};
    if (bestDistance >= kTouchDistance && !std::binary_search(previous_.begin(), previous_.end(), key)) continue;
    const btManifoldPoint& cp = m->getContactPoint(best);
    const btVector3 mid = 0.5f * (cp.getPositionWorldOnA() + cp.getPositionWorldOnB());
    const bool swap = c1->GetInstanceID() < c0->GetInstanceID();
    Collider* a = swap ? c1 : c0;
    Collider* b = swap ? c0 : c1;
    Touch t;
    t.key = key;
    t.a = a;
    t.b = b;
    t.point = bulletmath::ToGlm(mid);
    // Bullet's normal points from body 1 towards body 0.
    t.normal = bulletmath::ToGlm(swap ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB);
    t.velocityA = VelocityAt(*a->body_, mid);
    t.velocityB = VelocityAt(*b->body_, mid);
    t.trigger = a->isTrigger() || b->isTrigger();
    found_.push_back(std::move(t));
  }
  std::stable_sort(found_.begin(), found_.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
  current_.clear();
  for (Touch& t : found_) {
    if (!current_.empty() && current_.back() == t.key) continue;  // a second manifold of the same pair
    current_.push_back(t.key);
    if (!std::binary_search(previous_.begin(), previous_.end(), t.key)) pending_.push_back(std::move(t));
  }
  std::swap(previous_, current_);
}

void ContactTracker::Dispatch() {
  std::vector<Touch> events;
  events.swap(pending_);
  for (const Touch& t : events) {
    // A callback of an earlier touch may have disabled a collider or hidden its object (a smashed layer's pieces).
    // Bullet found this touch before that, but a disabled collider touches nothing, so the touch is dropped. Once its
    // delivery has begun, a touch reaches every listener of both sides unless one of them destroys a collider.
    if (!InWorld(t.a) || !InWorld(t.b)) continue;
    Deliver(t, true);
    Deliver(t, false);
  }
}

bool ContactTracker::InWorld(const Ref<Collider>& collider) {
  const Collider* c = collider.get();
  return c && c->body_;
}

void ContactTracker::Deliver(const Touch& t, bool sideA) {
  const Ref<Collider>& self = sideA ? t.a : t.b;
  const Ref<Collider>& other = sideA ? t.b : t.a;
  if (!self || !other) return;
  // The list may change under a callback (a component added or destroyed).
  std::vector<Ref<Component>> targets;
  for (const auto& c : self->gameObject()->components()) targets.emplace_back(c.get());
  for (const Ref<Component>& target : targets) {
    Collider* o = other.get();
    if (!self || !o) return;
    Component* c = target.get();
    if (!c) continue;
    if (t.trigger) {
      c->OnTriggerEnter(*o);
    } else {
      Collision collision;
      collision.collider = o;
      collision.rigidbody = o->attachedRigidbody();
      collision.point = t.point;
      collision.normal = sideA ? t.normal : -t.normal;
      collision.relativeVelocity = sideA ? t.velocityB - t.velocityA : t.velocityA - t.velocityB;
      c->OnCollisionEnter(collision);
    }
  }
}

void ContactTracker::Clear() {
  previous_.clear();
  current_.clear();
  found_.clear();
  pending_.clear();
}
