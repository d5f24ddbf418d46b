/*
 * Passes a press on to UI::Revive, then hides the button's parent and stores the used flag,
 * whatever came of the request.
 */
#include "progression/guidRevive.h"

#include "core/PrefKeys.h"
#include "platform/store/PlayerPrefs.h"
#include "ui/UI.h"

guidRevive::guidRevive() { RegisterOperation("OnClick", &guidRevive::OnClick); }

void guidRevive::OnClick() {
  if (UI* ui = UI::Instance()) ui->Revive(nullptr);
  if (Transform* parent = transform()->parent()) parent->gameObject()->SetActive(false);
  PlayerPrefs::SetInt(PrefKeys::PlayerFirst80PerDie, 1);
}
