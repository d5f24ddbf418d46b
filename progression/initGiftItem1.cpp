/*
 * Shows one gift row as a shop cell, takes its price and hands over its rewards. Set paints price,
 * amount and icon and keeps the row; Start adds the background picture and the button binding, so
 * Set has to come first. A press goes to Buy, which either charges through pay or, for a video
 * row, registers PaidByVideo as the reward callback. Both ways end in Grant, which gives each
 * reward through BuyOne and records the purchase. ADSLimitCount and ADSLimitCountMax decide
 * whether video cells can be pressed.
 */
#include "progression/initGiftItem1.h"

#include <string>
#include <utility>

#include "core/PrefKeys.h"
#include "core/Saturating.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/References.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/mc.h"
#include "progression/GiftShopConfig.h"
#include "services/AdsManager.h"
#include "services/Debug.h"
#include "services/LanguageLocalizationManager.h"
#include "tower/Base.h"
#include "ui/UI.h"

initGiftItem1::initGiftItem1() { RegisterOperation("Buy", &initGiftItem1::Buy); }

void initGiftItem1::DeclareReferences(References& refs) {
  constexpr auto R = References::kRequired, O = References::kOptional;
  refs.Field("IMG", IMG, R);
  refs.Field("BG", BG, R);
  refs.Field("_NoAds", _NoAds, O);
  refs.Field("_spiritInifite", _spiritInifite, O);
  refs.Field("_reviveInifite", _reviveInifite, O);
  refs.Field("Coin", Coin, R);
  refs.Field("Crown", Crown, R);
  refs.Field("Revive", Revive, R);
  refs.Field("Skin", Skin, R);
  refs.Field("Spirit", Spirit, R);
  for (const char* child : {kMoney, kMoneyIcon, kMoneyBack, kCount, kItemIcon})
    refs.Child("gameObject", gameObject(), child);
}

// A missing child gives null, which callers check, so a template may lack a part.
GameObject* initGiftItem1::Part(const char* child) const {
  Transform* t = transform()->Find(child);
  return t ? t->gameObject() : nullptr;
}

Text* initGiftItem1::Label(const char* child) const {
  GameObject* part = Part(child);
  return part ? part->GetComponent<Text>() : nullptr;
}

void initGiftItem1::Set(const GiftItemConfigInstanceCSV& config) {
  setMoney(config.money);
  setItemCount(config.item);
  setIcons(config.item);
  // Start, Buy and Grant read this stored row, not the argument, and so depend on Set having run.
  _config = config;
}

// Before the first frame, so the first frame already shows the finished cell.
void initGiftItem1::Start() {
  // The holder stays hidden unless the row names a picture that exists, so the template's own
  // image does not show through.
  if (GameObject* holder = IMG.get()) holder->SetActive(false);
  UI* ui = UI::Instance();
  // Picture 0 means none, so the first entry of UIIMGS is never used here. The upper bound
  // protects the index below.
  if (_config.img > 0 && ui && _config.img < static_cast<int>(ui->UIIMGS.size())) {
    if (Image* picture = BG ? BG->GetComponent<Image>() : nullptr) picture->SetSprite(ui->UIIMGS[_config.img]);
    if (GameObject* holder = IMG.get()) holder->SetActive(true);
  }
  // Overrides what setMoney painted: a video row ends up with neither price text nor price icon.
  if (_config.money.seead > 0) {
    for (const char* child : {kMoney, kMoneyIcon})
      if (GameObject* part = Part(child)) part->SetActive(false);
  }
  // The limit has to be read first, as RefreshAdOffer compares the count with it.
  LoadViewLimit();
  RefreshAdOffer();
  if (auto* button = GetComponent<Button>())
    button->onClick().AddListener([self = Ref<initGiftItem1>(this)] {
      // The listener holds a Ref instead of a bare this, and a press does nothing when the Ref no
      // longer yields a cell.
      if (initGiftItem1* cell = self.get()) cell->Buy();
    });
}

void initGiftItem1::setMoney(const GiftShopMoney& money) {
  Text* label = Label(kMoney);
  GameObject* iconPart = Part(kMoneyIcon);
  // A missing label or icon part is skipped on its own, and an icon part without an Image gets
  // one.
  auto paint = [&](const std::string& text, const std::shared_ptr<Sprite>& icon) {
    if (label) label->SetText(text);
    if (!iconPart) return;
    Image* image = iconPart->GetComponent<Image>();
    if (!image) image = iconPart->AddComponent<Image>();
    image->SetSprite(icon);
  };
  // One price is shown, the first that is not zero in the order spirit, crown, coins, video. If
  // all are zero, the template's text and icon stay.
  if (money.usespirit != 0) {
    paint(std::to_string(money.usespirit), _spirit);
  } else if (money.usecrown != 0) {
    paint(std::to_string(money.usecrown), _Crown);
  } else if (money.usecoin != 0) {
    paint(std::to_string(money.usecoin), _Coin);
  } else if (money.seead != 0) {
    paint(LanguageLocalizationManager::TextOr("FORFREE", "Free"), _AD);
    // The free label stands without the price's backing.
    if (GameObject* back = Part(kMoneyBack)) back->SetActive(false);
  }
}

