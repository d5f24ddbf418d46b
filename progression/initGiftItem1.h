#pragma once
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "progression/GiftItemConfigInstanceCSV.h"

class Sprite;
class Text;

// One item cell of the gift shop: paints a gift row's price, amount and icon,
// and sells the row when pressed.
class initGiftItem1 : public ComponentOf<initGiftItem1> {
 public:
  // The cell's children the painting fills.
  static constexpr const char* kMoney = "money";
  static constexpr const char* kMoneyIcon = "moneyIcon";
  static constexpr const char* kMoneyBack = "moneyBack";
  static constexpr const char* kCount = "count";
  static constexpr const char* kItemIcon = "itemIcon";

  // Completed advertisement views of the gift shop in this run; at ADSLimitCountMax (the ad
  // table's "giftshop" setting) its advertisement offers are disabled until the next start.
  static inline int ADSLimitCount = 0;
  static inline int ADSLimitCountMax = 5;

  // The row this cell sells.
  GiftItemConfigInstanceCSV _config;
  // Price icons: spirit, crowns, coins, an advertisement.
  std::shared_ptr<Sprite> _spirit, _Crown, _Coin, _AD;
  // Item icon templates by reward kind.
  Ref<GameObject> _NoAds, _spiritInifite, _reviveInifite, Coin, Crown, Revive, Skin, Spirit;
  // Entry k pictures skin k + 1 (a skin row's amount is the skin id + 1).
  std::vector<std::shared_ptr<Sprite>> skinSprites;
  // The background picture's holder and its image.
  Ref<GameObject> IMG, BG;

  initGiftItem1();
  void Start() override;
  void OnDestroy() override;
  void DeclareReferences(References& refs) override;

  // Paints the row's price, amount and icon and keeps the row.
  void Set(const GiftItemConfigInstanceCSV& config);
  // The cell's press: charges the price, then grants every reward and counts the purchase; an
  // advertisement offer plays a rewarded video first and grants only when it is watched.
  void Buy();
  // Charges a price; false (nothing charged) when the player cannot pay all of it.
  bool pay(const GiftShopMoney& money);
  // Grants one reward. withLimit changes nothing.
  static void BuyOne(GiftItemType type, int value, bool withLimit);
  // Grants every reward of a bundle without payment.
  static void getItems(const GiftItem& config, bool withLimit);
  // Reads the run's view limit from the ad table (once a run).
  static void LoadViewLimit();
  // Forgets the run's views and the limit read.
  static void ResetClassState();

 private:
  void Grant();
  void BuyWithVideo();
  void PaidByVideo();
  // An advertisement offer takes no press once the run's views are used up.
  void RefreshAdOffer();
  void setMoney(const GiftShopMoney& money);
  void setItemCount(const GiftItem& item);
  void setIcons(const GiftItem& item);
  void setIcon(GiftItemType type, int amount);
  GameObject* Part(const char* child) const;
  Text* Label(const char* child) const;

  static inline bool viewLimitRead_ = false;
};
