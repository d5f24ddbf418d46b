/*
 * Builds the stage list on waking and hands a pressed cell on to the start gate. Each cell carries
 * its table row number as its id, and that number is what the gate receives, so both must keep the
 * same numbering. UpdateCells can run again, since it removes the old cells before cloning new
 * ones.
 */
#include "progression/HellStage.h"

#include <string>
#include <vector>

#include "core/Config.h"
#include "platform/core/References.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "progression/StageCell.h"
#include "progression/startGameWithAnimation.h"
#include "services/Debug.h"
#include "services/LanguageLocalizationManager.h"
#include "tower/Base.h"

namespace {
// The table's own text is the key, and what shows where no language has it.
std::string Localized(const std::string& text) {
  // An empty cell skips the lookup and shows as empty.
  return text.empty() ? text : LanguageLocalizationManager::TextOr(text, text);
}

void SetLabel(const Ref<Text>& label, std::string text) {
  if (Text* t = label.get()) t->SetText(std::move(text));
}
}  // namespace

void HellStage::Awake() { UpdateCells(); }

void HellStage::DeclareReferences(References& refs) {
  refs.Field("itemList", itemList, References::kRequired);
  refs.Field("itemCell", itemCell, References::kRequired);
  refs.Named("gameObject", gameObject(), kObjectName);
}

void HellStage::UpdateCells() {
  if (!itemList || !itemCell) return;
  // Gone at once, not at the end of the frame: the list is read right after.
  std::vector<Transform*> old(itemList->transform()->children().begin(), itemList->transform()->children().end());
  // The walk uses a copy, since SetParent takes each child out of the container's own list.
  for (Transform* child : old) {
    child->gameObject()->SetActive(false);
    child->SetParent(nullptr, false);
    Destroy(child->gameObject());
  }
  const CSV& hell = Config::Instance().helldata();
  // Rows run from 1 through length inclusive: a length of 3 gives cells 1, 2 and 3.
  for (int row = 1; row <= hell.length; ++row) {
    GameObject* copy = Instantiate(itemCell.get(), itemList->transform());
    // Makes the copy visible even when the template is kept inactive.
    copy->SetActive(true);
    auto* cell = copy->GetComponent<StageCell>();
    if (!cell) {
      Debug::LogErrorOnce(Debug::OnceKey("HellStage.cell", GetInstanceID()),
                          "HellStage: the cell template has no StageCell; the list stays empty");
      // Every row clones the same template, so the next would fail alike; the stray copy is
      // removed and the loop ends.
      Destroy(copy);
      return;
    }
    cell->id = row;
    SetLabel(cell->rate, std::to_string(Base::getHellData(row)) + "%");
    SetLabel(cell->name, Localized(hell.getString(row, "name")));
    SetLabel(cell->desc, Localized(hell.getString(row, "desc")));
  }
}

void HellStage::onClickCell(StageCell* thiscell) {
  if (!thiscell || thiscell->id <= 0) return;
  // Looked up by name at each press; a missing object and one without the component end in the
  // same warning.
  GameObject* holder = GameObject::Find(startGameWithAnimation::kObjectName);
  if (auto* gate = holder ? holder->GetComponent<startGameWithAnimation>() : nullptr)
    gate->StartAnimation(thiscell->id);
  else
    Debug::LogWarning("HellStage: no start gate on \"mainstart\"; the stage does not start");
}
