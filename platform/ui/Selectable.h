#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"
#include "platform/ui/PointerHandler.h"

class Graphic;

// Base of the widgets the player presses: the interactable switch and the
// look that shows it (a tint of the target graphic while pressed or
// disabled, and a slight shrink while pressed).
class Selectable : public Component, public PointerHandler {
 public:
  Selectable() = default;
  Selectable(const Selectable& other);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void DeclareReferences(References& refs) override;

  // Whether presses do anything; a disabled widget looks greyed out.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Interactable, enabled and on an active object.
  bool IsInteractable() const;
  // The graphic tinted by the look (the object's own graphic when unset).
  Graphic* targetGraphic() const { return target_.get(); }
  void SetTargetGraphic(Graphic* g);
  // Tint while pressed.
  void SetPressedColor(const Color& c) { pressedColor_ = c; }
  // Tint while not interactable.
  void SetDisabledColor(const Color& c) { disabledColor_ = c; }
  // Scale while pressed (1: no shrink).
  void SetPressedScale(float s) { pressedScale_ = s; }
  // True while a press on it is held.
  bool isPressed() const { return pressed_; }

  bool HandlesPress() const override { return true; }
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;

 protected:
  // Applies the tint and scale for the current state.
  void ApplyLook();

 private:
  void SetPressed(bool on);

  bool interactable_ = true;
  bool pressed_ = false;
  Ref<Graphic> target_;
  Color pressedColor_{0.8f, 0.8f, 0.8f, 1};
  Color disabledColor_{0.55f, 0.55f, 0.55f, 0.6f};
  float pressedScale_ = 0.95f;
  glm::vec3 restScale_{1};
};
