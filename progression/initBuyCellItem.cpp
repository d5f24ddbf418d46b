/*
 * Shows one offer and hands over its amount when pressed. setValue stores the amount and type,
 * fills the child objects and binds the button to buy; buy then grants from those stored values,
 * closes the panel through shop and plays a sound. The cell must therefore be filled, and shop
 * set, before a press can do its full work.
 */
#include "progression/initBuyCellItem.h"

#include <utility>

#include "core/PrefKeys.h"
#include "core/Saturating.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/References.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/mc.h"
#include "progression/TiliAddChild.h"
#include "tower/Base.h"

namespace {
// Gives null when the child is missing; setValue then skips that part and still fills the others.
GameObject* Child(const GameObject* cell, const char* name) {
  Transform* t = cell->transform()->Find(name);
  return t ? t->gameObject() : nullptr;
}
}  // namespace

initBuyCellItem::initBuyCellItem() { RegisterOperation("buy", &initBuyCellItem::buy); }

void initBuyCellItem::DeclareReferences(References& refs) {
  refs.Field("shop", shop, References::kOptional);
  refs.Child("text", gameObject(), "text");
  refs.Child("count", gameObject(), "count");
  refs.Child("icon", gameObject(), "icon");
}

void initBuyCellItem::setValue(BuyType bT, int TiliCount, const std::string& buyText, std::shared_ptr<Sprite> sprite) {
  _Count = TiliCount;
  if (GameObject* text = Child(gameObject(), "text")) {
    if (auto* label = text->GetComponentInChildren<Text>(true)) label->SetText(buyText);
    // A copied cell keeps its template's binding; one binding, so a press grants once.
    if (auto* button = text->GetComponent<Button>()) {
      button->onClick().RemoveAllListeners();
      button->onClick().AddOperation(this, "buy");
    }
  }
  // An amount of 3 reads "X3".
  if (GameObject* count = Child(gameObject(), "count"))
    if (auto* label = count->GetComponentInChildren<Text>(true)) label->SetText("X" + std::to_string(TiliCount));
  if (GameObject* icon = Child(gameObject(), "icon"))
    if (auto* image = icon->GetComponent<Image>()) image->SetSprite(std::move(sprite));
  _bt = bT;
}

void initBuyCellItem::buy() {
  switch (_bt) {
    case Tili:
      Base::AddUserSprite(_Count, false);
      break;
    case Coin:
      // A plain int sum could overflow with a large balance, so the addition goes through
      // Saturating::Add.
      mc::setPrefs("coin", Saturating::Add(Base::currentCoin, _Count));
      break;
    case Revive:
      Base::AddRiviveMoney2(_Count);
      break;
  }
  // The grant comes first and does not depend on the panel: with shop unset, the player still
  // receives the amount.
  closeShop();
  mc* ball = mc::Instance();
  // Played from the ball's audio source, not from the cell, whose panel has just been hidden.
  if (ball && ball->diamond && PlayerPrefs::GetInt(PrefKeys::soundsOn) == 1) ball->diamond->Play();
}

void initBuyCellItem::closeShop() {
  GameObject* panel = shop.get();
  // A shop that is unset or has no TiliAddChild is left alone.
  if (auto* list = panel ? panel->GetComponent<TiliAddChild>() : nullptr) list->Close();
}
