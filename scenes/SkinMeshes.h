#pragma once
#include <functional>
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

  // Distance of a surface from its centre in a unit direction.
  using Radius = std::function<float(const glm::vec3& direction)>;
  // A closed surface around the centre, radiusAt(direction) away from it in
  // every direction, with the texture coordinates of Sphere so a picture
  // painted by direction wraps it; normals follow the surface, creases included.
  static std::shared_ptr<Mesh> Shaped(const Radius& radiusAt, int segments = 64, int rings = 40);
  // A low-poly ball of flat facets: a few segments and rings, each quad lit as one face.
  static std::shared_ptr<Mesh> Faceted(float radius, int segments, int rings);
  // A cut gem standing on its point: a flat table on top, a crown of
  // triangular facets down to the girdle of that radius, a pavilion down to
  // the point at -radius. Each facet is flat and gets its own pale tint as a
  // vertex colour, the glints of a stone's fire.
  static std::shared_ptr<Mesh> Gem(float radius, int sides = 10);
  // A tube of radius tube bent into a ring of that radius round the y axis.
  static std::shared_ptr<Mesh> Torus(float radius, float tube, int segments = 48, int sides = 12);
  // A six-sided crystal along +y from y = 0: a prism capped by a pointed tip, facets flat.
  static std::shared_ptr<Mesh> Crystal(float radius, float length);
  // A crown round the y axis from y = 0: a band whose top rises to that many points at height, seen from both sides.
  static std::shared_ptr<Mesh> Crown(float radius, float height, int points);
  // The drill bit of skin 8 for a ball of radius 0.5: a dome above a cone
  // down to a point, a double thread cut into the cone. DrillThread is 1 on
  // the ridges and outside the thread, 0 deep in the groove.
  static float DrillRadius(const glm::vec3& direction);
  static float DrillThread(const glm::vec3& direction);
  // The puffy five-pointed star of skin 11, facing -z: points 0.62 from the
  // centre (one straight up), 0.3 deep in front and behind.
  static float StarRadius(const glm::vec3& direction);
  // A fan of pointed feathers in the x-y plane spreading from the origin about
  // +x over spread degrees, longest in the middle, seen from both sides.
  static std::shared_ptr<Mesh> Plume(float span, int feathers, float spread);
};
