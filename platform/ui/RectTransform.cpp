/*
 * Keeps a rectangle's local position in step with its anchors, pivot, offset and parent size.
 * Setters store layout values and then place this rectangle, going on through its children when
 * its size or pivot may have changed. In the other direction, OnTransformChanged turns moves made
 * directly on the transform back into an anchored position, telling them apart by the parent and
 * position recorded at the last placement. Sizes are not stored but computed up the parent chain
 * on request.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Placing a rectangle moves its local position, which marks its children
// changed; while that happens their own change hooks must not read it as an
// outside move.
int g_placing = 0;

// A count rather than a flag, so the end of a nested placement does not end the outer one.
struct PlacingScope {
  PlacingScope() { ++g_placing; }
  ~PlacingScope() { --g_placing; }
};

std::uint64_t IdOf(const Transform* t) { return t ? t->GetInstanceID() : 0; }
}  // namespace

// placedParent_ stays 0, so a copy put under a parent reads as reparented and is laid out there.
// The copied placedLocal_ lets an unmoved copy keep its anchored position.
RectTransform::RectTransform(const RectTransform& other)
    : ComponentOf<RectTransform, Transform>(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition_),
      sizeDelta_(other.sizeDelta_),
      placedLocal_(other.placedLocal_) {}

glm::vec2 RectTransform::ParentSize() const {
  const auto* p = dynamic_cast<const RectTransform*>(parent());
  return p ? p->size() : glm::vec2(0);
}

glm::vec2 RectTransform::AnchorReference() const {
  const auto* p = dynamic_cast<const RectTransform*>(parent());
  if (!p) return glm::vec2(0);
  const glm::vec2 ps = p->size();
  const glm::vec2 parentMin = -p->pivot_ * ps;
  // In a 200x100 parent with pivot 0.5, parentMin is (-100, -50); both anchors at (0, 1) give
  // (-100, 50), its top-left corner. When the anchors differ, the pivot picks the point between
  // them.
  return parentMin + ps * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

// Anchors 0..1 in a 200 wide parent with sizeDelta -20 give 180.
glm::vec2 RectTransform::size() const { return ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_; }

Rect RectTransform::rect() const {
  const glm::vec2 s = size();
  return Rect{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::PlaceSelf() {
  PlacingScope scope;
  placedParent_ = IdOf(parent());
  const glm::vec2 p = AnchorReference() + anchoredPosition_;
  placedLocal_ = p;
  const glm::vec3 lp = localPosition();
  // Skips the write when nothing moved, and keeps z, which the layout does not control.
  if (lp.x != p.x || lp.y != p.y) SetLocalPosition({p, lp.z});
}

void RectTransform::LayoutSubtree() {
  PlaceSelf();
  // The descent stops at a child with a plain Transform; rectangles below it are not visited.
  for (Transform* c : children())
    if (auto* r = dynamic_cast<RectTransform*>(c)) r->LayoutSubtree();
}

void RectTransform::OnTransformChanged() {
  if (g_placing) return;
  const glm::vec3 lp = localPosition();
  const glm::vec2 local{lp.x, lp.y};
  if (IdOf(parent()) != placedParent_) {
    // A reparent that kept the world position moved the local position: keep
    // that place by taking the anchored position from it.
    if (local != placedLocal_) anchoredPosition_ = local - AnchorReference();
    LayoutSubtree();
  } else if (local != placedLocal_) {
    // A move of 5 from outside adds 5 to the anchored position. Recording the new place keeps a
    // later notification from adding it again.
    anchoredPosition_ += local - placedLocal_;
    placedLocal_ = local;
  }
}

void RectTransform::SetAnchorMin(const glm::vec2& a) {
  anchorMin_ = a;
  LayoutSubtree();
}
void RectTransform::SetAnchorMax(const glm::vec2& a) {
  anchorMax_ = a;
  LayoutSubtree();
}
void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
  anchorMin_ = min;
  anchorMax_ = max;
  LayoutSubtree();
}
void RectTransform::SetPivot(const glm::vec2& p) {
  pivot_ = p;
  LayoutSubtree();
}
void RectTransform::SetAnchoredPosition(const glm::vec2& p) {
  anchoredPosition_ = p;
  // Size and pivot are unchanged, so the children's local positions still hold and need no layout.
  PlaceSelf();
}
void RectTransform::SetSizeDelta(const glm::vec2& s) {
  sizeDelta_ = s;
  LayoutSubtree();
}
// With anchors 0..1 in a 400 wide parent, a size of 300 stores sizeDelta -100. The size follows
// the parent if that is resized later.
void RectTransform::SetSize(const glm::vec2& s) { SetSizeDelta(s - ParentSize() * (anchorMax_ - anchorMin_)); }
void RectTransform::Stretch() {
  // Writes the fields directly so the subtree is laid out once, not once per setter.
  anchorMin_ = glm::vec2(0);
  anchorMax_ = glm::vec2(1);
  sizeDelta_ = glm::vec2(0);
  anchoredPosition_ = glm::vec2(0);
  LayoutSubtree();
}

void RectTransform::GetWorldCorners(glm::vec2 out[4]) const {
  const Rect r = rect();
  const glm::mat4& m = localToWorldMatrix();
  const glm::vec2 local[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
  for (int i = 0; i < 4; ++i) out[i] = glm::vec2(m * glm::vec4(local[i], 0, 1));
}

Rect RectTransform::worldRect() const {
  glm::vec2 c[4];
  GetWorldCorners(c);
  // Bounds start from a real corner and grow over the four, so a turned rectangle gets its
  // enclosing box.
  glm::vec2 lo = c[0], hi = c[0];
  for (const auto& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 RectTransform::ScreenToLocal(const glm::vec2& p) const {
  // Only the plane matters: a flattened z scale (0) must not make the point unreachable.
  const glm::mat4& m = localToWorldMatrix();
  const glm::mat2 a{glm::vec2(m[0]), glm::vec2(m[1])};
  const float det = a[0][0] * a[1][1] - a[1][0] * a[0][1];
  // A rectangle flattened to a line or point has no inverse; infinity fails the upper bounds in
  // ContainsScreenPoint, so it is never hit.
  if (std::abs(det) < 1e-12f) return glm::vec2(std::numeric_limits<float>::infinity());
  return glm::inverse(a) * (p - glm::vec2(m[3]));
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& p) const {
  const Rect r = rect();
  const glm::vec2 l = ScreenToLocal(p);
  return l.x >= r.xMin() && l.x <= r.xMax() && l.y >= r.yMin() && l.y <= r.yMax();
}
