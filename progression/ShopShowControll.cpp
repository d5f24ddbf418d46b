#include "progression/ShopShowControll.h"

#include <string>

#include "platform/core/References.h"
#include "services/Debug.h"

ShopShowControll::ShopShowControll() { RegisterOperation("ShowGift", &ShopShowControll::ShowGift); }

void ShopShowControll::DeclareReferences(References& refs) {
  refs.Field("skin_setting", skin_setting, References::kOptional);
  refs.Field("shopObj", shopObj, References::kOptional);
  refs.Field("shopBt", shopBt, References::kOptional);
  refs.Field("giftBt", giftBt, References::kOptional);
  refs.Field("shopBack", shopBack, References::kOptional);
  refs.Field("giftBack", giftBack, References::kOptional);
}

// The pages are not filled yet: the switcher only shows itself, so a start
// without spirit still ends on a visible box.
void ShopShowControll::ShowShop(int value) {
  Debug::LogOnce("ShopShowControll.ShowShop", "ShopShowControll: ShowShop(" + std::to_string(value) +
                                                  ") shows the box; its gift page is not filled yet");
  gameObject()->SetActive(true);
}

void ShopShowControll::ShowGift() {
  Debug::LogOnce("ShopShowControll.ShowGift",
                 "ShopShowControll: ShowGift shows the box; its skin page is not filled yet");
  gameObject()->SetActive(true);
}

void ShopShowControll::HideType(int value) {
  Debug::LogOnce("ShopShowControll.HideType",
                 "ShopShowControll: HideType(" + std::to_string(value) + ") has no tabs to switch yet");
}
