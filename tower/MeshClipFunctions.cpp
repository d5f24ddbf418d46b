#include "tower/MeshClipFunctions.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "services/Debug.h"
#include "tower/Line.h"

namespace {
// The grown vertex data of one cut, with the world position of every vertex
// kept in step so the keep pass need not transform them again.
struct Geometry {
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec2> uv;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec3> world;
};

// An exactly equal position takes the later index but keeps its place, as a
// dictionary assignment does; getIndex walks the places in order.
void Put(MeshClipFunctions::IndexMap& map, const glm::vec3& p, int index) {
  for (auto& [pos, i] : map)
    if (pos == p) {
      i = index;
      return;
    }
  map.emplace_back(p, index);
}

// Appends the crossing of one edge; returns the new vertex index.
int AddCrossing(Geometry& g, const MeshClipFunctions::IndexMap& map, const glm::mat4& toLocal, const Line& edge,
                const glm::vec3& world, float K) {
  const int index = static_cast<int>(g.vertices.size());
  g.vertices.push_back(glm::vec3(toLocal * glm::vec4(world, 1)));
  g.world.push_back(world);
  const int i0 = MeshClipFunctions::getIndex(map, edge._v0);
  const int i1 = MeshClipFunctions::getIndex(map, edge._v1);
  if (!g.uv.empty()) g.uv.push_back(glm::mix(g.uv[i0], g.uv[i1], K));
  // A mesh without normals stays without: the renderer then lights it flat.
  if (!g.normals.empty()) g.normals.push_back(glm::mix(g.normals[i0], g.normals[i1], K));
  return index;
}

// Writes the three triangles that replace a, b, c split around the lone vertex
// s; false when s is none of the three (the triangle is then left alone).
bool Split(std::vector<int>& out, int a, int b, int c, int is, int io, int x1, int x2) {
  auto X = [&](int q) { return io == q ? x1 : x2; };
  if (is == b) {
    const int xba = X(a), xbc = X(c);
    out.insert(out.end(), {a, xba, xbc, xbc, xba, b, a, xbc, c});
  } else if (is == c) {
    const int xcb = X(b), xca = X(a);
    out.insert(out.end(), {a, b, xcb, xca, xcb, c, xca, a, xcb});
  } else if (is == a) {
    const int xab = X(b), xac = X(c);
    out.insert(out.end(), {a, xab, xac, xab, b, c, c, xac, xab});
  } else {
    return false;
  }
  return true;
}

// The plane-space height above the plane of the vertex farthest from it.
float FarthestHeight(const M_Plane& plane, const glm::quat& inv, const glm::vec3& a, const glm::vec3& b,
                     const glm::vec3& c) {
  float best = (inv * a).y - plane.Y;
  for (const glm::vec3* p : {&b, &c}) {
    const float h = (inv * *p).y - plane.Y;
    if (std::abs(h) > std::abs(best)) best = h;
  }
  return best;
}
}  // namespace

void MeshClipFunctions::SetPlane(float y, const glm::quat& rotation) { _CutPlane = M_Plane(y, rotation); }

void MeshClipFunctions::Update() {
  if (!_CutPlane) return;
  const M_Plane plane = *_CutPlane;
  _CutPlane.reset();
  Cut(plane);
}

int MeshClipFunctions::getIndex(const IndexMap& map, const glm::vec3& position) {
  for (const auto& [pos, index] : map)
    if (Line::SamePoint(pos, position)) return index;
  return -1;
}

void MeshClipFunctions::Cut(const M_Plane& plane) {
  auto* filter = GetComponent<MeshFilter>();
  if (!filter) {
    Debug::LogWarning("MeshClipFunctions on '" + name() + "': no MeshFilter to cut");
    return;
  }
  Mesh* mesh = filter->mesh();
  const glm::mat4 toWorld = transform()->localToWorldMatrix();
  const glm::mat4 toLocal = glm::inverse(toWorld);

  Geometry g{mesh->vertices(), mesh->uv(), mesh->normals(), {}};
  g.world.reserve(g.vertices.size());
  for (const glm::vec3& v : g.vertices) g.world.push_back(glm::vec3(toWorld * glm::vec4(v, 1)));
  plane.draw();

  // Split pass. Writing into a new list is the same as inserting in place:
  // i is the position the next source triangle has in the grown list.
  const std::vector<int> source = mesh->triangles();
  std::vector<int> tris;
  tris.reserve(source.size() * 2);
  IndexMap map;
  for (std::size_t s = 0; s < source.size(); s += 3) {
    const int a = source[s], b = source[s + 1], c = source[s + 2];
    const std::size_t i = tris.size();
    if (i > static_cast<std::size_t>(kSplitIndexLimit)) {
      tris.insert(tris.end(), {a, b, c});
      continue;
    }
    const glm::vec3 wa = g.world[a], wb = g.world[b], wc = g.world[c];
    map.clear();
    Put(map, wa, a);
    Put(map, wb, b);
    Put(map, wc, c);
    const ContactInfo info = plane.getContactInfo(wa, wb, wc);
    if (!info.hasCollide()) {
      tris.insert(tris.end(), {a, b, c});
      continue;
    }
    const Line& e1 = info._collideInfos[0].first;
    const Line& e2 = info._collideInfos[1].first;
    const int x1 = AddCrossing(g, map, toLocal, e1, info._collideInfos[0].second, info.Ks[0].second);
    const int x2 = AddCrossing(g, map, toLocal, e2, info._collideInfos[1].second, info.Ks[1].second);
    const glm::vec3 lone = e1.commonVec3(e2);
    const int is = getIndex(map, lone);
    const int io = getIndex(map, e1.getAnOtherPoint(lone));
    if (!Split(tris, a, b, c, is, io, x1, x2)) tris.insert(tris.end(), {a, b, c});
  }

  // Keep pass: a triangle stays when its farthest vertex lies above the plane.
  const glm::quat inv = glm::inverse(plane.rotation);
  std::vector<int> kept;
  kept.reserve(tris.size());
  for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
    const float h = FarthestHeight(plane, inv, g.world[tris[t]], g.world[tris[t + 1]], g.world[tris[t + 2]]);
    if (h > std::numeric_limits<float>::denorm_min()) kept.insert(kept.end(), {tris[t], tris[t + 1], tris[t + 2]});
  }
  // Cutting everything away would leave an invisible column: keep it whole.
  if (kept.empty()) return;
  const bool hadUV = !mesh->uv().empty();
  mesh->SetVertices(std::move(g.vertices));
  mesh->SetTriangles(std::move(kept));
  if (hadUV) mesh->SetUV(std::move(g.uv));
  mesh->SetNormals(std::move(g.normals));
}
