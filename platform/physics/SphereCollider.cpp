/*
 * Turns a local radius and centre into a Bullet sphere, refreshing the collider whenever either
 * one is set.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsBody.h"

void SphereCollider::SetRadius(float r) {
  if (!std::isfinite(r) || r < 0) {
    Log::WarningOnce("SphereCollider.radius", "SphereCollider on " + name() + " got a bad radius; using 0");
    r = 0;
  }
  radius_ = r;
  Refresh();
}

void SphereCollider::SetCenter(const glm::vec3& c) {
  center_ = c;
  Refresh();
}

bool SphereCollider::BuildShape(PhysicsBody& body, const glm::vec3& scale) const {
  // A sphere cannot stretch, so the largest absolute axis counts: radius 0.5 at scale (2, -3, 1)
  // gives 1.5.
  const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  const float r = radius_ * s;
  // Written as a negation so that a NaN radius is rejected along with zero.
  if (!(r > 1e-6f)) return false;
  body.shape = std::make_unique<btSphereShape>(r);
  body.center = center_;
  return true;
}

void SphereCollider::LocalBounds(glm::vec3& center, float& radius) const {
  center = center_;
  radius = radius_;
}
