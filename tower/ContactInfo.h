#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "tower/Line.h"

// The crossings of a cutting plane with the edges of one triangle. Both maps
// are keyed by edge identity and keep the order the edges were recorded in,
// which the split relies on (the first crossing gets the first new vertex).
class ContactInfo {
 public:
  // True when exactly two edges cross the plane: the triangle is split.
  bool hasCollide() const { return _collideInfos.size() == 2; }
  // Records one crossing: the edge, its world-space point and its fraction along the edge.
  void Add(const Line& edge, const glm::vec3& worldPoint, float K);

  // Edge → crossing point in world space, in recording order.
  std::vector<std::pair<Line, glm::vec3>> _collideInfos;
  // Edge → fraction of the crossing from _v0 to _v1, in recording order.
  std::vector<std::pair<Line, float>> Ks;
};
