/*
 * Polls the chosen amount every frame and passes it to a text label. Enabling forces a write,
 * while later frames first compare with shown_, the last amount written.
 */
#include "ui/CurrencyLabel.h"

#include <string>

#include "core/PrefKeys.h"
#include "platform/core/References.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "tower/Base.h"

void CurrencyLabel::DeclareReferences(References& refs) { refs.Field("label", label, References::kRequired); }

int CurrencyLabel::Amount() const {
  switch (source) {
    case Source::TotalCash:
      return PlayerPrefs::GetInt(PrefKeys::TotalCash);
    case Source::ReviveTokens:
      return Base::currentReverseMoney;
    case Source::Coins:
      return Base::currentCoin;
    case Source::Crowns:
      return Base::currentCrown;
  }
  return 0;
}

void CurrencyLabel::OnEnable() { Refresh(true); }

void CurrencyLabel::Update() { Refresh(false); }

// shown_ starts at 0, so without force an amount of 0 would count as already shown and the label
// would keep its scene text.
void CurrencyLabel::Refresh(bool force) {
  const int amount = Amount();
  if (!force && amount == shown_) return;
  shown_ = amount;
  if (Text* text = label.get()) text->SetText(std::to_string(amount));
}
