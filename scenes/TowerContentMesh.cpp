/*
 * Collects transformed solids in shared vertex, normal, uv, colour and triangle arrays until
 * Build() copies them into a mesh. Every shape ends in Add(), which poses the part, shifts its
 * indices and corrects its winding; the shape methods therefore care about right normals and leave
 * triangle order to Add(). Cones and prisms are first put together in a local Part, while the
 * other shapes start from ready-made meshes.
 */
#include "scenes/TowerContentMesh.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshPrimitives.h"

namespace {
constexpr float kTau = 6.28318530718f;

// Read from right to left: scale first, then rotate, then move, so the scale acts along the
// solid's own axes.
glm::mat4 Pose(const glm::vec3& at, const glm::quat& rotation, const glm::vec3& scale) {
  return glm::translate(glm::mat4(1), at) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1), scale);
}

// Parts of one solid before they are moved into place.
struct Part {
  std::vector<glm::vec3> v, n;
  std::vector<int> t;
  int Add(const glm::vec3& p, const glm::vec3& normal) {
    v.push_back(p);
    n.push_back(normal);
    return static_cast<int>(v.size()) - 1;
  }
  // Gives the arrays away, so this is the last use of a Part.
  Mesh ToMesh() {
    Mesh m;
    m.SetVertices(std::move(v));
    m.SetNormals(std::move(n));
    m.SetTriangles(std::move(t));
    return m;
  }
};
}  // namespace

void TowerContentMesh::Add(const Mesh& part, const glm::mat4& m, const Color& c) {
  // The part's indices count from 0, so they are shifted past what is already stored: after 24
  // vertices, index 2 becomes 26.
  const int first = static_cast<int>(vertices_.size());
  // The inverse transpose keeps normals perpendicular to their surface under uneven scale. It
  // needs an invertible pose, so no axis may be scaled to zero.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
  const auto& pv = part.vertices();
  const auto& pn = part.normals();
  for (std::size_t i = 0; i < pv.size(); ++i) {
    vertices_.push_back(glm::vec3(m * glm::vec4(pv[i], 1)));
    const glm::vec3 n = i < pn.size() ? normalMatrix * pn[i] : glm::vec3(0, 1, 0);
    // A normal of no length cannot be normalised; it falls back to straight up.
    normals_.push_back(glm::length(n) > 1e-8f ? glm::normalize(n) : glm::vec3(0, 1, 0));
    uv_.push_back(i < part.uv().size() ? part.uv()[i] : glm::vec2(0));
    colors_.push_back(c);
  }
  // A mirroring or squashing pose can turn a face inside out: re-wind every
  // triangle so its front faces the way its corner normals point.
  const std::vector<int> t = part.triangles();
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    int a = first + t[i], b = first + t[i + 1], c2 = first + t[i + 2];
    const glm::vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c2] - vertices_[a]);
    if (glm::dot(face, normals_[a] + normals_[b] + normals_[c2]) < 0) std::swap(b, c2);
    triangles_.insert(triangles_.end(), {a, b, c2});
  }
}

void TowerContentMesh::Box(const glm::vec3& centre, const glm::vec3& size, const Color& c, const glm::quat& rotation) {
  // One unit cube serves all boxes, and the pose's scale gives it its size.
  static const std::shared_ptr<Mesh> cube = MeshPrimitives::Cube(1);
  Add(*cube, Pose(centre, rotation, size), c);
}

void TowerContentMesh::Ellipsoid(const glm::vec3& centre, const glm::vec3& radii, const Color& c,
                                 const glm::quat& rotation) {
  // Props show a few dozen pixels tall: sixteen steps round keep the outline round at that size,
  // and every vertex is shaded each frame on the submitting thread of a software GL.
  static const std::shared_ptr<Mesh> sphere = MeshPrimitives::Sphere(1, 16, 10);
  Add(*sphere, Pose(centre, rotation, radii), c);
}

void TowerContentMesh::Cylinder(const glm::vec3& base, float radius, float height, const Color& c,
                                const glm::quat& rotation, int segments) {
  auto cylinder = MeshPrimitives::Cylinder(radius, height, std::max(3, segments));
  // The primitive is centred on its origin. Lifting it by half its height before posing makes it
  // turn about its base: a height of 2 spans 0 to 2 instead of -1 to 1.
  const glm::mat4 m = Pose(base, rotation, glm::vec3(1)) * glm::translate(glm::mat4(1), {0, height * 0.5f, 0});
  Add(*cylinder, m, c);
}

