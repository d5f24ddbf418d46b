#pragma once
#include "platform/ui/PointerEventData.h"

// What a UI component does with the pointer. The event system walks up from
// the topmost graphic under the pointer to the first component that takes
// presses (for down, up and click) and, separately, the first that takes
// drags, so a drag over a button in a scroll view scrolls it.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // True when the component receives down, up and click.
  virtual bool HandlesPress() const { return false; }
  // True when the component receives drags.
  virtual bool HandlesDrag() const { return false; }
  // The pointer went down over it.
  virtual void OnPointerDown(const PointerEventData&) {}
  // The pointer that went down over it went up (or a drag took it over).
  virtual void OnPointerUp(const PointerEventData&) {}
  // Down and up over it with no drag in between.
  virtual void OnPointerClick(const PointerEventData&) {}
  // A drag starts (the pointer moved past the threshold).
  virtual void OnBeginDrag(const PointerEventData&) {}
  // The dragging pointer moved.
  virtual void OnDrag(const PointerEventData&) {}
  // The dragging pointer went up.
  virtual void OnEndDrag(const PointerEventData&) {}
  // Another element took the focus (input fields stop editing).
  virtual void OnDeselect() {}
};
