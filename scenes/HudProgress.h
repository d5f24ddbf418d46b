#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Image;

// Fills the HUD's level bar with the share of the tower the ball has passed.
class HudProgress : public ComponentOf<HudProgress> {
 public:
  // The bar's fill image.
  Ref<Image> fill;

  void Update() override;
  void RemapReferences(const CloneMap& map) override;
};
