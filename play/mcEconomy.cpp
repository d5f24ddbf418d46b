#include <string>
#include <string_view>

#include "core/PrefKeys.h"
#include "core/Saturating.h"
#include "platform/anim/Animator.h"
#include "platform/store/PlayerPrefs.h"
#include "play/mc.h"
#include "play/mcInternal.h"
#include "services/AdsManager.h"
#include "tower/Base.h"
#include "ui/UI.h"

using namespace mcInternal;

namespace {
struct Currency {
  std::string_view name;
  std::string_view key;
  int* amount;
  bool* flag;
};

const Currency* FindCurrency(std::string_view name) {
  static const Currency table[] = {
      {"coin", PrefKeys::currentCoin, &Base::currentCoin, nullptr},
      {"diamond", PrefKeys::currentDiamond, &Base::currentDiamond, nullptr},
      {"crown", PrefKeys::currentCrown, &Base::currentCrown, nullptr},
      {"spirit", PrefKeys::currentSpirit, &Base::currentSpirit, nullptr},
      {"revivemoney", PrefKeys::revivemoney, &Base::currentReverseMoney, nullptr},
      {"currentTickets", PrefKeys::currentTickets, &Base::currentTickets, nullptr},
      {"inifiteRevive", PrefKeys::inifiteRevive, nullptr, &Base::isInifiteRevive},
      {"inifiteSpirite", PrefKeys::inifiteSpirite, nullptr, &Base::isInifiteSpirite},
      {"NoAds", PrefKeys::NoAds, nullptr, &Base::isNoAds},
  };
  for (const auto& c : table)
    if (c.name == name) return &c;
  return nullptr;
}
}  // namespace

void mc::setPrefs(std::string_view name, int value) {
  if (value < 0) return;
  if (const Currency* c = FindCurrency(name)) {
    if (c->amount) *c->amount = value;
    if (c->flag) *c->flag = value != 0;
    PlayerPrefs::SetInt(c->key, value);
  }
  if (UI* ui = UI::Instance()) {
    if (name == "currentTickets") SetLabel(ui->hellTickets, "x" + std::to_string(value));
    ui->updateDataCurrency();
  }
}

void mc::ShowStageCoins() const {
  const std::string text = LocalizedCount("YOU_GOT_COINS", stageCoins, "You Got XXX Coins");
  SetLabel(coinsText, text);
  SetLabel(coinsText2, text);
}

void mc::CollectStageCoins() {
  collect = true;
  Invoke("CollectCoins", 0.5f);
  ShowStageCoins();
  PlayerPrefs::SetInt(PrefKeys::TotalCash, Saturating::Add(PlayerPrefs::GetInt(PrefKeys::TotalCash), stageCoins));
  SetLabel(coins, std::to_string(PlayerPrefs::GetInt(PrefKeys::TotalCash)));
  // The payout comes after the win's checkpoint and belongs to the level just ended.
  PlayerPrefs::Checkpoint();
}

void mc::CollectCoins() {
  Show(completeOne, false);
  Show(finishMenu, true);
}

void mc::WatchVideoToDoubleReward() {
  if (AdsManager::Instance()->WatchVideoToDoubleCoins()) return;
  if (UI* ui = UI::Instance()) ui->SayNoVideo();
}

void mc::DoubleCoinsAfterWatchingVideo() {
  stageCoins = Saturating::Mul(stageCoins, 2);
  Show(coin2x, false);
  ShowStageCoins();
}

void mc::LevelUp() {
  if (currentObjectLevel < 0 || currentObjectLevel >= static_cast<int>(currencyList.size())) return;
  const int price = currencyList[static_cast<std::size_t>(currentObjectLevel)];
  if (currency < price) return;
  if (currentObjectLevel >= static_cast<int>(objects.size())) {
    if (UI* ui = UI::Instance()) ui->ShopClicked();
    return;
  }
  AddMoney(-price);
  currentObjectLevel += 1;
  PlayerPrefs::SetInt(PrefKeys::currentObjectLevel, currentObjectLevel);
  UpdateObjects();
  if (GameObject* shown = objects[static_cast<std::size_t>(currentObjectLevel - 1)].get())
    if (auto* anim = shown->GetComponent<Animator>(); anim && anim->HasState("Base Layer.appear"))
      anim->Play("Base Layer.appear", 0, 0);
}

void mc::AddMoney(int money) {
  currency = Saturating::Add(currency, money);
  PlayerPrefs::SetInt(PrefKeys::currency, currency);
}

void mc::UpdateObjects() {
  const int shown = std::min(currentObjectLevel, static_cast<int>(objects.size()));
  for (int i = 0; i < shown; ++i) Show(objects[static_cast<std::size_t>(i)], true);
}
