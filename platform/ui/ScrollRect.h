#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Rect.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"

class RectTransform;
class Scrollbar;

// A scroll view: dragging moves the content (through its anchored position)
// inside the viewport; on release it glides on and slows down (inertia), and
// springs back when pulled past its ends (elastic) or stops at them
// (clamped). Scroll bars follow the content, and moving a bar moves it.
// Motion runs on real time, so menus scroll while the game is paused.
class ScrollRect final : public ComponentOf<ScrollRect>, public PointerHandler {
 public:
  // What happens at the content's ends.
  enum class MovementType { Unrestricted, Elastic, Clamped };

  void LateUpdate() override;
  void OnDisable() override;
  void DeclareReferences(References& refs) override;

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* c) { content_ = c; }
  // The visible area (the scroll view's own rectangle when unset).
  RectTransform* viewport() const;
  void SetViewport(RectTransform* v) { viewport_ = v; }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  MovementType movementType() const { return movement_; }
  void SetMovementType(MovementType m) { movement_ = m; }
  // Seconds the elastic spring takes to bring the content back.
  void SetElasticity(float e) { elasticity_ = e > 0 ? e : 0.01f; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  // Share of the speed left after one second of gliding.
  float decelerationRate() const { return deceleration_; }
  void SetDecelerationRate(float r) { deceleration_ = r < 0 ? 0 : r > 1 ? 1 : r; }
  void SetHorizontalScrollbar(Scrollbar* s) { hBar_ = s; }
  void SetVerticalScrollbar(Scrollbar* s) { vBar_ = s; }

  // Content speed in parent units per second.
  glm::vec2 velocity() const { return velocity_; }
  void SetVelocity(const glm::vec2& v) { velocity_ = v; }
  // Stops the glide at once.
  void StopMovement() { velocity_ = glm::vec2(0); }
  // True while the player drags the content.
  bool isDragging() const { return dragging_; }

  // Scroll position per axis: 0 at the left / bottom end, 1 at the right / top end.
  glm::vec2 normalizedPosition();
  void SetNormalizedPosition(const glm::vec2& p);
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v);
  // Runs with the scroll position whenever the content moves.
  UiEvent<glm::vec2>& onValueChanged() { return onValueChanged_; }

  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;

 private:
  Rect ContentBounds() const;  // in viewport space, padded to the view size
  glm::vec2 Offset(const glm::vec2& delta) const;
  void SetContentPosition(const glm::vec2& p);
  void SetNormalizedAxis(int axis, float value);  // axis 0: horizontal, 1: vertical
  void SyncScrollbars();

  Ref<RectTransform> content_, viewport_;
  Ref<Scrollbar> hBar_, vBar_;
  bool horizontal_ = true, vertical_ = true;
  MovementType movement_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float deceleration_ = 0.135f;
  UiEvent<glm::vec2> onValueChanged_;

  glm::vec2 velocity_{0};
  bool dragging_ = false;
  glm::vec2 pointerStart_{0}, contentStart_{0}, prevPosition_{0};
  float hBarValue_ = -1, vBarValue_ = -1;  // bar values last written, to notice a bar moved from outside
};
