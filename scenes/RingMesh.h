#pragma once
#include <memory>

#include "platform/render/Mesh.h"

// Procedural ring-platform pieces: an annular sector with bevelled edges and
// smooth normals. The sector is centred on the +z axis, so a piece placed at
// the ring's centre and turned by its angle about y has its forward axis
// pointing outward through the middle of its arc (broken pieces fly along it).
class RingMesh final {
 public:
  // Shape of one piece.
  struct Params {
    float innerRadius = 1.2f;
    float outerRadius = 3.0f;
    float height = 0.5f;
    // Angle the arc covers, in degrees (0..360].
    float sweepDegrees = 36;
    // Size of the chamfer on the four long edges (clamped to fit the profile).
    float bevel = 0.08f;
    // Steps along the arc (at least 1).
    int segments = 8;
  };

  // A sector mesh with normals and texture coordinates (u along the arc, v around the profile).
  static std::shared_ptr<Mesh> Sector(const Params& params);
};
