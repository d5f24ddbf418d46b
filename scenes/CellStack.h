#pragma once
#include "platform/core/Component.h"

// The layout of the game scene's lists: stacks its object's shown children
// from its top edge down, `spacing` apart after `padding`, each child's top
// edge (pivot and anchors at the top) at its place; with fitHeight the object
// takes the column's height, so a scroll view knows how far it reaches. Cells
// made this frame are placed in its late step.
class CellStack final : public ComponentOf<CellStack> {
 public:
  float padding = 0;
  float spacing = 0;
  bool fitHeight = false;

  void LateUpdate() override;
};
