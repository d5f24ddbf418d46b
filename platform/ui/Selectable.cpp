/*
 * Holds the pressed and interactable state of a widget and shows it as a tint and a scale.
 * SetPressed changes the flag and the scale only, so its callers follow it with ApplyLook to bring
 * the tint up to date. Presses need IsInteractable, but releases and disabling clear the pressed
 * state without that check.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/References.h"
#include "platform/ui/Graphic.h"

// The pressed flag and the rest scale are left out, so a copy starts unpressed.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      PointerHandler(other),
      interactable_(other.interactable_),
      target_(other.target_),
      pressedColor_(other.pressedColor_),
      disabledColor_(other.disabledColor_),
      pressedScale_(other.pressedScale_) {}

void Selectable::Awake() {
  if (!target_) target_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyLook(); }

void Selectable::OnDisable() {
  // A widget hidden mid-press must come back at its normal size.
  SetPressed(false);
  ApplyLook();
}

// Unset, the widget tints its own graphic (found at Awake).
void Selectable::DeclareReferences(References& refs) { refs.Field("targetGraphic", target_, References::kOptional); }

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  if (!on) SetPressed(false);
  ApplyLook();
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

void Selectable::SetTargetGraphic(Graphic* g) {
  // The old graphic is no longer reached by ApplyLook, so it would otherwise keep its pressed or
  // disabled tint.
  if (Graphic* old = target_.get()) old->SetTransitionTint(Colors::white);
  target_ = g;
  ApplyLook();
}

void Selectable::SetPressed(bool on) {
  // A repeated press must not store the shrunken scale as the rest scale: at 0.95 the widget would
  // go down to 0.9025 and return only to 0.95.
  if (on == pressed_) return;
  pressed_ = on;
  if (on) {
    restScale_ = transform()->localScale();
    if (pressedScale_ != 1) transform()->SetLocalScale(restScale_ * glm::vec3(pressedScale_, pressedScale_, 1));
  } else if (pressedScale_ != 1) {
    transform()->SetLocalScale(restScale_);
  }
}

void Selectable::ApplyLook() {
  Graphic* g = target_.get();
  if (!g) return;
  // Disabled wins over pressed. This reads the switch alone, so a widget on an inactive object is
  // not greyed out for that.
  if (!interactable_)
    g->SetTransitionTint(disabledColor_);
  else if (pressed_)
    g->SetTransitionTint(pressedColor_);
  else
    g->SetTransitionTint(Colors::white);
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  SetPressed(true);
  ApplyLook();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  SetPressed(false);
  ApplyLook();
}
