#include "ui/UI.h"

#include "play/mc.h"
#include "services/Debug.h"
#include "tower/Base.h"

UI::UI() { RegisterOperation("GamePlay", &UI::GamePlay); }

void UI::updateDataCurrency() {
  static bool told = false;
  if (told) return;
  told = true;
  Debug::Log("UI: updateDataCurrency has no labels to refresh yet");
}

// Only the part of the play action that starting a level needs; the menu
// panels it also switches join with them.
void UI::GamePlay() {
  if (InfoBox) InfoBox->SetActive(true);
  if (mc* ball = mc::Instance()) ball->isGameStarted = true;
  if (Base* base = Base::Instance())
    base->StartGame();
  else
    Debug::LogWarning("UI: GamePlay without a Base in the scene; no level starts");
}
