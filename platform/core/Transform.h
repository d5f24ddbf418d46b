#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

// Position, rotation and scale in a parent hierarchy. Children keep their
// order (sibling index); world values are cached and recomputed on change.
class Transform : public ComponentOf<Transform> {
 public:
  Transform() = default;
  Transform(const Transform& other);
  ~Transform() override;

  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p);
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q);
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s);
  // Local rotation as Euler angles in degrees (x, y, z applied z, x, y as game engines do).
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  // The rotation of Euler angles in degrees, applied z, then x, then y.
  static glm::quat EulerRotation(const glm::vec3& degrees);

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  // Scale of the world matrix along the local axes.
  glm::vec3 lossyScale() const;

  // Local axes in world space.
  glm::vec3 forward() const;
  glm::vec3 up() const;
  glm::vec3 right() const;

  // Rotates by degrees about an axis (local space by default).
  void Rotate(const glm::vec3& axis, float degrees, bool worldSpace = false);
  // Moves by a world-space offset.
  void Translate(const glm::vec3& offset);
  // Turns so forward points at a world point.
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;

  Transform* parent() const { return parent_; }
  // Reparents; with worldPositionStays the world pose is kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // Child by index, null when out of range.
  Transform* GetChild(int index) const;
  // Descendant by name or path "a/b/c", null when missing.
  Transform* Find(std::string_view path) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  Transform* root();
  bool IsChildOf(const Transform* other) const;

  // Bumped on every change of this transform or an ancestor; physics and
  // renderers compare it to skip work for pieces that did not move.
  std::uint64_t changeStamp() const;
  // Bumped when a direct child changes its own local pose or leaves or joins
  // (not when an ancestor moves), so physics can skip the children of a
  // turning parent whose children did not move relative to it.
  std::uint64_t childrenStamp() const { return childrenStamp_; }

 protected:
  virtual void OnTransformChanged() {}

 private:
  friend class World;
  void MarkDirty();  // new changeStamp here, and the parent's childrenStamp follows
  void Detach();

  glm::vec3 localPosition_{0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable glm::mat4 world_{1};
  mutable std::uint64_t worldStamp_ = ~std::uint64_t{0};  // changeStamp() the cached world_ was made at
  std::uint64_t stamp_ = 0;
  std::uint64_t childrenStamp_ = 0;
};
