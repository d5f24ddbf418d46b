#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Delayed reveal of a panel's parts: when enabled it hides its own image and
// the listed objects, and shows them again activateTime real seconds later,
// so the reveal also happens while the game's time scale is 0.
class PanelActivator : public ComponentOf<PanelActivator> {
 public:
  std::vector<Ref<GameObject>> objects;
  float activateTime = 1.5f;
  // Real time since start-up when it was last enabled.
  double lastTime = 0;

  PanelActivator();
  void OnEnable() override;
  void Update() override;
  void DeclareReferences(References& refs) override;

  // Enables the image and shows every listed object.
  void ActivateObjects();
};
