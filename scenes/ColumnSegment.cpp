/*
 * Generates a capped cylinder around the y axis and offers it as an object template. Build makes
 * the geometry, SharedMesh keeps one default-sized copy, and Register hands that copy to the
 * template's builder along with a near-white material.
 */
#include "scenes/ColumnSegment.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {
constexpr float kTau = 6.28318530718f;
// The texture wraps twice around so stripes keep a sensible width on a thin column.
constexpr float kUTurns = 2;
}  // namespace

std::shared_ptr<Mesh> ColumnSegment::Build(float radius, float height, int sides) {
  // Fewer than three sides would enclose no volume, so smaller counts, zero and negatives become
  // 3.
  sides = std::max(3, sides);
  const float h = height * 0.5f;
  MeshBuilder b;
  // The side: a seam column of duplicated vertices keeps u continuous from 0 to kUTurns.
  for (int s = 0; s <= sides; ++s) {
    const float a = kTau * s / sides;
    const glm::vec3 out(std::sin(a), 0, std::cos(a));
    const float u = kUTurns * s / sides;
    b.Add(out * radius + glm::vec3(0, -h, 0), out, {u, 0});
    b.Add(out * radius + glm::vec3(0, h, 0), out, {u, 1});
  }
  for (int s = 0; s < sides; ++s) {
    // Each column adds its low vertex, then its high one, so low indices are even: side 2 joins 4
    // and 5 to 6 and 7.
    const int lo0 = 2 * s, hi0 = lo0 + 1, lo1 = lo0 + 2, hi1 = lo0 + 3;
    const float a = kTau * (s + 0.5f) / sides;
    const glm::vec3 out(std::sin(a), 0, std::cos(a));
    b.Tri(lo0, hi0, hi1, out);
    b.Tri(lo0, hi1, lo1, out);
  }
  // Caps with their own flat-normal vertices so the side stays smooth.
  for (const float y : {h, -h}) {
    const glm::vec3 up(0, y > 0 ? 1 : -1, 0);
    const int centre = b.Add({0, y, 0}, up, {0.5f, 0.5f});
    // Taken after the centre is added, so it is the index of the first rim vertex.
    const int first = static_cast<int>(b.v.size());
    for (int s = 0; s < sides; ++s) {
      const float a = kTau * s / sides;
      b.Add({std::sin(a) * radius, y, std::cos(a) * radius}, up,
            {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    // The modulo closes the fan: with 32 sides the last triangle joins rim vertex 31 to 0. Both
    // caps pass the same index order, so only up tells top from bottom.
    for (int s = 0; s < sides; ++s) b.Tri(centre, first + s, first + (s + 1) % sides, up);
  }
  return b.Make("UnitGeom");
}

const std::shared_ptr<Mesh>& ColumnSegment::SharedMesh() {
  static const std::shared_ptr<Mesh> mesh = Build();
  return mesh;
}

void ColumnSegment::Register() {
  Resources::RegisterTemplate(kTemplateName, [](GameObject& root) {
    root.AddComponent<MeshFilter>(SharedMesh());
    auto mat = std::make_shared<Material>(Shader::Find("Standard"), Color(0.95f, 0.95f, 0.97f, 1));
    mat->SetName("Column");
    root.AddComponent<MeshRenderer>(std::move(mat));
  });
}
