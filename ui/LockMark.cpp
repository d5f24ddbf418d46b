#include "ui/LockMark.h"

#include "platform/core/References.h"
#include "platform/ui/Button.h"

void LockMark::DeclareReferences(References& refs) {
  refs.Field("mark", mark, References::kRequired);
  refs.Field("open", open, References::kOptional);
}

void LockMark::OnEnable() {
  shown_ = -1;
  Follow();
}

// After the frame's updates: a new page of levels may have changed every button.
void LockMark::LateUpdate() { Follow(); }

void LockMark::Follow() {
  const auto* button = GetComponent<Button>();
  const int locked = button && !button->interactable() ? 1 : 0;
  if (locked == shown_) return;
  shown_ = locked;
  if (GameObject* m = mark.get()) m->SetActive(locked == 1);
  if (GameObject* o = open.get()) o->SetActive(locked == 0);
}
