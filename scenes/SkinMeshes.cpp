/*
 * Computes vertices and normals into a MeshBuilder and joins them with triangles, each given a
 * vector it must face along, so the order of its corners need not be worked out by hand. Smooth
 * surfaces share vertices between neighbours, while flat facets get their own copies so that each
 * can carry a single normal. Sheets seen from both sides call Backs after their last front
 * triangle. Sphere, Shaped and Faceted all place their vertices by SphereDirection, so one picture
 * painted by direction fits each of them. The drill and star functions build no mesh: they give a
 * radius for a direction, in the form Shaped takes.
 */
#include "scenes/SkinMeshes.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"

namespace {
constexpr float kPi = 3.14159265f;

// A repeatable pseudo-random number from 0 to 1 for a seed and an index. Unsigned products wrap
// round by definition, and the lowest ten bits of the mix, 0 to 1023, are divided by 1023. The
// same seed therefore always gives the same shape.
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
    // A Wobble of 0 gives 1 - wobble and a Wobble of 1 gives 1 + wobble: for radius 1 and wobble
    // 0.18 the rim stays between 0.82 and 1.18.
    const float r = radius * (1 - wobble + wobble * 2 * Wobble(seed, s));
    b.Add(centre + glm::vec3(std::sin(a) * r, 0, std::cos(a) * r), up);
  }
  // The remainder closes the fan: with 28 segments the last triangle joins rim vertex 27 to vertex
  // 0.
  for (int s = 0; s < segments; ++s) b.Tri(middle, first + s, first + (s + 1) % segments, up);
}

// Triangles over a (rings + 1) × (segments + 1) grid of vertices laid out pole to pole, each turned to face
// along the sum of its quad's four outward vectors. The quads at the poles have one edge of zero length: only
// their one real triangle is made.
void StitchPoleToPole(MeshBuilder& b, int segments, int rings, const std::vector<glm::vec3>& outward) {
  // The first and last columns lie in the same place but differ in u, hence the extra vertex per
  // ring; 48 segments and 32 rings make 49 * 33 = 1617 vertices. Indices count from 0, so the grid
  // must be the first thing in the builder. At least two rings are needed, since with one both
  // conditions below fail and no triangle is made.
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const int a = r * row + s, c = a + row;
      const glm::vec3 out = outward[a] + outward[a + 1] + outward[c] + outward[c + 1];
      if (r > 0) b.Tri(a, a + 1, c + 1, out);
      if (r < rings - 1) b.Tri(a, c + 1, c, out);
    }
}
}  // namespace

// Theta runs down from the top pole and phi round the y axis. For example (0.5, 0.5) gives theta =
// 90° and phi = 0, which is (0, 0, -1), and u = 0.75 gives (1, 0, 0). Both u = 0 and u = 1 end at
// +z, where the seam is.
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
      // On a sphere round the origin the direction is also the normal.
      b.Add(d * radius, d, st);
    }
  StitchPoleToPole(b, segments, rings, b.n);
  return b.Make("SkinSphere");
}

std::shared_ptr<Mesh> SkinMeshes::Splat(float radius, unsigned seed) {
  MeshBuilder b;
  Blot(b, {0, 0, 0}, radius, seed, 28, 0.18f);
  for (int i = 0; i < 5; ++i) {
    // Different seed offsets keep a droplet's angle, distance and size from rising and falling
    // together. The distance runs from 1.15 to 1.6 radii and the size from 0.1 to 0.22.
    const float a = 2 * kPi * Wobble(seed + 7, i);
    const float d = radius * (1.15f + 0.45f * Wobble(seed + 11, i));
    Blot(b, {std::sin(a) * d, 0, std::cos(a) * d}, radius * (0.1f + 0.12f * Wobble(seed + 13, i)), seed + i, 10, 0.1f);
  }
  return b.Make("SkinSplat");
}

