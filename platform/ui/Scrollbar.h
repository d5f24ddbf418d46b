#pragma once
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class RectTransform;

// A bar with a handle: value 0..1 places the handle along the track (the
// handle's parent rectangle), size 0..1 is the handle's share of the track.
// Dragging the handle or pressing the track moves the value.
class Scrollbar final : public ComponentOf<Scrollbar, Selectable> {
 public:
  // Which way the value grows.
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  void Start() override;
  void DeclareReferences(References& refs) override;

  float value() const { return value_; }
  // Sets the value (clamped to 0..1) and runs onValueChanged when it changed.
  void SetValue(float v);
  // Sets the value without running the listeners (a scroll view following its content).
  void SetValueWithoutNotify(float v);
  float size() const { return size_; }
  void SetSize(float s);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  // The handle; its parent is the track.
  RectTransform* handleRect() const { return handle_.get(); }
  void SetHandleRect(RectTransform* handle);
  // Listeners of value changes.
  UiEvent<float>& onValueChanged() { return onValueChanged_; }
  // True while the player drags it.
  bool isDragging() const { return dragging_; }

  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;

 private:
  bool vertical() const { return direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom; }
  bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
  RectTransform* Track() const;
  // The value that puts the handle's centre at a screen point, less the grab offset.
  float ValueAt(const glm::vec2& screen) const;
  void UpdateHandle();

  float value_ = 0, size_ = 0.2f;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> handle_;
  UiEvent<float> onValueChanged_;
  bool dragging_ = false;
  float grabOffset_ = 0;  // track fraction between the pointer and the handle's centre
};
