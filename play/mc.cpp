#include "play/mc.h"

#include "core/PrefKeys.h"
#include "platform/store/PlayerPrefs.h"
#include "tower/Base.h"
#include "ui/UI.h"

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
  if (UI* ui = UI::Instance()) ui->updateDataCurrency();
}
