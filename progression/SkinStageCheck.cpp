/*
 * Forwards a pressed stage cell to the HellStage component, which is looked up by object name at
 * each press. Without a cell, that object or its component, the press does nothing.
 */
#include "progression/SkinStageCheck.h"

#include "platform/core/References.h"
#include "progression/HellStage.h"
#include "progression/StageCell.h"

SkinStageCheck::SkinStageCheck() { RegisterOperation("onClickStageCess", &SkinStageCheck::Pressed); }

void SkinStageCheck::DeclareReferences(References& refs) {
  refs.Field("cell", cell, References::kOptional);
  refs.SceneObject(HellStage::kObjectName);
}

// A cell set in the scene wins over the one on this object.
void SkinStageCheck::Pressed() { onClickStageCess(cell ? cell.get() : GetComponent<StageCell>()); }

void SkinStageCheck::onClickStageCess(StageCell* thiscell) {
  if (!thiscell) return;
  GameObject* holder = GameObject::Find(HellStage::kObjectName);
  if (auto* list = holder ? holder->GetComponent<HellStage>() : nullptr) list->onClickCell(thiscell);
}
