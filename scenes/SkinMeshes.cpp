#include "scenes/SkinMeshes.h"

#include <cmath>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"

namespace {
constexpr float kPi = 3.14159265f;

float Wobble(unsigned seed, int i) {
  unsigned h = seed * 2654435761u + static_cast<unsigned>(i) * 40503u;
  h = (h ^ (h >> 15)) * 2246822519u;
  return static_cast<float>((h ^ (h >> 13)) & 1023u) / 1023.0f;
}

// A flat disc of a fan of triangles with its rim pushed in and out.
void Blot(MeshBuilder& b, const glm::vec3& centre, float radius, unsigned seed, int segments, float wobble) {
  const glm::vec3 up(0, 1, 0);
  const int middle = b.Add(centre, up, {0.5f, 0.5f});
  const int first = static_cast<int>(b.v.size());
  for (int s = 0; s < segments; ++s) {
    const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    const float r = radius * (1 - wobble + wobble * 2 * Wobble(seed, s));
    b.Add(centre + glm::vec3(std::sin(a) * r, 0, std::cos(a) * r), up);
  }
  for (int s = 0; s < segments; ++s) b.Tri(middle, first + s, first + (s + 1) % segments, up);
}
}  // namespace

glm::vec3 SkinMeshes::SphereDirection(const glm::vec2& uv) {
  const float theta = kPi * (1 - uv.y);
  const float phi = 2 * kPi * (uv.x - 0.5f);
  return {std::sin(theta) * std::sin(phi), std::cos(theta), -std::sin(theta) * std::cos(phi)};
}

std::shared_ptr<Mesh> SkinMeshes::Sphere(float radius, int segments, int rings) {
  MeshBuilder b;
  for (int r = 0; r <= rings; ++r)
    for (int s = 0; s <= segments; ++s) {
      const glm::vec2 st(static_cast<float>(s) / static_cast<float>(segments),
                         1 - static_cast<float>(r) / static_cast<float>(rings));
      const glm::vec3 d = SphereDirection(st);
      b.Add(d * radius, d, st);
    }
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const int a = r * row + s, c = a + row;
      const glm::vec3 out = b.n[a] + b.n[a + 1] + b.n[c] + b.n[c + 1];
      if (r > 0) b.Tri(a, a + 1, c + 1, out);
      if (r < rings - 1) b.Tri(a, c + 1, c, out);
    }
  return b.Make("SkinSphere");
}

std::shared_ptr<Mesh> SkinMeshes::Splat(float radius, unsigned seed) {
  MeshBuilder b;
  Blot(b, {0, 0, 0}, radius, seed, 28, 0.18f);
  for (int i = 0; i < 5; ++i) {
    const float a = 2 * kPi * Wobble(seed + 7, i);
    const float d = radius * (1.15f + 0.45f * Wobble(seed + 11, i));
    Blot(b, {std::sin(a) * d, 0, std::cos(a) * d}, radius * (0.1f + 0.12f * Wobble(seed + 13, i)), seed + i, 10, 0.1f);
  }
  return b.Make("SkinSplat");
}

std::shared_ptr<Mesh> SkinMeshes::Ring(float inner, float outer, int segments) {
  MeshBuilder b;
  const glm::vec3 up(0, 1, 0);
  for (int s = 0; s <= segments; ++s) {
    const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    const glm::vec3 dir(std::sin(a), 0, std::cos(a));
    const float u = static_cast<float>(s) / static_cast<float>(segments);
    b.Add(dir * inner, up, {u, 0});
    b.Add(dir * outer, up, {u, 1});
  }
  for (int s = 0; s < segments; ++s) {
    const int i = s * 2;
    b.Tri(i, i + 1, i + 3, up);
    b.Tri(i, i + 3, i + 2, up);
  }
  b.Backs();
  return b.Make("SkinRing");
}

std::shared_ptr<Mesh> SkinMeshes::Wing(float span) {
  MeshBuilder b;
  const glm::vec3 facing(0, 0, -1);
  // Finger tips along the top edge, scallops between them along the bottom.
  constexpr int kFingers = 3;
  const int root = b.Add({0, 0.1f * span, 0}, facing);
  const int rootLow = b.Add({0, -0.15f * span, 0}, facing);
  int prevTop = root, prevLow = rootLow;
  for (int f = 1; f <= kFingers; ++f) {
    const float x = span * static_cast<float>(f) / kFingers;
    const float top = 0.1f * span + 0.25f * span * std::sin(kPi * 0.5f * static_cast<float>(f) / kFingers);
    const int tip = b.Add({x, top, 0}, facing);
    const int scallop =
        b.Add({x - 0.5f * span / kFingers, -0.05f * span + 0.12f * span * static_cast<float>(f) / kFingers, 0}, facing);
    const int low = b.Add({x, top - 0.35f * span * (1 - 0.6f * static_cast<float>(f) / kFingers), 0}, facing);
    b.Tri(prevTop, tip, scallop, facing);
    b.Tri(prevTop, scallop, prevLow, facing);
    b.Tri(scallop, tip, low, facing);
    prevTop = tip;
    prevLow = low;
  }
  b.Backs();
  return b.Make("SkinWing");
}

std::shared_ptr<Mesh> SkinMeshes::Cone(float radius, float height, int segments) {
  MeshBuilder b;
  const int tip = b.Add({0, height, 0}, {0, 1, 0});
  const int first = static_cast<int>(b.v.size());
  for (int s = 0; s < segments; ++s) {
    const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    const glm::vec3 dir(std::sin(a), 0, std::cos(a));
    b.Add(dir * radius, glm::normalize(dir * height + glm::vec3(0, radius, 0)));
  }
  for (int s = 0; s < segments; ++s) {
    const int i = first + s, j = first + (s + 1) % segments;
    b.Tri(tip, i, j, b.n[i] + b.n[j]);
  }
  const int base = b.Add({0, 0, 0}, {0, -1, 0});
  for (int s = 0; s < segments; ++s) b.Tri(base, first + s, first + (s + 1) % segments, {0, -1, 0});
  return b.Make("SkinCone");
}