void TowerContentMesh::Cone(const glm::vec3& base, float radius, float height, const Color& c,
                            const glm::quat& rotation, int segments) {
  segments = std::max(3, segments);
  Part p;
  // Each side face gets its own apex vertex so the apex normal follows that face.
  for (int s = 0; s < segments; ++s) {
    const float a0 = kTau * s / segments, a1 = kTau * (s + 1) / segments, am = (a0 + a1) * 0.5f;
    // The slope's normal swaps the two measures: with radius 3 and height 4, the side at angle 0
    // gets (0, 3, 4) / 5 = (0, 0.6, 0.8).
    auto side = [&](float a) { return glm::normalize(glm::vec3(height * std::sin(a), radius, height * std::cos(a))); };
    const int i0 = p.Add({radius * std::sin(a0), 0, radius * std::cos(a0)}, side(a0));
    const int i1 = p.Add({radius * std::sin(a1), 0, radius * std::cos(a1)}, side(a1));
    const int apex = p.Add({0, height, 0}, side(am));
    p.t.insert(p.t.end(), {i0, i1, apex});
  }
  // The base has its own rim vertices, because its normals point down while the side's normals
  // lean outward.
  const int centre = p.Add({0, 0, 0}, {0, -1, 0});
  const int ring = static_cast<int>(p.v.size());
  for (int s = 0; s < segments; ++s) {
    const float a = kTau * s / segments;
    p.Add({radius * std::sin(a), 0, radius * std::cos(a)}, {0, -1, 0});
  }
  // The modulo closes the disc: with 16 segments the last triangle joins rim vertex 15 to rim
  // vertex 0.
  for (int s = 0; s < segments; ++s) p.t.insert(p.t.end(), {centre, ring + s, ring + (s + 1) % segments});
  Add(p.ToMesh(), Pose(base, rotation, glm::vec3(1)), c);
}

void TowerContentMesh::Prism(const std::vector<glm::vec2>& outline, float depth, const glm::mat4& m, const Color& c) {
  if (outline.size() < 3) return;
  Part p;
  const float h = depth * 0.5f;
  const int n = static_cast<int>(outline.size());
  for (const float z : {h, -h}) {
    const glm::vec3 normal(0, 0, z > 0 ? 1 : -1);
    const int first = static_cast<int>(p.v.size());
    for (const auto& q : outline) p.Add({q.x, q.y, z}, normal);
    // A fan from the first corner, which is why the outline must be convex; four corners give
    // 0-1-2 and 0-2-3. Both caps use the same order, and Add() turns over the one that faces the
    // wrong way.
    for (int k = 1; k + 1 < n; ++k) p.t.insert(p.t.end(), {first, first + k, first + k + 1});
  }
  // Walls with flat normals: the outline's corners are meant to read sharp.
  glm::vec2 middle(0);
  for (const auto& q : outline) middle += q / static_cast<float>(n);
  for (int k = 0; k < n; ++k) {
    const glm::vec2 a = outline[k], b = outline[(k + 1) % n];
    // The edge turned by a quarter gives its normal, and the test against the middle points it
    // outward, so the outline may run either way round. From (1, 1) to (1, -1) about the origin it
    // starts as (-2, 0) and is flipped to (2, 0).
    glm::vec2 out(b.y - a.y, a.x - b.x);
    if (glm::dot(out, (a + b) * 0.5f - middle) < 0) out = -out;
    const glm::vec3 normal = glm::normalize(glm::vec3(out, 0));
    const int i = p.Add({a, h}, normal), j = p.Add({b, h}, normal);
    const int k2 = p.Add({b, -h}, normal), l = p.Add({a, -h}, normal);
    p.t.insert(p.t.end(), {i, j, k2, i, k2, l});
  }
  Add(p.ToMesh(), m, c);
}

void TowerContentMesh::Sector(const RingMesh::Params& params, const glm::vec3& offset, const Color& c) {
  Add(*RingMesh::Sector(params), glm::translate(glm::mat4(1), offset), c);
}

// Copies the arrays, so the assembler keeps its parts and can build again.
std::shared_ptr<Mesh> TowerContentMesh::Build(std::string name) const {
  auto mesh = std::make_shared<Mesh>();
  mesh->SetName(std::move(name));
  mesh->SetVertices(vertices_);
  mesh->SetNormals(normals_);
  mesh->SetUV(uv_);
  mesh->SetColors(colors_);
  mesh->SetTriangles(triangles_);
  mesh->RecalculateBounds();
  return mesh;
}
