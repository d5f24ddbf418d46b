#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The skin list screen: one cell per skin row, with its unlock state and the
// worn skin marked; a press on a cell tries it on or wears it.
class SkinSetting : public ComponentOf<SkinSetting> {
 public:
  // Container of the cells and the cell template.
  Ref<GameObject> itemList;
  Ref<GameObject> itemCell;
  // The layout waits for the next frame.
  bool isChange = false;
  // The last cell made.
  Ref<GameObject> copyLast;

  void DeclareReferences(References& refs) override;

  // Rebuilds the list from the skin table and the owned skins.
  void UpdateCells(bool notify);
  // Sizes and scrolls the list; Force lays it out now.
  void mUpdate(bool Force);
  // Unlocks the skins whose level is reached, with one message for the sweep.
  void CheckSkin();
};
