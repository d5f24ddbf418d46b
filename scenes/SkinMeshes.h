#pragma once
#include <glm/glm.hpp>
#include <memory>

class Mesh;

// Procedural meshes of the skin models and their effects. Front faces wind
// clockwise as seen from outside, as the renderer expects.
class SkinMeshes final {
 public:
  // A UV sphere whose texture coordinates follow SphereDirection: the
  // middle of the picture (u = 0.5) faces -z, towards the game camera, and
  // the seam hides at the back.
  static std::shared_ptr<Mesh> Sphere(float radius, int segments = 48, int rings = 32);
  // The unit direction at texture coordinates uv of Sphere (v = 1 at the top).
  static glm::vec3 SphereDirection(const glm::vec2& uv);
  // A flat splash lying in the x-z plane, facing up: a wobbly blot with a few droplets round it.
  static std::shared_ptr<Mesh> Splat(float radius, unsigned seed);
  // A flat ring in the x-z plane, seen from both sides.
  static std::shared_ptr<Mesh> Ring(float inner, float outer, int segments = 64);
  // A bat wing in the x-y plane reaching out along +x, scalloped below, seen from both sides.
  static std::shared_ptr<Mesh> Wing(float span);
  // A cone along +y with its base on y = 0.
  static std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 16);
};
