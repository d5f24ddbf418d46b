/*
 * Keeps bounciness within 0..1 and friction at 0 or more as they are set, so Combine can work on
 * the stored values without checking them again.
 */
#include "platform/physics/PhysicMaterial.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

void PhysicMaterial::SetBounciness(float b) {
  // This test comes first because NaN fails both range comparisons below and would be stored as it
  // is.
  if (!std::isfinite(b)) {
    Log::WarningOnce("PhysicMaterial.bounciness.nan", "a non-finite bounciness was set on " + name_ + "; using 0");
    b = 0.0f;
  } else if (b < 0.0f || b > 1.0f) {
    Log::WarningOnce("PhysicMaterial.bounciness.range",
                     "bounciness outside 0..1 was set on " + name_ + "; it is clamped");
    b = std::clamp(b, 0.0f, 1.0f);
  }
  bounciness_ = b;
}

void PhysicMaterial::SetFriction(float f) {
  if (!std::isfinite(f) || f < 0.0f) {
    Log::WarningOnce("PhysicMaterial.friction", "a negative or non-finite friction was set on " + name_ + "; using 0");
    f = 0.0f;
  }
  friction_ = f;
}

float PhysicMaterial::Combine(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB) {
  // Rules rank by enum value: Average (0) against Multiply (2) picks Multiply, so 0.6 and 0.5 give
  // 0.3.
  switch (std::max(ruleA, ruleB)) {
    case PhysicMaterialCombine::Minimum:
      return std::min(a, b);
    case PhysicMaterialCombine::Multiply:
      return a * b;
    case PhysicMaterialCombine::Maximum:
      return std::max(a, b);
    case PhysicMaterialCombine::Average:
      break;
  }
  return 0.5f * (a + b);
}
