#include "platform/ui/Button.h"

void Button::Press() {
  if (IsInteractable()) onClick_.Invoke();
}

void Button::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  onClick_.RemapReferences(map);
}
