#pragma once
#include <glm/glm.hpp>

// Scene-wide physics settings. The gravity goes back to the default when the
// active scene unloads, so each scene sets its own.
class Physics final {
 public:
  // The gravity a scene starts with: (0, -9.81, 0).
  static glm::vec3 defaultGravity() { return {0.0f, -9.81f, 0.0f}; }
  // Acceleration of every body that uses gravity, in units per second squared.
  static glm::vec3 gravity() { return gravity_; }
  // Sets the gravity; a non-finite value is logged and ignored.
  static void SetGravity(const glm::vec3& g);
  // Back to the default gravity (scene unload, shutdown).
  static void ResetGravity() { gravity_ = defaultGravity(); }

 private:
  static inline glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
};
