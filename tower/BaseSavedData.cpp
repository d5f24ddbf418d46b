/*
 * Loads the player's stored progress from PlayerPrefs into Base's fields and writes changes back.
 * GetBaseData reads the counters, dates and lists and then prepares the level's look, while
 * LoadSkinState and LoadSkinProgress cover what the skins need. A list of twenty numbers is held
 * both as text and as an array; the setters change the array and StoreList rebuilds the text from
 * it. Currency changes are handed to mc::setPrefs instead. The adders and setters start from the
 * values in memory, so loading has to come first, or stored amounts would be replaced by sums made
 * from unloaded ones.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "core/Saturating.h"
#include "platform/core/Clock.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "play/SkinsListInfo.h"
#include "play/mc.h"
#include "progression/SkinSetting.h"
#include "services/Debug.h"
#include "services/LanguageLocalizationManager.h"
#include "tower/Base.h"
#include "tower/StrippedLayerCache.h"
#include "ui/Loading.h"
#include "ui/UI.h"

// Puts the fields back to their starting values in memory only. PlayerPrefs is not touched, so a
// later load brings the saved progress back. Each list's text is reset together with its array, so
// the two agree.
void Base::ResetClassState() {
  StrippedLayerCache::Clear();
  currentLevel = 0;
  currentTickets = 0;
  currentDepth = 0;
  noadboxCount = 0;
  currentName.clear();
  currentColor = 0;
  gametype = 0;
  GameMode = 0;
  currentSpirit = 0;
  currentCoin = 0;
  currentDiamond = 0;
  currentCrown = 0;
  currentReverseMoney = 0;
  forceCount = 0;
  showADCount = 0;
  startTime.clear();
  firstTime.clear();
  lastTime.clear();
  currentSkin = 0;
  loginDays = 0;
  rewardsGot = 0;
  rewardsTimes = 0;
  lastrewards.clear();
  strSkin = SavedDataCodec::kNewPlayerSkins;
  isNoAds = false;
  isInifiteRevive = false;
  isInifiteSpirite = false;
  gotHWGift = false;
  skinMaterial = {};
  strMaterial = SavedDataCodec::kZeroList;
  shopDatas = {};
  strShopData = SavedDataCodec::kZeroList;
  hellDatas = {};
  strHellData = SavedDataCodec::kZeroList;
  testedSkinStat = 0;
  testSkinLevel = 0;
  crazyStat = 0;
  strOnlineSet = "0";
  currentAngle2 = 0;
}

// A count the game never stores below zero: a negative one (an edited or
// damaged save) reads as 0, said once per key.
int Base::StoredCount(std::string_view key, int defaultValue) {
  // The default stands in for a key that was never stored. A negative value is replaced only in
  // the result; the stored number is left as it is.
  const int stored = PlayerPrefs::GetInt(key, defaultValue);
  if (stored >= 0) return stored;
  Debug::LogWarningOnce("negative-count:" + std::string(key),
                        "Base: stored \"" + std::string(key) + "\" is " + std::to_string(stored) + "; it counts as 0");
  return 0;
}

void Base::GetBaseData() {
  noadboxCount = PlayerPrefs::GetInt(PrefKeys::noadboxCount);
  isNoAds = PlayerPrefs::GetInt(PrefKeys::NoAds) != 0;
  // A bought infinite spirit lasts beyond the scene it was bought in.
  isInifiteSpirite = PlayerPrefs::GetInt(PrefKeys::inifiteSpirite) != 0;
  LoadList(PrefKeys::strShopData, strShopData, shopDatas);
  LoadList(PrefKeys::strHellData, strHellData, hellDatas);
  // Tests for the key instead of the value, so a player who stored 0 keeps vibration off and only
  // a save without the key gets 1.
  if (!PlayerPrefs::HasKey(PrefKeys::vibrateOn)) PlayerPrefs::SetInt(PrefKeys::vibrateOn, 1);

  rewardsGot = PlayerPrefs::GetInt(PrefKeys::rewardsGot);
  firstTime = PlayerPrefs::GetString(PrefKeys::firstTime);
  lastTime = PlayerPrefs::GetString(PrefKeys::lastTime);
  startTime = PlayerPrefs::GetString(PrefKeys::startTime);
  loginDays = PlayerPrefs::GetInt(PrefKeys::loginDays);
  rewardsTimes = PlayerPrefs::GetInt(PrefKeys::rewardsTimes);
  lastrewards = PlayerPrefs::GetString(PrefKeys::lastrewards);

  const std::string now = SavedDataCodec::DateStamp(Clock::Now());
  // Has to run while lastTime still holds the previous launch. If the new stamp were assigned
  // first, both dates would match and no day would be counted.
  CountLaunchDay(now);
  lastTime = now;
  PlayerPrefs::SetString(PrefKeys::lastTime, lastTime);

  loginDays = PlayerPrefs::GetInt(PrefKeys::loginDays);
  currentSpirit = StoredCount(PrefKeys::currentSpirit);
  currentCoin = StoredCount(PrefKeys::currentCoin);
  currentDiamond = StoredCount(PrefKeys::currentDiamond);
  currentCrown = StoredCount(PrefKeys::currentCrown);
  currentReverseMoney = StoredCount(PrefKeys::revivemoney);

  // The level comes from the loading step, not from PlayerPrefs. It must be set before
  // PreviewLevelTable, which uses it to find the table row.
  currentLevel = Loading::stageNo;
  // A save without a ticket entry starts with 3 tickets, whereas a stored 0 stays 0.
  currentTickets = StoredCount(PrefKeys::currentTickets, 3);
  currentDepth = StoredCount(PrefKeys::currentDepth);
  currentName = "release";

  if (UI* ui = UI::Instance()) ui->updateDataCurrency();
  PreviewLevelTable();
  // Reads the gametype that PreviewLevelTable has just set, so these two calls cannot be swapped.
  DressForLevelType();
  HideMenuDecorations();

  testedSkinStat = PlayerPrefs::GetInt(PrefKeys::testedSkinStat);
  testSkinLevel = PlayerPrefs::GetInt(PrefKeys::testSkinLevel);
}

// A list that is not twenty integers is replaced by zeros, and the zeros are
// stored. A part that is not an integer counts the same as a wrong length:
// stopping there would leave the currencies after it unread, and the next
// setPrefs would then store those unread (zero) amounts over the saved ones.
void Base::LoadList(std::string_view key, std::string& text, SavedDataCodec::IntList& values) {
  text = PlayerPrefs::GetString(key);
  std::string problem;
  // On success the text stays exactly as stored and nothing is written. An empty text, as on a
  // first launch, also ends in zeros but without a warning.
  if (SavedDataCodec::ParseList(text, values, &problem)) return;
  if (!text.empty()) Debug::LogWarning("Base: stored \"" + std::string(key) + "\" has " + problem + "; reset to zeros");
  values = {};
  StoreList(key, text, values);
}

void Base::StoreList(std::string_view key, std::string& text, const SavedDataCodec::IntList& values) {
  // The text is always rebuilt from the whole array, so a change to one entry cannot leave the
  // other nineteen out of date.
  text = SavedDataCodec::JoinList(values);
  PlayerPrefs::SetString(key, text);
}

void Base::CountLaunchDay(const std::string& now) {
  // Without both dates there is nothing to compare, so counting starts again at day 1 with today
  // as the first day. Returning here keeps the first launch from being counted twice.
  if (lastTime.empty() || firstTime.empty()) {
    loginDays = 1;
    PlayerPrefs::SetInt(PrefKeys::loginDays, loginDays);
    firstTime = now;
    PlayerPrefs::SetString(PrefKeys::firstTime, firstTime);
    return;
  }
  const auto last = SavedDataCodec::Split(lastTime, '#');
  const auto today = SavedDataCodec::Split(now, '#');
  // Only the first three parts of the stamp decide, so two launches on one date count once. Any
  // difference adds exactly 1: coming back after a week raises 4 to 5, not to 11. A stored stamp
  // with fewer than five parts adds nothing.
  if (last.size() >= 5 && (last[0] != today[0] || last[1] != today[1] || last[2] != today[2])) {
    ++loginDays;
    PlayerPrefs::SetInt(PrefKeys::loginDays, loginDays);
  }
}

void Base::PreviewLevelTable() {
  // A nextRewards of -1 selects the normal level table, any other value the rewards table. The row
  // is worked out from currentLevel in the same way for both.
  const CSV& table = mc::nextRewards == -1 ? Config::Instance().basedata() : Config::Instance().rewardsdata();
  const int row = Config::LevelRow(currentLevel);
  // Keeps a pointer to the table held by Config, not a copy, so that table has to outlive its use
  // here.
  currentdata = &table;
  gametype = table.getIntOr(row, "type", 0);
  currentColor = table.getIntOr(row, "color", 0);
}

// Channels above 1 are kept as given; drawing clamps them, so the labels show
// white on every level type, which the HUD's label backgrounds are made for.
void Base::DressForLevelType() {
  auto tint = [](const Ref<Text>& label, const Color& color) {
    if (Text* t = label.get()) t->SetColor(color);
  };
  mc* ball = mc::Instance();
  UI* ui = UI::Instance();
  const Color bright(16, 16, 16, 1);
  if (ball) {
    tint(ball->scoreText, bright);
    tint(ball->levelFrom, bright);
    tint(ball->levelTo, bright);
  }
  // Runs after the bright tint so that type 1 can override it; the other types keep the bright
  // labels.
  if (gametype == 1) {
    if (ball) {
      tint(ball->scoreText, Color(2, 2, 2, 1));
      tint(ball->levelFrom, Colors::white);
      tint(ball->levelTo, Colors::white);
    }
    if (ui && ui->stageText) ui->stageText->gameObject()->SetActive(true);
  } else if (gametype == 2) {
    if (ui && ui->stageText) ui->stageText->SetText(LanguageLocalizationManager::TextOr("REWARDS", "Bonus stage"));
  }
}

bool Base::InListRange(int index, const char* operation) {
  if (index >= 0 && index < SavedDataCodec::kListLength) return true;
  Debug::LogError(std::string("Base: ") + operation + " with index " + std::to_string(index) +
                  " outside 0 to 19; ignored");
  return false;
}

void Base::AddUserSprite(int count, bool bMaxLimit) {
  if (!bMaxLimit) {
    mc::setPrefs("spirit", Saturating::Add(currentSpirit, count));
    return;
  }
  const int max = Config::Variable(Config::SpiritMax);
  const int before = currentSpirit;
  // What the player already holds above the maximum is kept, but a capped gift cannot raise it.
  // With a maximum of 5, holding 3 and adding 4 gives 5, while holding 8 and adding 2 has an
  // excess of 3 and stays at 8.
  const int excess = std::max(0, before - max);
  currentSpirit = std::min(Saturating::Add(currentSpirit, count), Saturating::Add(max, excess));
  mc::setPrefs("spirit", currentSpirit);
}

void Base::AddRiviveMoney(int count) { mc::setPrefs("revivemoney", Saturating::Sub(currentReverseMoney, count)); }
void Base::AddRiviveMoney2(int count) { mc::setPrefs("revivemoney", Saturating::Add(currentReverseMoney, count)); }
void Base::AddHellTicket(int count) { mc::setPrefs("currentTickets", Saturating::Add(currentTickets, count)); }

void Base::setHellData(int id, int rate) {
  if (!InListRange(id, "setHellData")) return;
  // Replaces the old rate, unlike setShopData and setMaterialData, which add to what is there.
  hellDatas[id] = rate;
  StoreList(PrefKeys::strHellData, strHellData, hellDatas);
}

// An index outside the list quietly reads as 0, with no log entry as the setters give.
int Base::getHellData(int id) { return id >= 0 && id < SavedDataCodec::kListLength ? hellDatas[id] : 0; }

void Base::setShopData(int itemid, int count) {
  if (!InListRange(itemid, "setShopData")) return;
  shopDatas[itemid] = Saturating::Add(shopDatas[itemid], count);
  StoreList(PrefKeys::strShopData, strShopData, shopDatas);
}

void Base::setMaterialData(int skinid, int count) {
  if (!InListRange(skinid, "setMaterialData")) return;
  skinMaterial[skinid] = Saturating::Add(skinMaterial[skinid], count);
  StoreList(PrefKeys::strMaterial, strMaterial, skinMaterial);
}

bool Base::hasGotSkin(int index) {
  // Each character of strSkin stands for one skin, and '1' means owned. An index past the end
  // counts as not owned.
  return index >= 0 && index < static_cast<int>(strSkin.size()) && strSkin[index] == '1';
}

// The list is rebuilt even when nothing changed: whoever calls expects the
// screen to show the owned skins as they stand now.
void Base::SetSkinData(int index, bool got) {
  if (index < 0 || index >= static_cast<int>(strSkin.size())) {
    Debug::LogWarning("Base: SetSkinData with skin " + std::to_string(index) + " outside the owned-skin text; ignored");
  } else {
    strSkin[index] = got ? '1' : '0';
    PlayerPrefs::SetString(PrefKeys::strSkin, strSkin);
  }
  if (GameObject* screen = GameObject::Find(SkinSetting::kObjectName))
    if (auto* list = screen->GetComponent<SkinSetting>()) list->UpdateCells(false);
}

void Base::UISetSkin(int id) {
  GameObject* holder = GameObject::Find(SkinsListInfo::kObjectName);
  SkinsListInfo* list = holder ? holder->GetComponent<SkinsListInfo>() : nullptr;
  // Checked before anything changes, so a refused id leaves the shown, remembered and stored skin
  // alike. The range is known only when the scene has a skin list.
  if (list && (id < 0 || id >= static_cast<int>(list->Skins.size()))) {
    Debug::LogWarning("Base.UISetSkin: no skin " + std::to_string(id) + "; the worn skin stays");
    return;
  }
  SkinsListInfo::ShowSkin(id);
  currentSkin = id;
  PlayerPrefs::SetInt(PrefKeys::currentSkin, id);
}

// Changes only what is shown: currentSkin and the stored choice stay, so a trial does not replace
// the worn skin.
void Base::UITestSkin(int id) { SkinsListInfo::ShowSkin(id); }

void Base::LoadSkinState() {
  strSkin = PlayerPrefs::GetString(PrefKeys::strSkin);
  currentSkin = PlayerPrefs::GetInt(PrefKeys::currentSkin);
  // A text shorter than twenty characters cannot answer for every skin, so ownership falls back to
  // the new player's set. The worn skin goes back to 0 with it, since the stored choice may not be
  // in that set.
  if (strSkin.size() < SavedDataCodec::kListLength) {
    currentSkin = 0;
    strSkin = SavedDataCodec::kNewPlayerSkins;
  }
  strMaterial = PlayerPrefs::GetString(PrefKeys::strMaterial);
  // Parsed into a local first, so a list that fails halfway cannot leave skinMaterial partly
  // overwritten.
  SavedDataCodec::IntList parsed{};
  std::string problem;
  if (SavedDataCodec::ParseList(strMaterial, parsed, &problem)) {
    skinMaterial = parsed;
  } else {
    // A list that is not twenty decimal numbers is never written by the game: keep the counts, reset the text.
    if (!strMaterial.empty()) Debug::LogWarning("Base: stored strMaterial \"" + strMaterial + "\" ignored: " + problem);
    strMaterial = SavedDataCodec::kZeroList;
  }
}

void Base::LoadSkinProgress() {
  currentLevel = Loading::stageNo;
  currentDepth = StoredCount(PrefKeys::currentDepth);
  loginDays = PlayerPrefs::GetInt(PrefKeys::loginDays);
}
