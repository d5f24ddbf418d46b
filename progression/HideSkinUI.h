#pragma once
#include "platform/core/Component.h"

// A close control two levels down in a panel (panel, bar, button): a press
// hides the panel.
class HideSkinUI : public ComponentOf<HideSkinUI> {
 public:
  HideSkinUI();
  // Hides the parent of its own parent.
  void OnClick();
};
