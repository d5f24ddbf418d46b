#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/LocalPose.h"

struct PhysicsBody;

// The static and kinematic bodies under one parent transform (a tower layer's
// pieces). Their bounding sphere is kept in the space of the parent's root
// ancestor, so while the root turns a far group costs one matrix-vector
// product and a sphere test; its members are tested one by one only when the
// group is near a moving body. The members' poses are checked only when the
// parent reports that a child moved relative to it.
struct ColliderGroup {
  struct Member {
    LocalPose pose;       // of the member, relative to the group's parent
    glm::vec3 center{0};  // member's bounding sphere in the parent's space
    float radius = 0;
    PhysicsBody* body = nullptr;
  };

  Transform* key = nullptr;         // the parent; null for root objects (tested one by one)
  Ref<Transform> parent;            // the parent may die once its pieces have left it
  std::uint64_t childrenStamp = 0;  // the parent's childrenStamp when the members were last checked
  std::vector<Member> members;
  // The parent and its ancestors below the root, with their local poses.
  std::vector<LocalPose> chain;
  Transform* root = nullptr;
  bool boundsDirty = true;
  bool chainDirty = true;
  int liveCount = 0;    // members inside Bullet
  glm::vec3 center{0};  // bounding sphere in the parent's space
  float radius = 0;
  glm::vec3 rootCenter{0};  // the same sphere in the root's space
  float rootRadius = 0;
};
