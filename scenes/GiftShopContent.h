#pragma once

class Transform;
class UI;

// The shop box (a second box of the UI) with its two pages, the gift page
// listing the gift table's rows as item cells and the skin page holding the
// skin list, and the limited-time offer panel of the main menu, which sells
// gift rows 12 and 18 against a fifteen-minute countdown. Laid out for
// 720×1280; both start hidden.
class GiftShopContent final {
 public:
  // The packaged gift table.
  static constexpr const char* kTable = "gift_shop.csv";
  // The item cell template and the object names the box's code and tests use.
  static constexpr const char* kCellTemplate = "GiftItemCell";
  static constexpr const char* kConfigObject = "GiftShopConfig";
  static constexpr const char* kGiftPage = "bg-2";
  static constexpr const char* kSkinPage = "SkinPage";
  static constexpr const char* kSkinList = "SkinSetting";
  static constexpr const char* kShopTab = "ShopTab";
  static constexpr const char* kSkinTab = "SkinTab";
  static constexpr const char* kCoinChip = "CoinChip";
  static constexpr const char* kCrownChip = "CrownChip";
  static constexpr const char* kTimedOffer = "TimedOffer";
  static constexpr const char* kOfferPanel = "GiftOffer";

  // Builds the shop box named `name` under the second boxes' container and
  // sets the UI's switcher, gift list, shop box, title and pictures.
  static void BuildShopBox(UI& ui, Transform* container, const char* name);
  // Builds the offer panel on the UI's main-menu layer (after BuildShopBox, whose table it sells from).
  static void BuildTimedOffer(UI& ui);
};
