#pragma once
#include <string>

#include "platform/physics/PhysicMaterialCombine.h"

// Surface response of a collider. Colliders share a material through
// std::shared_ptr, so changing it changes every collider that uses it at once;
// the values are read when contacts are made, so a change acts from the next step.
// Combine rule: each value of two touching materials combines by the higher-ranked
// of their two rules (Average < Minimum < Multiply < Maximum); Average is the default.
class PhysicMaterial final {
 public:
  // A material with bounciness 0, friction 0.6 and Average combining.
  explicit PhysicMaterial(std::string name = "Default") : name_(std::move(name)) {}

  // Name for log lines.
  const std::string& name() const { return name_; }
  // Share of the approach speed kept on rebound, 0 (no bounce) to 1 (full bounce).
  float bounciness() const { return bounciness_; }
  // Sets the bounciness; values outside 0..1 are clamped, a non-finite one becomes 0 (logged once).
  void SetBounciness(float b);
  // Friction coefficient, 0 or more.
  float friction() const { return friction_; }
  // Sets the friction; a negative or non-finite value becomes 0 (logged once).
  void SetFriction(float f);
  // Rule for combining bounciness with the other material.
  PhysicMaterialCombine bounceCombine() const { return bounceCombine_; }
  // Sets the bounciness rule.
  void SetBounceCombine(PhysicMaterialCombine c) { bounceCombine_ = c; }
  // Rule for combining friction with the other material.
  PhysicMaterialCombine frictionCombine() const { return frictionCombine_; }
  // Sets the friction rule.
  void SetFrictionCombine(PhysicMaterialCombine c) { frictionCombine_ = c; }

  // Combines two values by the higher-ranked of their rules.
  static float Combine(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB);

 private:
  std::string name_;
  float bounciness_ = 0.0f;
  float friction_ = 0.6f;
  PhysicMaterialCombine bounceCombine_ = PhysicMaterialCombine::Average;
  PhysicMaterialCombine frictionCombine_ = PhysicMaterialCombine::Average;
};
