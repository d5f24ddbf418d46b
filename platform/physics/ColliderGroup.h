#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

struct PhysicsBody;

// The static and kinematic bodies under one parent transform (a tower layer's
// pieces). One bounding sphere in the parent's space lets the culler skip the
// whole group with one test while the parent turns; the members are tested
// one by one only when the group is near a moving body.
struct ColliderGroup {
  Transform* key = nullptr;  // the parent; null for root objects (tested one by one)
  Ref<Transform> parent;
  std::vector<PhysicsBody*> members;
  bool boundsDirty = true;
  glm::vec3 center{0};  // bounding sphere in the parent's space
  float radius = 0;
};