// A skin's amount is its id and a flag's is 1, not a count: the cell names
// the skin or the flag instead of showing "x1".
void initGiftItem1::setItemCount(const GiftItem& item) {
  // A bundle of several rewards has no single amount to show, so the template's text stays.
  if (item._typecounts.size() != 1) return;
  Text* label = Label(kCount);
  if (!label) return;
  const auto& [type, amount] = item._typecounts.front();
  std::string name;
  switch (type) {
    case GiftItemType::Skin:
      // Names count from 0 and amounts from 1: amount 5 looks up "SKINNAME4", the same skin that
      // BuyOne unlocks with value - 1.
      name = "SKINNAME" + std::to_string(amount - 1);
      break;
    case GiftItemType::Removead:
      name = "REMOVE_ADS";
      break;
    case GiftItemType::InfiniteSpirit:
      name = "INFINITE_SPIRIT";
      break;
    case GiftItemType::InfiniteRevive:
      name = "INFINITE_REVIVE";
      break;
    default:
      // Countable goods need no translation: 3 reads "x3".
      label->SetText("x" + std::to_string(amount));
      return;
  }
  label->SetText(LanguageLocalizationManager::TextOr(name, name));
}

void initGiftItem1::setIcons(const GiftItem& item) {
  if (item._typecounts.empty()) return;
  // A bundle is pictured by its first reward, so the order in the row decides the icon.
  setIcon(item._typecounts.front().first, item._typecounts.front().second);
}

void initGiftItem1::setIcon(GiftItemType type, int amount) {
  GameObject* holder = Part(kItemIcon);
  if (!holder) return;
  const GameObject* icon = nullptr;
  switch (type) {
    case GiftItemType::Removead:
      icon = _NoAds.get();
      break;
    case GiftItemType::Coin:
      icon = Coin.get();
      break;
    case GiftItemType::Crown:
      icon = Crown.get();
      break;
    case GiftItemType::Spirit:
      icon = Spirit.get();
      break;
    case GiftItemType::Revive:
      icon = Revive.get();
      break;
    case GiftItemType::InfiniteSpirit:
      icon = _spiritInifite.get();
      break;
    case GiftItemType::InfiniteRevive:
      icon = _reviveInifite.get();
      break;
    case GiftItemType::Skin:
      // skinSprites starts with the skin of amount 2: amount 2 takes index 0 and amount 5 index 3.
      // Amount 1 has no entry, so icon stays null and nothing is created.
      if (amount - 2 >= 0 && amount - 2 < static_cast<int>(skinSprites.size())) icon = Skin.get();
      break;
    case GiftItemType::invalide:
      break;
  }
  // Covers optional templates that are not set as well as skins without a sprite.
  if (!icon) return;
  GameObject* copy = Instantiate(icon, holder->transform());
  if (type != GiftItemType::Skin) return;
  // The index was checked in the Skin case above; otherwise icon would be null and this point not
  // reached.
  if (Image* image = copy->GetComponentInChildren<Image>(true)) image->SetSprite(skinSprites[amount - 2]);
}

// The registered callback captures this, so it must not outlive the cell.
void initGiftItem1::OnDestroy() { AdsManager::UnregisterRewardTarget(AdsManager::kGiftBundleReward, this); }

void initGiftItem1::LoadViewLimit() {
  // The exchange sets the flag and returns its old value, so the limit is fetched on the first
  // call and later calls return at once.
  if (std::exchange(viewLimitRead_, true)) return;
  ADSLimitCountMax = AdsManager::GiftShopViewLimit();
}

void initGiftItem1::ResetClassState() {
  ADSLimitCount = 0;
  ADSLimitCountMax = AdsManager::kDefaultGiftShopViews;
  // Clearing the flag makes the next LoadViewLimit fetch the limit again; until then the default
  // holds.
  viewLimitRead_ = false;
}

void initGiftItem1::RefreshAdOffer() {
  if (_config.money.seead <= 0) return;
  // With a limit of 3 the button works at counts 0 to 2 and is disabled at 3. Cells without a
  // video price never get here.
  if (auto* button = GetComponent<Button>()) button->SetInteractable(ADSLimitCount < ADSLimitCountMax);
}

