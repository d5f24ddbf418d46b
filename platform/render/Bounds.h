#pragma once
#include <glm/glm.hpp>

// An axis-aligned box by centre and half-size.
struct Bounds {
  glm::vec3 center{0};
  glm::vec3 extents{0};

  glm::vec3 size() const { return extents * 2.0f; }
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  // Sets the box from its corners.
  void SetMinMax(const glm::vec3& lo, const glm::vec3& hi) {
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
  // Grows the box to hold the point.
  void Encapsulate(const glm::vec3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
  // True when the point lies in the box or on its faces.
  bool Contains(const glm::vec3& p) const { return glm::all(glm::lessThanEqual(glm::abs(p - center), extents)); }
  // The box that holds this box after the transform (the world box of a local box).
  Bounds Transformed(const glm::mat4& m) const {
    const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1));
    const glm::mat3 a(m);
    const glm::vec3 e = glm::abs(a[0]) * extents.x + glm::abs(a[1]) * extents.y + glm::abs(a[2]) * extents.z;
    return {c, e};
  }
  bool operator==(const Bounds&) const = default;
};
