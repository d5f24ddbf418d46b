#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Color.h"
#include "platform/render/Mesh.h"
#include "scenes/RingMesh.h"

// Assembles the tower's small props (decorations, pickups, finish trim) from
// simple solids into one mesh painted with vertex colours, so a prop is one
// draw with one shared white material however many parts it has.
class TowerContentMesh final {
 public:
  // Appends a mesh moved by m and painted c.
  void Add(const Mesh& part, const glm::mat4& m, const Color& c);
  // A flat-faced box.
  void Box(const glm::vec3& centre, const glm::vec3& size, const Color& c, const glm::quat& rotation = {1, 0, 0, 0});
  // A smooth ellipsoid.
  void Ellipsoid(const glm::vec3& centre, const glm::vec3& radii, const Color& c,
                 const glm::quat& rotation = {1, 0, 0, 0});
  // A capped cylinder standing on base along the rotated y axis.
  void Cylinder(const glm::vec3& base, float radius, float height, const Color& c,
                const glm::quat& rotation = {1, 0, 0, 0}, int segments = 16);
  // A cone with smooth sides standing on base, apex along the rotated y axis.
  void Cone(const glm::vec3& base, float radius, float height, const Color& c, const glm::quat& rotation = {1, 0, 0, 0},
            int segments = 16);
  // A convex outline in the x-y plane extruded by depth along z, centred on z = 0.
  void Prism(const std::vector<glm::vec2>& convexOutline, float depth, const glm::mat4& m, const Color& c);
  // A ring sector (the pieces' own builder, centred on the axis and +z) moved by offset.
  void Sector(const RingMesh::Params& params, const glm::vec3& offset, const Color& c);

  // The assembled mesh, bounds computed.
  std::shared_ptr<Mesh> Build(std::string name) const;

 private:
  std::vector<glm::vec3> vertices_, normals_;
  std::vector<glm::vec2> uv_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
};
