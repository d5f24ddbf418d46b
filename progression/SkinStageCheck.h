#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class StageCell;

// The press of a hell-stage cell: hands the cell to the list on "HellStage".
class SkinStageCheck : public ComponentOf<SkinStageCheck> {
 public:
  // The cell this control starts (its own when unset).
  Ref<StageCell> cell;

  SkinStageCheck();
  void DeclareReferences(References& refs) override;

  void onClickStageCess(StageCell* thiscell);

 private:
  void Pressed();
};
