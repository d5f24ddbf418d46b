#include "scenes/BallSpot.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/References.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "play/mc.h"
#include "tower/Base.h"

namespace {
// A disc a hair above the surface, so it never flickers into the piece.
constexpr float kLift = 0.03f;
// At the fade height the disc keeps this share of its size and opacity.
constexpr float kSmallest = 0.65f;
constexpr float kFaintest = 0.3f;

bool IsPiece(const GameObject& go) {
  return go.CompareTag("Untagged") || go.CompareTag("Fail") || go.CompareTag("Finish");
}

// Distance along a ray to a triangle (Möller and Trumbore), none when it misses.
std::optional<float> HitTriangle(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a, const glm::vec3& b,
                                 const glm::vec3& c) {
  const glm::vec3 e1 = b - a, e2 = c - a, p = glm::cross(d, e2);
  const float det = glm::dot(e1, p);
  if (std::abs(det) < 1e-9f) return std::nullopt;
  const glm::vec3 s = o - a;
  const float u = glm::dot(s, p) / det;
  if (u < 0 || u > 1) return std::nullopt;
  const glm::vec3 q = glm::cross(s, e1);
  const float v = glm::dot(d, q) / det;
  if (v < 0 || u + v > 1) return std::nullopt;
  const float t = glm::dot(e2, q) / det;
  if (t < 0) return std::nullopt;
  return t;
}

// Whether a ray from o along d meets the box (slabs), so most pieces are ruled out before any triangle.
bool RayMeetsBox(const glm::vec3& o, const glm::vec3& d, const Bounds& box) {
  const glm::vec3 lo = box.min(), hi = box.max();
  float near = 0, far = std::numeric_limits<float>::max();
  for (int k = 0; k < 3; ++k) {
    if (std::abs(d[k]) < 1e-9f) {
      if (o[k] < lo[k] || o[k] > hi[k]) return false;
      continue;
    }
    float t0 = (lo[k] - o[k]) / d[k], t1 = (hi[k] - o[k]) / d[k];
    if (t0 > t1) std::swap(t0, t1);
    near = std::max(near, t0);
    far = std::min(far, t1);
    if (near > far) return false;
  }
  return true;
}

// Distance along the ray to the nearest triangle of the mesh, if any. An affine map keeps a ray's
// parameter, so it is also the world distance below the ray's start.
std::optional<float> HitMesh(const Mesh& mesh, const glm::vec3& o, const glm::vec3& d) {
  const auto& v = mesh.vertices();
  std::optional<float> nearest;
  for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
    const std::vector<int>& tris = mesh.GetTriangles(sub);
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
      if (auto t = HitTriangle(o, d, v[tris[i]], v[tris[i + 1]], v[tris[i + 2]]); t && (!nearest || *t < *nearest))
        nearest = t;
  }
  return nearest;
}
}  // namespace

std::optional<float> BallSpot::SurfaceBelow(const glm::vec3& from) const {
  const Base* base = Base::Instance();
  const mc* ballController = mc::Instance();
  if (!base || !ballController) return std::nullopt;
  const int count = static_cast<int>(base->platforms.size());
  const int first = std::clamp(ballController->currentPlayformId, 0, std::max(0, count - 1));
  // The layers run from the top down: the first one with a piece under the ball is where it lands.
  for (int i = first; i < std::min(count, first + layersAhead); ++i) {
    GameObject* layer = base->platforms[static_cast<std::size_t>(i)].get();
    if (!layer || !layer->activeInHierarchy()) continue;
    const glm::mat4 toLayer = glm::inverse(layer->transform()->localToWorldMatrix());
    const glm::vec3 o(toLayer * glm::vec4(from, 1)), d(toLayer * glm::vec4(0, -1, 0, 0));
    std::optional<float> nearest;
    LayerPieces& gathered = PiecesOf(*layer);
    for (const Piece& p : gathered.pieces) {
      const MeshFilter* filter = p.filter.get();
      if (!filter || filter->sharedMesh() != p.mesh) {
        gathered.stamp = 0;
        continue;
      }
      if (!RayMeetsBox(o, d, p.box)) continue;
      const GameObject* piece = p.object.get();
      // A broken piece has lost its collider: the ball falls through it, so no shadow lies on it.
      const MeshCollider* collider = p.collider.get();
      if (!piece || !piece->activeInHierarchy() || !collider || !collider->enabled()) continue;
      const glm::vec3 po(p.fromLayer * glm::vec4(o, 1)), pd(p.fromLayer * glm::vec4(d, 0));
      if (auto t = HitMesh(*p.mesh, po, pd); t && (!nearest || *t < *nearest)) nearest = t;
    }
    if (nearest) return from.y - *nearest;
  }
  return std::nullopt;
}

BallSpot::LayerPieces& BallSpot::PiecesOf(GameObject& layer) const {
  const Transform* layerTransform = layer.transform();
  const std::uint64_t stamp = layerTransform->childrenStamp();
  auto found = std::find_if(layers_.begin(), layers_.end(), [&](const LayerPieces& l) { return l.layer == &layer; });
  if (found != layers_.end() && found->stamp == stamp &&
      std::all_of(found->pieces.begin(), found->pieces.end(), [](const Piece& p) { return bool(p.object); }))
    return *found;
  if (found == layers_.end()) {
    // Only the few layers around the ball are searched: forget the ones it has left behind.
    std::erase_if(layers_, [](const LayerPieces& l) { return !l.layer; });
    if (layers_.size() > static_cast<std::size_t>(2 * std::max(1, layersAhead))) layers_.erase(layers_.begin());
    found = layers_.insert(layers_.end(), LayerPieces{&layer, stamp, {}});
  }
  found->stamp = stamp;
  found->pieces.clear();
  const glm::mat4 toLayer = glm::inverse(layerTransform->localToWorldMatrix());
  for (Transform* child : layerTransform->children()) {
    GameObject* piece = child->gameObject();
    if (!IsPiece(*piece)) continue;
    MeshFilter* filter = piece->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh() || !piece->GetComponent<MeshRenderer>()) continue;
    const glm::mat4 toMesh = toLayer * child->localToWorldMatrix();
    found->pieces.push_back({piece, piece->GetComponent<MeshCollider>(), filter, filter->sharedMesh(),
                             glm::inverse(toMesh), filter->sharedMesh()->bounds().Transformed(toMesh)});
  }
  return *found;
}

void BallSpot::LateUpdate() {
  MeshRenderer* renderer = disc.get();
  if (!renderer) return;
  const GameObject* b = ball.get();
  const std::optional<float> surface =
      b && b->activeInHierarchy() ? SurfaceBelow(b->transform()->position()) : std::nullopt;
  renderer->SetEnabled(surface.has_value());
  if (!surface) return;
  const glm::vec3 at = b->transform()->position();
  const float height = std::max(0.0f, at.y - ballRadius - *surface);
  const float k = std::clamp(height / fadeHeight, 0.0f, 1.0f);
  const float scale = size * (1 - (1 - kSmallest) * k);
  renderer->transform()->SetPosition({at.x, *surface + kLift, at.z});
  renderer->transform()->SetLocalScale({scale, scale, 1});
  if (Material* m = renderer->sharedMaterial().get()) {
    Color c = m->color();
    c.a = opacity * (1 - (1 - kFaintest) * k);
    m->SetColor("_Color", c);
  }
}

void BallSpot::DeclareReferences(References& refs) {
  refs.Field("ball", ball, References::kRequired);
  refs.Field("disc", disc, References::kRequired);
}
