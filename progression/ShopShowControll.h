#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The shop box's page switcher: flips the shared box between the gift page
// and the skin page and keeps the two tab buttons in step with the page shown.
class ShopShowControll : public ComponentOf<ShopShowControll> {
 public:
  // The skin page (its SkinSetting sits on it or below it), the gift page, the
  // two tab buttons and the two tabs' selected looks.
  Ref<GameObject> skin_setting;
  Ref<GameObject> shopObj;
  Ref<GameObject> shopBt;
  Ref<GameObject> giftBt;
  Ref<GameObject> shopBack;
  Ref<GameObject> giftBack;

  ShopShowControll();
  void DeclareReferences(References& refs) override;

  // Opens the box on the gift page, listing shop page value.
  void ShowShop(int value);
  // Opens the box on the skin page.
  void ShowGift();
  // Tabs for the skin page (value 1) or the gift page (any other value).
  void HideType(int value);

  // The page a tab button lists: the gift button of the menu opens it too.
  static constexpr int kGiftPage = 1;

 private:
  void ShowShopControl() { ShowShop(kGiftPage); }
};
