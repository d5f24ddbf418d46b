/*
 * Runs click listeners only while interactable and declares the references they hold.
 */
#include "platform/ui/Button.h"

void Button::Press() {
  if (IsInteractable()) onClick_.Invoke();
}

void Button::DeclareReferences(References& refs) {
  Selectable::DeclareReferences(refs);
  onClick_.DeclareReferences(refs, "onClick");
}
