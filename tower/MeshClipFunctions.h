#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "tower/M_Plane.h"

// Cuts its object's own mesh along a plane, keeping what lies above it. Level
// construction puts one on the lowest column segment so the column ends flush
// with the finish platform. The cut waits for the frame after SetPlane so the
// segment has been placed (its world pose decides where the plane falls).
class MeshClipFunctions : public ComponentOf<MeshClipFunctions> {
 public:
  // Index positions past this are not split; the keep pass still decides them whole.
  static constexpr int kSplitIndexLimit = 10000;

  // Queues a cut at world height y with the plane turned by rotation.
  void SetPlane(float y, const glm::quat& rotation);
  void Update() override;
  // Clips the mesh of the object's MeshFilter (its own copy) at once.
  void Cut(const M_Plane& plane);

  // World position → vertex index of the triangle being split, in insertion order.
  using IndexMap = std::vector<std::pair<glm::vec3, int>>;
  // Index of the first entry whose position equals position (approximately); -1 when none.
  static int getIndex(const IndexMap& map, const glm::vec3& position);

  // The pending plane, cleared once cut.
  std::optional<M_Plane> _CutPlane;
};
