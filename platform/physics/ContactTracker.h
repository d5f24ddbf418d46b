#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

class btCollisionDispatcher;
class Collider;

// Turns Bullet's contact manifolds into enter events. A manifold lives while
// two bounding boxes overlap, not only while the shapes touch, so a pair
// counts only when one of its points is within a small distance. Pairs are
// merged to one entry, diffed against the previous step's set, and the new
// ones are delivered to every component of both objects.
// A pair starts touching within kTouchDistance and stays until kKeepDistance.
class ContactTracker final {
 public:
  // Closest approach at which a pair starts touching, in world units.
  static constexpr float kTouchDistance = 0.01f;
  // A touching pair stays touching up to this distance, so a body resting on
  // a piece with its gap jittering around kTouchDistance is not re-reported.
  static constexpr float kKeepDistance = 0.05f;

  // Walks the manifolds after a step and queues the pairs that began touching.
  void Collect(btCollisionDispatcher& dispatcher);
  // Delivers the queued events. A callback may destroy either side: each call
  // first checks that both colliders still live. A touch whose collider an
  // earlier callback disabled (or whose object it hid) is dropped.
  void Dispatch();
  // Forgets every touching pair and queued event.
  void Clear();
  // Pairs touching after the last step.
  std::size_t touchingCount() const { return previous_.size(); }

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  struct Touch {
    Key key;
    Ref<Collider> a, b;
    glm::vec3 point{0};
    glm::vec3 normal{0, 1, 0};  // from b towards a
    glm::vec3 velocityA{0}, velocityB{0};
    bool trigger = false;
  };
  static bool InWorld(const Ref<Collider>& collider);
  static void Deliver(const Touch& touch, bool sideA);

  std::vector<Key> previous_;
  std::vector<Key> current_;
  std::vector<Touch> found_;
  std::vector<Touch> pending_;
};
