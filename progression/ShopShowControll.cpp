/*
 * Opens one shared box on either of two pages and hides the game scene behind it. Both openings
 * fill or lay out their list, swap the page objects and let HideType set the tabs; the registered
 * operations are the buttons' way in.
 */
#include "progression/ShopShowControll.h"

#include "platform/core/References.h"
#include "progression/SkinSetting.h"
#include "progression/addGiftItem.h"
#include "services/Debug.h"
#include "ui/UI.h"
#include "ui/UiShow.h"

using UiShow::Show;

ShopShowControll::ShopShowControll() {
  RegisterOperation("ShowGift", &ShopShowControll::ShowGift);
  RegisterOperation("ShowShop", &ShopShowControll::ShowShopControl);
}

void ShopShowControll::DeclareReferences(References& refs) {
  constexpr auto R = References::kRequired;
  refs.Field("skin_setting", skin_setting, R);
  refs.Field("shopObj", shopObj, R);
  refs.Field("shopBt", shopBt, R);
  refs.Field("giftBt", giftBt, R);
  refs.Field("shopBack", shopBack, R);
  refs.Field("giftBack", giftBack, R);
}

void ShopShowControll::ShowShop(int value) {
  UI* ui = UI::Instance();
  if (ui) ui->OpenSecondBox();
  if (auto* list = GetComponent<addGiftItem>())
    list->Add(value);
  else
    Debug::LogWarningOnce(Debug::OnceKey("ShopShowControll.noList", GetInstanceID()),
                          "ShopShowControll: no addGiftItem beside the switcher; the gift page stays empty");
  if (ui) Show(ui->gameScence, false);
  Show(skin_setting, false);
  Show(shopObj, true);
  HideType(0);
  gameObject()->SetActive(true);
}

void ShopShowControll::ShowGift() {
  UI* ui = UI::Instance();
  if (ui) ui->OpenSecondBox();
  // The page may still be hidden here, hence the search through inactive objects. With no placed
  // cell yet this call changes nothing; showing the page below then rebuilds the list, and its
  // Update does the sizing.
  if (SkinSetting* list = skin_setting ? skin_setting->GetComponentInChildren<SkinSetting>(true) : nullptr)
    list->mUpdate(true);
  if (ui) Show(ui->gameScence, false);
  gameObject()->SetActive(true);
  Show(shopObj, false);
  HideType(1);
  Show(skin_setting, true);
}

// The shown page gets its selected look and the other page its button: 1 shows giftBack and
// shopBt, 0 shows shopBack and giftBt.
void ShopShowControll::HideType(int value) {
  const bool skins = value == 1;
  Show(shopBack, !skins);
  Show(giftBack, skins);
  Show(shopBt, skins);
  Show(giftBt, !skins);
}
