#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsBody.h"

namespace {
// Bullet keeps a collision margin inside the box; a flat box (a floor of zero
// height) needs a margin no thicker than itself and a minimal thickness.
constexpr float kMinHalfExtent = 0.005f;
constexpr float kDefaultMargin = 0.04f;
}  // namespace

void BoxCollider::SetSize(const glm::vec3& s) {
  glm::vec3 v = s;
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(v[i]) || v[i] < 0) {
      Log::WarningOnce("BoxCollider.size", "BoxCollider on " + name() + " got a bad size; that edge becomes 0");
      v[i] = 0;
    }
  }
  size_ = v;
  Refresh();
}

void BoxCollider::SetCenter(const glm::vec3& c) {
  center_ = c;
  Refresh();
}

bool BoxCollider::BuildShape(PhysicsBody& body, const glm::vec3& scale) const {
  glm::vec3 half = glm::abs(size_ * scale) * 0.5f;
  if (!(half.x > 0 || half.y > 0 || half.z > 0)) return false;
  half = glm::max(half, glm::vec3(kMinHalfExtent));
  auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  box->setMargin(std::min(kDefaultMargin, 0.5f * std::min({half.x, half.y, half.z})));
  body.shape = std::move(box);
  body.center = center_;
  return true;
}

void BoxCollider::LocalBounds(glm::vec3& center, float& radius) const {
  center = center_;
  radius = 0.5f * glm::length(size_);
}
