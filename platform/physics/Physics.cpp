/*
 * Replaces the shared gravity only when all three components are finite, so one bad component
 * leaves the whole vector unchanged.
 */
#include "platform/physics/Physics.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"

void Physics::SetGravity(const glm::vec3& g) {
  if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
    Log::Warning("Physics::SetGravity ignored a non-finite gravity; keeping the current one");
    return;
  }
  gravity_ = g;
}
