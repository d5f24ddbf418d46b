#include "tower/Line.h"

#include <cmath>

namespace {
constexpr float kOnPlane = 1e-10f;
constexpr float kSameSqr = 1e-10f;
}  // namespace

bool Line::SamePoint(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d) < kSameSqr;
}

bool Line::getColide(float Y, glm::vec3& point, float& K) const {
  point = glm::vec3(0);
  K = 0;
  const float d0 = _v0.y - Y;
  const float d1 = _v1.y - Y;
  // An endpoint on the plane is not a crossing: the triangle is then kept or
  // dropped whole by its farthest vertex instead of being split into slivers.
  if (std::fabs(d0) < kOnPlane || std::fabs(d1) < kOnPlane) return false;
  if (d0 * d1 >= 0) return false;
  K = (Y - _v0.y) / (_v1.y - _v0.y);
  point = glm::vec3(_v0.x + K * (_v1.x - _v0.x), Y, _v0.z + K * (_v1.z - _v0.z));
  return true;
}

glm::vec3 Line::getAnOtherPoint(const glm::vec3& point) const { return SamePoint(point, _v0) ? _v1 : _v0; }

glm::vec3 Line::commonVec3(const Line& other) const {
  if (SamePoint(_v0, other._v0)) return _v0;
  if (SamePoint(_v1, other._v0)) return _v1;
  if (SamePoint(_v0, other._v1)) return _v0;
  return _v1;
}
