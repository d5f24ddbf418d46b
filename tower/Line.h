#pragma once
#include <glm/glm.hpp>

// One edge of a triangle, from _v0 to _v1. Records of a cut are keyed by the
// edge object itself, never by its endpoints, so two edges with equal
// endpoints stay two records.
class Line {
 public:
  Line() = default;
  Line(const glm::vec3& v0, const glm::vec3& v1) : _v0(v0), _v1(v1) {}

  // Where the edge crosses the horizontal plane at height Y (the edge given in
  // plane space). False, with point (0, 0, 0) and K 0, when an endpoint lies on
  // the plane or both lie on one side; K is the fraction from _v0 to _v1.
  bool getColide(float Y, glm::vec3& point, float& K) const;
  // The endpoint that is not point (_v0 unless point is _v0).
  glm::vec3 getAnOtherPoint(const glm::vec3& point) const;
  // The endpoint this edge shares with other.
  glm::vec3 commonVec3(const Line& other) const;

  // Positions closer than this (squared distance) count as the same point.
  static bool SamePoint(const glm::vec3& a, const glm::vec3& b);

  glm::vec3 _v0{0};
  glm::vec3 _v1{0};
};
