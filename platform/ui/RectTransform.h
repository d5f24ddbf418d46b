#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Transform.h"
#include "platform/render/Rect.h"

// The transform of a UI element: a rectangle placed by anchors in its parent's
// rectangle. The local position follows from the anchors, the pivot, the
// anchored position and the parent's size, and is kept in step whenever any
// of them changes, so world positions of UI objects are screen pixels under a
// canvas and Find, child order, SetActive and Instantiate work as on 3D objects.
class RectTransform final : public ComponentOf<RectTransform, Transform> {
 public:
  RectTransform() = default;
  // A copy keeps the layout values; it is laid out again under its new parent.
  RectTransform(const RectTransform& other);

  // Lower-left anchor as a fraction of the parent's rectangle.
  glm::vec2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const glm::vec2& a);
  // Upper-right anchor as a fraction of the parent's rectangle.
  glm::vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const glm::vec2& a);
  // Both anchors at once.
  void SetAnchors(const glm::vec2& min, const glm::vec2& max);
  // The point the rectangle turns and scales about, as a fraction of its size.
  glm::vec2 pivot() const { return pivot_; }
  void SetPivot(const glm::vec2& p);
  // Offset of the pivot from the anchor reference point, in parent units.
  glm::vec2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(const glm::vec2& p);
  // Size beyond the anchors' span (the size itself when both anchors meet).
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const glm::vec2& s);
  // Sets the size keeping the anchors (sizeDelta makes up the difference).
  void SetSize(const glm::vec2& size);
  // Fills the parent: anchors 0..1, no size difference, centred.
  void Stretch();

  // The rectangle in local space (relative to the pivot).
  Rect rect() const;
  // Width and height of rect().
  glm::vec2 size() const;
  // World corners (lower-left, lower-right, upper-right, upper-left).
  void GetWorldCorners(glm::vec2 out[4]) const;
  // Axis-aligned world bounds of the corners (screen pixels under a canvas).
  Rect worldRect() const;
  // True when a screen point falls inside the rectangle (its turn and scale included).
  bool ContainsScreenPoint(const glm::vec2& p) const;
  // A screen point in this rectangle's local space.
  glm::vec2 ScreenToLocal(const glm::vec2& p) const;

  // Places the local position from the layout values and lays out the children again.
  void LayoutSubtree();

 protected:
  void OnTransformChanged() override;

 private:
  glm::vec2 ParentSize() const;
  glm::vec2 AnchorReference() const;
  void PlaceSelf();

  glm::vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
  glm::vec2 anchoredPosition_{0}, sizeDelta_{100, 100};
  // Parent and local position at the last placement: a difference means the
  // transform was moved or reparented from outside the layout.
  std::uint64_t placedParent_ = 0;
  glm::vec2 placedLocal_{0};
};
