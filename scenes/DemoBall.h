#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"

// The engine demo's ball on real physics (its Rigidbody, SphereCollider and
// bouncy material do the bouncing): a burst of the object's particles at each
// landing, and a fresh drop from where it started once it has fallen through
// the gaps below the last ring.
class DemoBall final : public ComponentOf<DemoBall> {
 public:
  // Below this height the ball starts again.
  float respawnBelowY = -10;

  // Remembers the starting point.
  void Start() override;
  // Sends a ball that fell away back to its starting point, at rest.
  void FixedUpdate() override;
  // Sparks where the ball lands.
  void OnCollisionEnter(const Collision& collision) override;

 private:
  glm::vec3 start_{0};
};
