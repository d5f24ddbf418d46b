/*
 * Climbs two steps up the hierarchy and deactivates what it finds; with fewer ancestors a press
 * does nothing.
 */
#include "progression/HideSkinUI.h"

#include "platform/core/GameObject.h"

HideSkinUI::HideSkinUI() { RegisterOperation("OnClick", &HideSkinUI::OnClick); }

void HideSkinUI::OnClick() {
  Transform* parent = transform()->parent();
  if (Transform* panel = parent ? parent->parent() : nullptr) panel->gameObject()->SetActive(false);
}
