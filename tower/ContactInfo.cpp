/*
 * Appends each crossing to both lists, so equal positions describe one edge.
 */
#include "tower/ContactInfo.h"

void ContactInfo::Add(const Line& edge, const glm::vec3& worldPoint, float K) {
  _collideInfos.emplace_back(edge, worldPoint);
  Ks.emplace_back(edge, K);
}
