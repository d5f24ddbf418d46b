#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class StageCell;

// The hell-stage list of the hell-mode box, on the object "HellStage": one
// cell per row of the hell table with the stage's best progress; a pressed
// cell starts its stage through the start gate.
class HellStage : public ComponentOf<HellStage> {
 public:
  static constexpr const char* kObjectName = "HellStage";

  // Container of the cells and the cell template.
  Ref<GameObject> itemList;
  Ref<GameObject> itemCell;

  void Awake() override;
  void DeclareReferences(References& refs) override;

  // Rebuilds the list from the hell table and the stored records.
  void UpdateCells();
  // Starts the cell's stage (a cell of row 0 or less does nothing).
  void onClickCell(StageCell* thiscell);
};
