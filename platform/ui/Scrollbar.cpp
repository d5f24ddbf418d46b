/*
 * Keeps a value and a handle size, both 0..1, and shows them through the handle's anchors on its
 * track. Setters store a clamped number and then call UpdateHandle, so the handle follows at once.
 * Pointer input takes the opposite path: ValueAt turns a screen point into a value, and SetValue
 * stores it and tells the listeners. OnPointerDown sets the grab offset that ValueAt uses for the
 * rest of the drag.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/References.h"
#include "platform/ui/RectTransform.h"

void Scrollbar::Start() { UpdateHandle(); }

void Scrollbar::DeclareReferences(References& refs) {
  Selectable::DeclareReferences(refs);
  refs.Field("handleRect", handle_, References::kRequired);
  onValueChanged_.DeclareReferences(refs, "onValueChanged");
}

void Scrollbar::SetValueWithoutNotify(float v) {
  // NaN and infinities become 0, since clamp alone would let NaN through to the anchors.
  value_ = std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f);
  UpdateHandle();
}

void Scrollbar::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  // Compared after clamping, so asking for 2 when the value is already 1 runs no listener.
  if (value_ != before) onValueChanged_.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
  size_ = std::clamp(std::isfinite(s) ? s : 0.0f, 0.0f, 1.0f);
  UpdateHandle();
}

void Scrollbar::SetDirection(Direction d) {
  direction_ = d;
  UpdateHandle();
}

void Scrollbar::SetHandleRect(RectTransform* handle) {
  handle_ = handle;
  UpdateHandle();
}

RectTransform* Scrollbar::Track() const {
  RectTransform* h = handle_.get();
  if (h) return dynamic_cast<RectTransform*>(h->parent());
  return dynamic_cast<RectTransform*>(transform());
}

void Scrollbar::UpdateHandle() {
  RectTransform* h = handle_.get();
  if (!h) return;
  // The handle's low edge can only travel over the part of the track it does not cover: value 0.5
  // with size 0.2 gives 0.4, so the anchors span 0.4 to 0.6.
  const float start = (reversed() ? 1 - value_ : value_) * (1 - size_);
  const int axis = vertical() ? 1 : 0;
  glm::vec2 lo(0), hi(1);
  lo[axis] = start;
  hi[axis] = start + size_;
  h->SetAnchors(lo, hi);
  h->SetSizeDelta(glm::vec2(0));
  h->SetAnchoredPosition(glm::vec2(0));
}

float Scrollbar::ValueAt(const glm::vec2& screen) const {
  const RectTransform* track = Track();
  if (!track) return value_;
  const Rect r = track->rect();
  const int axis = vertical() ? 1 : 0;
  const float len = axis ? r.height : r.width;
  const float free = len * (1 - size_);
  // With a full-size handle or a track without length there is nowhere to move; keeping the value
  // also avoids dividing by zero below.
  if (free <= 0) return value_;
  const glm::vec2 local = track->ScreenToLocal(screen);
  const float along = (axis ? local.y - r.yMin() : local.x - r.xMin()) / len - grabOffset_;
  // Undoes UpdateHandle: a point at 0.5 of the track with size 0.2 gives (0.5 - 0.1) / 0.8 = 0.5.
  // The result can leave 0..1 and relies on SetValue to clamp it.
  const float v = (along - size_ * 0.5f) / (1 - size_);
  return reversed() ? 1 - v : v;
}

void Scrollbar::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  grabOffset_ = 0;
  // A press on the handle keeps the grab point under the finger; a press on the
  // track brings the handle there.
  RectTransform* h = handle_.get();
  const RectTransform* track = Track();
  if (h && track && h->ContainsScreenPoint(e.position)) {
    const Rect r = track->rect();
    const int axis = vertical() ? 1 : 0;
    const float len = axis ? r.height : r.width;
    const glm::vec2 local = track->ScreenToLocal(e.position);
    const float pointer = (axis ? local.y - r.yMin() : local.x - r.xMin()) / len;
    const float start = (reversed() ? 1 - value_ : value_) * (1 - size_);
    // A press at 0.55 on a handle centred at 0.5 stores 0.05; ValueAt subtracts it, so the drag
    // starts without a jump.
    grabOffset_ = pointer - (start + size_ * 0.5f);
    return;
  }
  SetValue(ValueAt(e.position));
}

void Scrollbar::OnBeginDrag(const PointerEventData&) { dragging_ = IsInteractable(); }

void Scrollbar::OnDrag(const PointerEventData& e) {
  // Checked again on each move, so a bar switched off in mid-drag stops following the pointer.
  if (dragging_ && IsInteractable()) SetValue(ValueAt(e.position));
}

void Scrollbar::OnEndDrag(const PointerEventData&) { dragging_ = false; }
