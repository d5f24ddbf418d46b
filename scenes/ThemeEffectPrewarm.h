#pragma once
#include "platform/core/Component.h"

// Runs its object's particle effects ahead by one lifetime when they appear,
// so a theme's snow or stars fill the view at once instead of trickling in.
class ThemeEffectPrewarm : public ComponentOf<ThemeEffectPrewarm> {
 public:
  void Start() override;
};
