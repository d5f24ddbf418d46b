#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

// A pressable widget: a click (down and up over it, no drag) runs its
// listeners while it is interactable; a disabled button swallows the click.
class Button final : public ComponentOf<Button, Selectable> {
 public:
  // The click listeners and operation bindings.
  UiEvent<>& onClick() { return onClick_; }
  // Runs the click as if the player had pressed it (when interactable).
  void Press();

  void OnPointerClick(const PointerEventData&) override { Press(); }
  void DeclareReferences(References& refs) override;

 private:
  UiEvent<> onClick_;
};
