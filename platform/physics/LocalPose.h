#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"

// A transform's parent and local pose as last seen, so the culler can tell
// whether it moved relative to its parent without touching anything else.
struct LocalPose {
  Transform* transform = nullptr;
  Transform* parent = nullptr;
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1};
  std::uint64_t parentChildrenStamp = 0;  // the parent's childrenStamp when recorded

  void Record(Transform* t) {
    transform = t;
    parent = t->parent();
    parentChildrenStamp = parent ? parent->childrenStamp() : 0;
    position = t->localPosition();
    rotation = t->localRotation();
    scale = t->localScale();
  }
  // True while the transform has the recorded parent and local pose.
  bool Matches() const {
    const Transform* t = transform;
    return t->parent() == parent && t->localPosition() == position && t->localRotation() == rotation &&
           t->localScale() == scale;
  }
  glm::mat4 Matrix() const {
    glm::mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(position, 1);
    return m;
  }
  float MaxScale() const { return glm::max(glm::abs(scale.x), glm::max(glm::abs(scale.y), glm::abs(scale.z))); }
};