bool initGiftItem1::pay(const GiftShopMoney& money) {
  // All three balances are checked before any is reduced, so a refused purchase takes nothing.
  if (Base::currentCoin < money.usecoin || Base::currentCrown < money.usecrown || Base::currentSpirit < money.usespirit)
    return false;
  mc::setPrefs("coin", Base::currentCoin - money.usecoin);
  mc::setPrefs("crown", Base::currentCrown - money.usecrown);
  // Spending is a negative grant; a price of 0 passes 0.
  Base::AddUserSprite(-money.usespirit, false);
  return true;
}

// Purchases are counted so that a row's limit binds; the count outlives the
// scene in "strShopData".
void initGiftItem1::Buy() {
  if (_config.money.seead > 0) {
    BuyWithVideo();
    return;
  }
  if (!pay(_config.money)) return;
  Grant();
}

// The cell pressed last is the one the video pays: it registers as the bundle's
// target for this view.
void initGiftItem1::BuyWithVideo() {
  LoadViewLimit();
  // Checked again at the press, because the button's state dates from the last refresh.
  if (ADSLimitCount >= ADSLimitCountMax) {
    RefreshAdOffer();
    return;
  }
  // Registered before the video is requested, so the target is in place whenever the reward
  // arrives.
  AdsManager::RegisterRewardTarget(AdsManager::kGiftBundleReward, this, [this] { PaidByVideo(); });
  if (AdsManager::Instance()->ShowRewardedVideo(AdsManager::kGiftBundleReward)) return;
  // No video started, so the registration is withdrawn before the player is told; a later reward
  // for the bundle must not pay this cell.
  AdsManager::UnregisterRewardTarget(AdsManager::kGiftBundleReward, this);
  if (UI* ui = UI::Instance()) ui->MessageBox(LanguageLocalizationManager::TextOr("ADNOTREADY", "ADNOTREADY"), "");
}

void initGiftItem1::PaidByVideo() {
  // Any other price in the row is charged here, after the video. If the balance falls short,
  // nothing is granted and the view is not counted.
  if (!pay(_config.money)) return;
  ++ADSLimitCount;
  Grant();
  // The new count can reach the limit for the other video cells too, so all of them update their
  // buttons, this one included.
  for (initGiftItem1* cell : FindObjectsOfType<initGiftItem1>(true)) cell->RefreshAdOffer();
}

void initGiftItem1::Grant() {
  // The rewards are handed over before the id is checked, so a row outside the counted range still
  // delivers but leaves no purchase record.
  for (const auto& [type, amount] : _config.item._typecounts) BuyOne(type, amount, false);
  if (_config.nID < 0 || _config.nID >= GiftShopConfig::kCountedIds) return;
  Base::setShopData(_config.nID, 1);
  // Hides the cell under the same condition by which addGiftItem::Lists drops the row at the next
  // refill, so a used-up offer disappears without one.
  if (_config.limit > 0 && Base::shopDatas[_config.nID] >= _config.limit) gameObject()->SetActive(false);
}

// What value means depends on the type: an amount for coins, crowns, spirit and revives, a skin
// number counted from 1 for Skin, and nothing for the flags, which are simply set to 1.
void initGiftItem1::BuyOne(GiftItemType type, int value, bool) {
  switch (type) {
    case GiftItemType::Removead:
      mc::setPrefs("NoAds", 1);
      break;
    case GiftItemType::Coin:
      // The sum could exceed int with a large balance, hence Saturating::Add here and for crowns.
      mc::setPrefs("coin", Saturating::Add(Base::currentCoin, value));
      break;
    case GiftItemType::Crown:
      mc::setPrefs("crown", Saturating::Add(Base::currentCrown, value));
      break;
    case GiftItemType::Spirit:
      Base::AddUserSprite(value, false);
      break;
    case GiftItemType::Revive:
      Base::AddRiviveMoney2(value);
      break;
    case GiftItemType::InfiniteSpirit:
      mc::setPrefs("inifiteSpirite", 1);
      break;
    case GiftItemType::InfiniteRevive:
      mc::setPrefs("inifiteRevive", 1);
      break;
    case GiftItemType::Skin:
      // Value 5 unlocks skin 4, and the next call passes that same index to the UI.
      Base::SetSkinData(value - 1, true);
      Base::UISetSkin(value - 1);
      break;
    case GiftItemType::invalide:
      break;
  }
  // This runs once per reward, so a bundle of three starts the sound three times in a row.
  if (PlayerPrefs::GetInt(PrefKeys::soundsOn) != 1) return;
  if (mc* ball = mc::Instance(); ball && ball->diamond) ball->diamond->Play();
}

// Gives the rewards alone: unlike Buy it takes no payment, and unlike Grant it records no purchase
// and never hides the cell.
void initGiftItem1::getItems(const GiftItem& config, bool withLimit) {
  for (const auto& [type, amount] : config._typecounts) BuyOne(type, amount, withLimit);
}
