#pragma once
#include <memory>

#include "platform/render/Mesh.h"

// The central column's segment: a smooth capped cylinder, 15 units tall and
// centred on its origin, so segments placed 15 apart stack seamlessly and the
// lowest one reaches past the finish height, where it is clipped.
class ColumnSegment final {
 public:
  static constexpr float kHeight = 15;
  // Just inside the inner radius of the ring pieces, so rings sit on it.
  static constexpr float kRadius = 2.5f;
  // Sixty pixels across at most on a phone: 32 sides stay within a third of a pixel of the circle.
  static constexpr int kSides = 32;
  // Name of the object template level construction copies for each segment.
  static constexpr const char* kTemplateName = "UnitGeom";

  // The segment mesh: side with smooth outward normals and u around / v up, flat caps.
  static std::shared_ptr<Mesh> Build(float radius = kRadius, float height = kHeight, int sides = kSides);
  // The shared segment mesh (built once).
  static const std::shared_ptr<Mesh>& SharedMesh();
  // Registers the "UnitGeom" template: the segment with a plain column material.
  static void Register();
};
