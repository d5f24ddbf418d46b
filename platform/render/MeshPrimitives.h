#pragma once
#include <memory>

#include "platform/render/Mesh.h"

// Ready-made meshes with normals and texture coordinates, centred on the
// origin, front faces wound clockwise as seen from outside.
class MeshPrimitives final {
 public:
  // A cube of that edge length with flat faces.
  static std::shared_ptr<Mesh> Cube(float size = 1);
  // A UV sphere of that radius with smooth normals (segments around, rings from pole to pole).
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  // A quad of that size in the x-y plane facing -z.
  static std::shared_ptr<Mesh> Quad(float width = 1, float height = 1);
  // A capped cylinder along y with that radius and height.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2, int segments = 32);
};
