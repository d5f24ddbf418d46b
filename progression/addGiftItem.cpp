/*
 * Fills a shop page with one cell per gift row that passes the filters, and closes the shop box.
 * Add clears the container, then runs each row of the gift table through Lists and PictureExists
 * and hands the accepted ones to a new initGiftItem1. Lists reads the player's purchases, skins
 * and no-ads state from Base, so a page shows changes there only after another Add.
 */
#include "progression/addGiftItem.h"

#include <string>

#include "platform/core/References.h"
#include "platform/core/World.h"
#include "play/mc.h"
#include "progression/GiftShopConfig.h"
#include "progression/initGiftItem1.h"
#include "services/Debug.h"
#include "tower/Base.h"
#include "ui/UI.h"
#include "ui/UiShow.h"

addGiftItem::addGiftItem() { RegisterOperation("Close", &addGiftItem::Close); }

void addGiftItem::DeclareReferences(References& refs) { refs.Child("gameObject", gameObject(), kContainer); }

bool addGiftItem::Lists(const GiftItemConfigInstanceCSV& row, int type) {
  // Version 121 is the lowest one listed; rows of type 4 appear on no page, not even on -1.
  if (row.version <= 120 || row.nType == 4) return false;
  if (Base::isNoAds && row.nType == 3) return false;
  // A limit of 0 or less means unlimited. A limited row needs an id inside the counted range,
  // which also keeps the shopDatas index in bounds; with limit 2 the row goes once its count
  // reaches 2.
  if (row.limit > 0 && (row.nID < 0 || row.nID >= GiftShopConfig::kCountedIds || Base::shopDatas[row.nID] >= row.limit))
    return false;
  // A skin the player already wears or won would be sold for nothing.
  const auto& rewards = row.item._typecounts;
  // Skin amounts start at 1 and skin indices at 0, so amount 5 asks about skin 4. A bundle with
  // further rewards stays listed even if its skin is owned.
  if (rewards.size() == 1 && rewards.front().first == GiftItemType::Skin &&
      Base::hasGotSkin(rewards.front().second - 1))
    return false;
  if (type == -1) return row.money.seead == 0;
  return row.nType == type;
}

bool addGiftItem::PictureExists(const GiftItemConfigInstanceCSV& row) {
  UI* ui = UI::Instance();
  const int pictures = ui ? static_cast<int>(ui->UIIMGS.size()) : 0;
  // An img of 0 or less asks for no picture and passes. Without a UI the picture count is 0, so
  // every row that wants a picture is left out.
  if (row.img <= 0 || row.img < pictures) return true;
  Debug::LogWarningOnce("gift-img:" + std::to_string(row.nID),
                        "addGiftItem: gift row nid " + std::to_string(row.nID) + " asks for picture " +
                            std::to_string(row.img) + " of " + std::to_string(pictures) + "; the row is left out");
  return false;
}

void addGiftItem::Add(int type) {
  _type = type;
  GiftShopConfig* config = GiftShopConfig::instance();
  Transform* container = transform()->Find(kContainer);
  if (!container) {
    Debug::LogWarningOnce(
        Debug::OnceKey("addGiftItem.container", GetInstanceID()),
        std::string("addGiftItem: no \"") + kContainer + "\" under " + name() + "; nothing is listed");
    return;
  }
  // Hidden at once so the old cells leave the layout now, not at the end of the frame.
  for (Transform* child : container->children()) {
    // Tagged children keep their place, and new cells are added to the same container beside them.
    if (child->gameObject()->CompareTag(kKeepTag)) continue;
    child->gameObject()->SetActive(false);
    Destroy(child->gameObject());
  }
  if (!config || !config->_Gifts) {
    Debug::LogWarningOnce("addGiftItem.noConfig", "addGiftItem: the scene has no gift table; the page stays empty");
    return;
  }
  const GameObject* cell = config->_T1_Item.get();
  if (!cell) {
    Debug::LogWarningOnce("addGiftItem.noCell", "addGiftItem: the gift table has no item cell template");
    return;
  }
  for (const GiftItemConfigInstanceCSV& row : *config->_Gifts) {
    if (!Lists(row, type) || !PictureExists(row)) continue;
    GameObject* copy = Instantiate(cell, container);
    // Set stores the row that the cell's Start and Buy work from.
    if (auto* item = copy->GetComponent<initGiftItem1>()) item->Set(row);
  }
}

void addGiftItem::Close() {
  UI* ui = UI::Instance();
  if (!ui) return;
  // In other states no layer is brought back and only the box closes.
  if (mc::stat == mc::DEAD || mc::stat == mc::PLAYING) UiShow::Show(ui->gameScence, true);
  if (mc::stat == mc::WAITTING) {
    UiShow::Show(ui->mainScence, true);
    ui->hideBanner();
  }
  ui->CloseSecondBox();
}
