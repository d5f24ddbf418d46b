#include "ui/UI.h"

#include "services/Debug.h"

void UI::updateDataCurrency() {
  static bool told = false;
  if (told) return;
  told = true;
  Debug::Log("UI: updateDataCurrency has no labels to refresh yet");
}
