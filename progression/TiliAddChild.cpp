/*
 * Opens a panel with three offers of one resource type and closes it again. The registered Show
 * operations all go through ShowType, which checks the type, has InitAddInfo rebuild the cells,
 * and only then changes the title, the UI layers and the panel. InitAddInfo leaves copyLast on the
 * newest cell and isChange set; Update uses both to size the container once that cell has a
 * position. Each cell holds a reference to this panel, through which its buy ends in Close.
 */
#include "progression/TiliAddChild.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/References.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/mc.h"
#include "progression/BuyConfig.h"
#include "services/Debug.h"
#include "services/LanguageLocalizationManager.h"
#include "ui/UI.h"

TiliAddChild::TiliAddChild() {
  RegisterOperation("ShowTili", &TiliAddChild::ShowTili);
  RegisterOperation("ShowCoin", &TiliAddChild::ShowCoin);
  RegisterOperation("ShowRevive", &TiliAddChild::ShowRevive);
  RegisterOperation("Close", &TiliAddChild::Close);
}

void TiliAddChild::DeclareReferences(References& refs) {
  refs.Field("ItemCell", ItemCell, References::kRequired);
  refs.Field("copyLast", copyLast, References::kOptional);
  refs.Child("title", gameObject(), "title");
  refs.ChildAt("list", gameObject(), 1);
}

// Both steps go by child index, so reordering the panel's children breaks the lookup. A missing
// level gives null, which InitAddInfo and Update check.
RectTransform* TiliAddChild::Container() const {
  Transform* list = transform()->GetChild(1);
  Transform* container = list ? list->GetChild(0) : nullptr;
  return container ? container->gameObject()->GetComponent<RectTransform>() : nullptr;
}

// Three offers are read whatever the configuration holds: a type with fewer
// would read past its lists, so it opens nothing.
void TiliAddChild::ShowType(int type) {
  // The range also guards Titiles[type] below, which is indexed by the same number.
  if (type < initBuyCellItem::Tili || type > initBuyCellItem::Revive) {
    Debug::LogWarningOnce(Debug::OnceKey("TiliAddChild.type:" + std::to_string(type), GetInstanceID()),
                          "TiliAddChild: no resource type " + std::to_string(type) + "; the panel stays closed");
    return;
  }
  // Nothing visible has changed yet, so a failed build leaves the title, the second box and the
  // in-game layer as they were.
  if (!InitAddInfo(type)) return;
  if (Transform* title = transform()->Find("title"))
    if (auto* label = title->gameObject()->GetComponent<Text>())
      label->SetText(LanguageLocalizationManager::TextOr(Titiles[type], Titiles[type]));
  if (UI* ui = UI::Instance()) {
    ui->OpenSecondBox();
    if (ui->gameScence) ui->gameScence->SetActive(false);
  }
  gameObject()->SetActive(true);
}

bool TiliAddChild::InitAddInfo(int type) {
  const auto* config = GetComponent<BuyConfig>();
  const BuyConfigInstance offers = config ? config->GetConfig(type) : BuyConfigInstance{};
  RectTransform* container = Container();
  // The first failing check names the problem. All of them run before the old cells are removed,
  // so a refusal keeps the previous list. The size check also covers the indexing of counts and
  // texts in the cell loop.
  const char* problem = !config                                                         ? "has no BuyConfig"
                        : !ItemCell                                                     ? "has no cell template"
                        : !container                                                    ? "has no list container"
                        : offers.counts.size() < kCells || offers.texts.size() < kCells ? "has fewer than three offers"
                                                                                        : nullptr;
  if (problem) {
    Debug::LogWarningOnce(
        Debug::OnceKey("TiliAddChild.config:" + std::to_string(type), GetInstanceID()),
        "TiliAddChild: the panel " + std::string(problem) + " for type " + std::to_string(type) + "; it stays closed");
    return false;
  }
  // The old cells leave the container now, so the new ones are its only children.
  std::vector<Transform*> old(container->children().begin(), container->children().end());
  // Walks a copy, since SetParent(nullptr) changes the container's own child list during the loop.
  for (Transform* child : old) {
    child->gameObject()->SetActive(false);
    child->SetParent(nullptr, false);
    Destroy(child->gameObject());
  }
  for (int i = 0; i < kCells; ++i) {
    GameObject* cell = Instantiate(ItemCell.get(), container);
    cell->SetActive(true);
    if (auto* item = cell->GetComponent<initBuyCellItem>()) {
      // buy reaches Close through this reference; without it a grant would leave the panel open.
      item->shop = gameObject();
      item->setValue(static_cast<initBuyCellItem::BuyType>(type), offers.counts[static_cast<std::size_t>(i)],
                     offers.texts[static_cast<std::size_t>(i)], offers.sprite);
    }
    copyLast = cell;
  }
  isChange = true;
  return true;
}

// The cells are placed by the container's layout a frame later; the height
// follows from the last one.
void TiliAddChild::Update() {
  if (!isChange) return;
  auto* last = copyLast ? copyLast->GetComponent<RectTransform>() : nullptr;
  RectTransform* container = Container();
  // A y of 0 is read as not placed yet. isChange stays set, so the next frame tries again.
  if (!last || !container || last->anchoredPosition().y == 0) return;
  // y grows negative down the list: a last cell 200 high at y -900 gives 200 + 900 = 1100, while
  // one at y -500 gives 700 and is raised to the minimum of 800.
  const float height = std::max(800.0f, last->size().y - last->anchoredPosition().y);
  container->SetSizeDelta({container->sizeDelta().x, height});
  container->SetAnchoredPosition({0, -height});
  isChange = false;
}

// Also on the menu: the in-game layer carries the level caption the menu shows.
void TiliAddChild::Close() {
  if (mc::stat == mc::DEAD || mc::stat == mc::PLAYING || mc::stat == mc::WAITTING)
    if (UI* ui = UI::Instance(); ui && ui->gameScence) ui->gameScence->SetActive(true);
  gameObject()->SetActive(false);
  if (UI* ui = UI::Instance()) ui->CloseSecondBox();
}