std::shared_ptr<Mesh> SkinMeshes::Ring(float inner, float outer, int segments) {
  MeshBuilder b;
  const glm::vec3 up(0, 1, 0);
  // The first column is repeated at the end so that u reaches 1 there instead of running back to 0
  // across the last segment.
  for (int s = 0; s <= segments; ++s) {
    const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    const glm::vec3 dir(std::sin(a), 0, std::cos(a));
    const float u = static_cast<float>(s) / static_cast<float>(segments);
    b.Add(dir * inner, up, {u, 0});
    b.Add(dir * outer, up, {u, 1});
  }
  for (int s = 0; s < segments; ++s) {
    // Each column adds its inner vertex and then its outer one, so i and i + 1 are this column and
    // i + 2 and i + 3 the next.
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
    // The top edge rises along a quarter sine: for span 1 the tips are at about 0.225, 0.317 and
    // 0.35.
    const float top = 0.1f * span + 0.25f * span * std::sin(kPi * 0.5f * static_cast<float>(f) / kFingers);
    const int tip = b.Add({x, top, 0}, facing);
    const int scallop =
        b.Add({x - 0.5f * span / kFingers, -0.05f * span + 0.12f * span * static_cast<float>(f) / kFingers, 0}, facing);
    const int low = b.Add({x, top - 0.35f * span * (1 - 0.6f * static_cast<float>(f) / kFingers), 0}, facing);
    // Three triangles fan round the scallop to fill the panel between two fingers; this finger's
    // tip and low point then become the near edge of the next panel.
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
    // The side climbs by height while going inwards by radius, so the vector with height outwards
    // and radius upwards is at right angles to it.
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

std::shared_ptr<Mesh> SkinMeshes::Shaped(const Radius& radiusAt, int segments, int rings) {
  // The surface is where |p| equals radiusAt(p / |p|); the gradient of the difference is its normal.
  const auto away = [&radiusAt](const glm::vec3& p) {
    // Divides by the length, so p must not be the centre: radiusAt has to stay well above kStep.
    const float length = glm::length(p);
    return length - radiusAt(p / length);
  };
  constexpr float kStep = 1e-3f;
  MeshBuilder b;
  for (int r = 0; r <= rings; ++r)
    for (int s = 0; s <= segments; ++s) {
      const glm::vec2 st(static_cast<float>(s) / static_cast<float>(segments),
                         1 - static_cast<float>(r) / static_cast<float>(rings));
      const glm::vec3 d = SphereDirection(st);
      const glm::vec3 p = d * radiusAt(d);
      // Central differences along the three axes. The common factor 1 / (2 * kStep) is left out
      // because the result is normalised below.
      const glm::vec3 g(away(p + glm::vec3(kStep, 0, 0)) - away(p - glm::vec3(kStep, 0, 0)),
                        away(p + glm::vec3(0, kStep, 0)) - away(p - glm::vec3(0, kStep, 0)),
                        away(p + glm::vec3(0, 0, kStep)) - away(p - glm::vec3(0, 0, kStep)));
      const float length = glm::length(g);
      // Where the gradient vanishes there is nothing to normalise, so the plain direction stands
      // in for the normal.
      b.Add(p, length > 1e-9f ? g / length : d, st);
    }
  // Positions serve as outward vectors here because every vertex lies along its own direction from
  // the centre, whereas the normals tilt at creases.
  StitchPoleToPole(b, segments, rings, b.v);
  return b.Make("SkinShaped");
}

std::shared_ptr<Mesh> SkinMeshes::Faceted(float radius, int segments, int rings) {
  MeshBuilder b;
  const auto corner = [&](int r, int s) {
    const glm::vec2 st(static_cast<float>(s) / static_cast<float>(segments),
                       1 - static_cast<float>(r) / static_cast<float>(rings));
    return std::pair{SphereDirection(st) * radius, st};
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const auto [p0, t0] = corner(r, s);
      const auto [p1, t1] = corner(r, s + 1);
      const auto [p2, t2] = corner(r + 1, s + 1);
      const auto [p3, t3] = corner(r + 1, s);
      // At a pole two corners meet and the quad is a triangle; its normal comes from the sides that remain.
      const glm::vec3 centre = p0 + p1 + p2 + p3;
      // In the top ring p0 and p1 coincide, so p1 - p0 would be zero and so would the cross
      // product; p2 and p3 are used instead. In the bottom ring p2 and p3 coincide, and p1 and p2
      // still span the facet.
      glm::vec3 n = glm::cross(r == 0 ? p2 - p0 : p1 - p0, r == 0 ? p3 - p0 : p2 - p0);
      n = glm::normalize(glm::dot(n, centre) < 0 ? -n : n);
      const int i = b.Add(p0, n, t0);
      b.Add(p1, n, t1);
      b.Add(p2, n, t2);
      b.Add(p3, n, t3);
      if (r > 0) b.Tri(i, i + 1, i + 2, n);
      if (r < rings - 1) b.Tri(i, i + 2, i + 3, n);
    }
  return b.Make("SkinFaceted");
}

std::shared_ptr<Mesh> SkinMeshes::Gem(float radius, int sides) {
  MeshBuilder b;
  std::vector<Color> tints;
  const Color kTints[] = {Color(1, 1, 1, 1),        Color(0.62f, 0.86f, 1, 1), Color(0.8f, 0.7f, 1, 1),
                          Color(1, 0.74f, 0.9f, 1), Color(0.7f, 1, 0.88f, 1),  Color(1, 0.95f, 0.7f, 1)};
  const float step = 2 * kPi / static_cast<float>(sides);
  // A point of the rings, given for a gem of radius 1.
  const auto at = [&](float angle, float r, float y) {
    // The minus sign makes angle 0 face -z, as the middle of the sphere's picture does.
    return glm::vec3(std::sin(angle) * r, y, -std::cos(angle) * r) * radius;
  };
  // The gem holds its centre, so a facet faces away from it.
  const auto facet = [&](const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, int tint) {
    glm::vec3 n = glm::normalize(glm::cross(p1 - p0, p2 - p0));
    if (glm::dot(n, p0 + p1 + p2) < 0) n = -n;
    const int i = b.Add(p0, n);
    b.Add(p1, n);
    b.Add(p2, n);
    b.Tri(i, i + 1, i + 2, n);
    const Color c = kTints[static_cast<unsigned>(tint) % std::size(kTints)];
    // One tint per vertex, in the order the vertices were added; the colours must stay as many as
    // the vertices, so vertices may only be added through facet.
    tints.insert(tints.end(), {c, c, c});
  };
  const glm::vec3 tableMiddle = at(0, 0, 0.48f), point = at(0, 0, -1);
  for (int k = 0; k < sides; ++k) {
    const float a = step * static_cast<float>(k);
    const glm::vec3 table0 = at(a, 0.55f, 0.48f), table1 = at(a + step, 0.55f, 0.48f);
    // The girdle corners are turned half a step from the table corners, which makes the crown a
    // zigzag of triangles pointing down and up by turns. The lower corners at -0.42 are back in
    // line with the table's.
    const glm::vec3 girdle = at(a + step / 2, 1, 0.12f), girdleBefore = at(a - step / 2, 1, 0.12f);
    const glm::vec3 girdleNext = at(a + 1.5f * step, 1, 0.12f);
    const glm::vec3 low = at(a + step / 2, 1, 0.02f), lowNext = at(a + 1.5f * step, 1, 0.02f);
    const glm::vec3 mid = at(a + step, 0.5f, -0.42f), midBefore = at(a, 0.5f, -0.42f);
    facet(tableMiddle, table0, table1, 0);
    facet(table0, table1, girdle, k * 7 + 1);
    facet(girdleBefore, girdle, table0, k * 5 + 2);
    // The two halves of a girdle quad get the same tint number, so they read as one facet.
    facet(girdle, girdleNext, lowNext, k * 3 + 4);
    facet(girdle, lowNext, low, k * 3 + 4);
    facet(low, lowNext, mid, k * 11 + 3);
    facet(midBefore, mid, low, k * 13 + 5);
    facet(midBefore, mid, point, k * 2);
  }
  auto mesh = b.Make("SkinGem");
  mesh->SetColors(std::move(tints));
  return mesh;
}

std::shared_ptr<Mesh> SkinMeshes::Torus(float radius, float tube, int segments, int sides) {
  MeshBuilder b;
  for (int i = 0; i <= segments; ++i) {
    const float u = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec3 dir(std::sin(u), 0, std::cos(u));
    for (int j = 0; j <= sides; ++j) {
      const float w = 2 * kPi * static_cast<float>(j) / static_cast<float>(sides);
      // The normal turns round the tube: outwards at w = 0, up at a quarter turn, towards the axis
      // at a half. The vertex is then the centre of the tube plus the normal times tube.
      const glm::vec3 n = dir * std::cos(w) + glm::vec3(0, std::sin(w), 0);
      b.Add(dir * radius + n * tube, n,
            {static_cast<float>(i) / static_cast<float>(segments), static_cast<float>(j) / static_cast<float>(sides)});
    }
  }
  const int row = sides + 1;
  for (int i = 0; i < segments; ++i)
    for (int j = 0; j < sides; ++j) {
      const int a = i * row + j, c = a + row;
      // Two opposite corners' normals add up to a vector that points out of the tube across the
      // quad, which both triangles can face along.
      b.Tri(a, c, c + 1, b.n[a] + b.n[c + 1]);
      b.Tri(a, c + 1, a + 1, b.n[a] + b.n[c + 1]);
    }
  return b.Make("SkinTorus");
}

std::shared_ptr<Mesh> SkinMeshes::Crystal(float radius, float length) {
  MeshBuilder b;
  constexpr int kSides = 6;
  const float shoulder = length * 0.72f;
  const glm::vec3 tip(0, length, 0);
  for (int k = 0; k < kSides; ++k) {
    const float a0 = 2 * kPi * static_cast<float>(k) / kSides, a1 = 2 * kPi * static_cast<float>(k + 1) / kSides;
    const glm::vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
    // The sum of the directions to two neighbouring corners points through the middle of the face
    // between them, which is that face's normal.
    const glm::vec3 side = glm::normalize(d0 + d1);
    const int i = b.Add(d0 * radius, side);
    b.Add(d1 * radius, side);
    b.Add(d1 * radius + glm::vec3(0, shoulder, 0), side);
    b.Add(d0 * radius + glm::vec3(0, shoulder, 0), side);
    b.Tri(i, i + 1, i + 2, side);
    b.Tri(i, i + 2, i + 3, side);
    const glm::vec3 top0 = d0 * radius + glm::vec3(0, shoulder, 0), top1 = d1 * radius + glm::vec3(0, shoulder, 0);
    glm::vec3 n = glm::normalize(glm::cross(top1 - top0, tip - top0));
    // The cap leans outwards as well as up, so a normal that points against the side's is the
    // wrong one of the two.
    if (glm::dot(n, side) < 0) n = -n;
    const int j = b.Add(top0, n);
    b.Add(top1, n);
    b.Add(tip, n);
    b.Tri(j, j + 1, j + 2, n);
  }
  return b.Make("SkinCrystal");
}

std::shared_ptr<Mesh> SkinMeshes::Crown(float radius, float height, int points) {
  MeshBuilder b;
  // Each point takes two columns, a peak and a valley: 5 points make 10 columns. The count is
  // always even, so the repeated last column is a peak like the first and the band closes without
  // a step.
  const int columns = points * 2;
  for (int j = 0; j <= columns; ++j) {
    const float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(columns);
    const glm::vec3 out(std::sin(a), 0, std::cos(a));
    const float top = j % 2 == 0 ? height : height * 0.5f;
    const float u = static_cast<float>(j) / static_cast<float>(columns);
    b.Add(out * radius, out, {u, 0});
    // The points lean out a little, as a crown's do.
    b.Add(out * (radius * (1 + 0.12f * top / height)) + glm::vec3(0, top, 0), out, {u, 1});
  }
  for (int j = 0; j < columns; ++j) {
    const int i = j * 2;
    b.Tri(i, i + 1, i + 3, b.n[i]);
    b.Tri(i, i + 3, i + 2, b.n[i]);
  }
  b.Backs();
  return b.Make("SkinCrown");
}

std::shared_ptr<Mesh> SkinMeshes::Plume(float span, int feathers, float spread) {
  MeshBuilder b;
  const glm::vec3 facing(0, 0, -1);
  for (int i = 0; i < feathers; ++i) {
    // Feathers stand in the middle of equal shares of the fan: 5 of them sit at 0.1, 0.3, 0.5, 0.7
    // and 0.9, so a spread of 100 degrees puts them from -40 to 40.
    const float along = (static_cast<float>(i) + 0.5f) / static_cast<float>(feathers);
    const float angle = glm::radians(spread * (along - 0.5f));
    const glm::vec3 dir(std::cos(angle), std::sin(angle), 0), across(-std::sin(angle), std::cos(angle), 0);
    const float length = span * (0.7f + 0.3f * std::sin(kPi * along));
    // Each feather sits a hair in front of the one before, so overlaps do not flicker.
    const glm::vec3 lift(0, 0, -0.004f * span * static_cast<float>(i));
    // Each feather is a kite: it starts at 4% of the span, is widest at 55% of its length and ends
    // in a tip.
    const int root = b.Add(dir * (0.04f * span) + lift, facing);
    const int left = b.Add(dir * (0.55f * length) + across * (0.09f * length) + lift, facing);
    const int tip = b.Add(dir * length + lift, facing);
    const int right = b.Add(dir * (0.55f * length) - across * (0.09f * length) + lift, facing);
    b.Tri(root, left, tip, facing);
    b.Tri(root, tip, right, facing);
  }
  b.Backs();
  return b.Make("SkinPlume");
}

float SkinMeshes::DrillThread(const glm::vec3& d) {
  // Two threads wind round the bit, fading out on the dome and before the point, where they would crowd.
  const float u = std::atan2(d.x, -d.z) / kPi + 2.6f * d.y;
  const float wave = 0.5f + 0.5f * std::cos(2 * kPi * u);
  const float ridge = glm::smoothstep(0.25f, 0.75f, wave);
  // The zone is 0 from d.y = 0.3 upwards and full from 0.18 down, then fades out again between
  // -0.92 and -0.97. Where it is 0 the result is 1, which means no groove.
  const float zone = glm::clamp((0.3f - d.y) / 0.12f, 0.0f, 1.0f) * glm::clamp((d.y + 0.97f) / 0.05f, 0.0f, 1.0f);
  return 1 - zone * (1 - ridge);
}

float SkinMeshes::DrillRadius(const glm::vec3& d) {
  constexpr float kBall = 0.5f;
  // Below the middle the surface is the cone x + |y| = 0.5 (in the radial plane), meeting the dome at the rim.
  const float across = std::sqrt(std::max(0.0f, 1 - d.y * d.y));
  // At radius r the point is (r * across, r * d.y), so r * (across - d.y) = 0.5 below the middle.
  // That gives 0.5 at the rim and at the point, and about 0.354 at 45 degrees down.
  const float outline = d.y >= 0 ? kBall : kBall / (across - d.y);
  return outline * (1 - 0.09f * (1 - DrillThread(d)));
}

float SkinMeshes::StarRadius(const glm::vec3& d) {
  constexpr float kTip = 0.62f, kInner = 0.3f, kDepth = 0.3f;
  const float across = std::sqrt(d.x * d.x + d.y * d.y);
  const float angle = std::atan2(d.x, d.y);
  // The cosine's size repeats every 72 degrees, which makes five points. Straight up it is 1 and
  // the reach is 0.62; at 36 degrees it is 0 and the reach is 0.3.
  const float reach = kInner + (kTip - kInner) * std::pow(std::abs(std::cos(2.5f * angle)), 1.5f);
  // A flattened ellipsoid whose outline in the picture plane is the star.
  const float a = across / reach, b = d.z / kDepth;
  // Along z across is 0, which leaves the depth of 0.3; in the picture plane d.z is 0, which
  // leaves the reach.
  return 1 / std::sqrt(a * a + b * b);
}
