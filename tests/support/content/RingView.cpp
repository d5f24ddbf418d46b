/*
 * Finds the gaps in a tower ring that the ball fits through and the camera can see. The
 * constructor flattens the colliding meshes to triangles on the ground plane; Covers tests a point
 * against them and OpenFor a ball's footprint. WidestShown adds the camera tests for each whole
 * degree and takes the longest run. The triangles are a snapshot, so a ring that has turned needs
 * a new RingView.
 */
#include "support/RingView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "scenes/ColumnSegment.h"
#include "scenes/TowerContent.h"

namespace {
constexpr float kPath = TowerContent::kBallPathRadius;

// Whether the line from the camera to a point passes through the column.
bool BehindColumn(glm::vec3 eye, glm::vec3 p) {
  const glm::vec2 a{eye.x, eye.z}, d = glm::vec2{p.x, p.z} - a;
  // Finds the point of the sight line nearest the axis at x = z = 0, with the clamp keeping it
  // between eye and target. The 1e-6 floor prevents a division by zero when one is straight above
  // the other.
  const float t = std::clamp(-glm::dot(a, d) / std::max(glm::dot(d, d), 1e-6f), 0.0f, 1.0f);
  return glm::length(a + t * d) < ColumnSegment::kRadius;
}

// Whether a ring above hides the point: the line of sight crosses that ring's top or bottom over one of its pieces.
bool HiddenByRingAbove(glm::vec3 eye, glm::vec3 p, const std::vector<RingView>& above) {
  for (const RingView& ring : above)
    for (const float face : {ring.y() + TowerContent::kPieceHeight / 2, ring.y() - TowerContent::kPieceHeight / 2}) {
      // Skips a face that does not lie strictly between eye and point, which also rules out a zero
      // divisor below. With the eye at height 10, the face at 4 and the point at 0, the crossing
      // is 0.6 of the way along.
      if ((eye.y - face) * (p.y - face) >= 0) continue;
      const glm::vec3 x = eye + (p - eye) * ((face - eye.y) / (p.y - eye.y));
      if (ring.Covers({x.x, x.z})) return true;
    }
  return false;
}

// The sign tells on which side of the line from a to b the point q lies; zero means on the line.
float Side(glm::vec2 a, glm::vec2 b, glm::vec2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); }
}  // namespace

RingView::RingView(const GameObject& entry) : y_(entry.transform()->position().y) {
  for (Transform* t : entry.transform()->children()) {
    const GameObject& piece = *t->gameObject();
    const auto* filter = piece.GetComponent<MeshFilter>();
    if (!piece.activeSelf() || !piece.GetComponent<MeshCollider>() || !filter || !filter->sharedMesh()) continue;
    const Mesh& mesh = *filter->sharedMesh();
    const std::vector<int> index = mesh.triangles();
    for (std::size_t i = 0; i + 2 < index.size(); i += 3) {
      std::array<glm::vec2, 3> flat;
      for (int k = 0; k < 3; ++k) {
        const glm::vec3 w = t->TransformPoint(mesh.vertices()[index[i + k]]);
        flat[k] = {w.x, w.z};
      }
      triangles_.push_back(flat);
    }
  }
}

bool RingView::Covers(glm::vec2 p) const {
  for (const auto& t : triangles_) {
    const float d0 = Side(t[0], t[1], p), d1 = Side(t[1], t[2], p), d2 = Side(t[2], t[0], p);
    const bool below = (d0 < 0) || (d1 < 0) || (d2 < 0);
    const bool above = (d0 > 0) || (d1 > 0) || (d2 > 0);
    // The point is inside when no two signs are opposed, whichever way the triangle winds. A point
    // on an edge counts as covered.
    if (!(below && above)) return true;
  }
  return false;
}

bool RingView::OpenFor(float degrees) const {
  const float halfWidth = glm::degrees(kBallRadius / kPath);
  // Nine samples stand for the ball's footprint: three angles across its width at three distances
  // from the axis.
  for (const float a : {degrees - halfWidth, degrees, degrees + halfWidth})
    for (const float r : {kPath - kBallRadius, kPath, kPath + kBallRadius}) {
      const glm::vec3 p = OnPath(a, r, y_);
      if (Covers({p.x, p.z})) return false;
    }
  return true;
}

RingView::Opening RingView::WidestShown(const Camera& camera, const std::vector<RingView>& above) const {
  const glm::vec3 eye = camera.transform()->position();
  const float axisDepth = camera.WorldToViewportPoint({0, y_, 0}).z;
  std::array<bool, 360> shown{};
  for (int d = 0; d < 360; ++d) {
    const glm::vec3 p = ShownPoint(static_cast<float>(d));
    const glm::vec3 v = camera.WorldToViewportPoint(p);
    shown[d] = OpenFor(static_cast<float>(d)) && v.z < axisDepth && v.z > camera.nearClipPlane() && v.x >= 0 &&
               v.x <= 1 && v.y >= 0 && v.y <= 1 && !BehindColumn(eye, p) && !HiddenByRingAbove(eye, p, above);
  }
  Opening widest;
  for (int start = 0; start < 360; ++start) {
    // The modulo lets a run pass 0. If 350 to 9 is shown, start 350 gives 20 degrees with its
    // middle at 350 + 9.5 = 359.5.
    int run = 0;
    while (run < 360 && shown[(start + run) % 360]) ++run;
    if (run > widest.degrees) widest = {run, std::fmod(start + (run - 1) * 0.5f, 360.0f)};
  }
  return widest;
}

glm::vec3 RingView::OnPath(float degrees, float radius, float y) {
  const float a = glm::radians(degrees);
  return {radius * std::sin(a), y, radius * std::cos(a)};
}

glm::vec3 RingView::ShownPoint(float degrees) const {
  return OnPath(degrees, kPath, y_ + TowerContent::kPieceHeight / 2);
}

// Counted inclusively, hence the extra one: a width of 20.3 degrees rounds up to 21 and gives 22.
int RingView::BallWidthDegrees() { return static_cast<int>(std::ceil(glm::degrees(2 * kBallRadius / kPath))) + 1; }
