/*
 * Keeps a tree of local poses and derives world values from them on demand. A setter stores the
 * local value and takes a new stamp from one global counter; readers compare the largest stamp up
 * the parent chain with the one their cached matrix was built at, and rebuild when it differs.
 * Reparenting goes through SetParent, which relinks both sides, restamps and then tells World, so
 * that scene and active flags follow the new parent.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "platform/core/World.h"

namespace {
// One counter serves all transforms, so a later change has a larger stamp than any earlier one and
// the maximum along a parent chain reveals it. The first stamp is 1, above the initial 0.
std::uint64_t NextStamp() {
  static std::uint64_t stamp = 0;
  return ++stamp;
}

// fmod keeps the sign of its input, so -450 becomes -90 and then 270.
float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

// The YXZ extraction must match the multiplication order in EulerRotation, or angles would not
// survive a round trip.
glm::vec3 ToEuler(const glm::quat& q) {
  const glm::mat4 m = glm::mat4_cast(q);
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(m, y, x, z);
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}
}  // namespace

// Parent, children and stamps are left at their defaults, so a copy starts unlinked;
// World::CloneTree links the copies itself.
Transform::Transform(const Transform& other)
    : ComponentOf<Transform>(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() {
  Detach();
  for (Transform* c : children_) c->parent_ = nullptr;
}

void Transform::MarkDirty() {
  // Descendants are not visited: they notice through changeStamp(), so
  // turning a tower root costs the same whatever the number of pieces.
  stamp_ = NextStamp();
  OnTransformChanged();
  // After the hook, which may move this transform again: the parent keeps the latest stamp.
  if (parent_) parent_->childrenStamp_ = stamp_;
}

std::uint64_t Transform::changeStamp() const {
  std::uint64_t latest = stamp_;
  for (const Transform* t = parent_; t; t = t->parent_) latest = std::max(latest, t->stamp_);
  return latest;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
  // Normalizing here stops rounding errors from repeated Rotate calls building up into a scale.
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
// Game-engine order: z first, then x, then y.
glm::quat Transform::EulerRotation(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerRotation(degrees)); }

// Points are scaled, then rotated, then moved. The recursion refreshes stale ancestors on the way,
// and a parent that has not changed returns its cached matrix.
const glm::mat4& Transform::localToWorldMatrix() const {
  const std::uint64_t stamp = changeStamp();
  if (stamp != worldStamp_) {
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1), localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldStamp_ = stamp;
  }
  return world_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }
void Transform::SetPosition(const glm::vec3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }
// Composed from quaternions instead of the matrix, so scale does not enter it.
glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }
void Transform::SetRotation(const glm::quat& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerRotation(degrees)); }
// Column lengths cannot be negative: a local scale of -2 on a root reads as 2.
glm::vec3 Transform::lossyScale() const {
  const glm::mat4& m = localToWorldMatrix();
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }

void Transform::Rotate(const glm::vec3& axis, float degrees, bool worldSpace) {
  // The axis must not have zero length. Multiplying the delta on the left turns about world axes,
  // on the right about the transform's own.
  const glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (worldSpace)
    SetRotation(delta * rotation());
  else
    SetLocalRotation(localRotation_ * delta);
}

void Transform::Translate(const glm::vec3& offset) { SetPosition(position() + offset); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 dir = target - position();
  // A target at the same place gives no direction to normalize, so the rotation stays.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }

// Stamps the old parent but not this transform; SetParent does that afterwards through MarkDirty.
void Transform::Detach() {
  if (!parent_) return;
  parent_->childrenStamp_ = NextStamp();
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // IsChildOf also climbs through grandparents, so a descendant is refused as parent and the tree
  // cannot form a loop.
  if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(this))) return;
  // The world pose is read before the links change, because afterwards it would be computed under
  // the new parent.
  const glm::vec3 pos = position();
  const glm::quat rot = rotation();
  const glm::vec3 scale = lossyScale();
  Detach();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1);
    // World scale 2 under a parent of scale 4 becomes local scale 0.5.
    localScale_ = scale / parentScale;
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * rot : rot;
    localPosition_ = parent_ ? parent_->InverseTransformPoint(pos) : pos;
  }
  MarkDirty();
  World::OnParentChanged(this);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  // Siblings may share a name: for "a/b", a first "a" without a "b" below it does not end the
  // search, and the next "a" is tried.
  for (Transform* c : children_) {
    if (c->name() != head) continue;
    if (slash == std::string_view::npos) return c;
    if (Transform* found = c->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the removal, so the size is the last valid slot: with 4 children, index 9
  // becomes 3.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}
