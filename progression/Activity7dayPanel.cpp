/*
 * Opening only switches the object on, and only after the reward table is known to be loaded. The
 * painting hangs on OnEnable, so the cells are refreshed whenever the panel becomes active.
 */
#include "progression/Activity7dayPanel.h"

#include "progression/Acitivity7DayInit.h"
#include "progression/Activity7dayConfig.h"
#include "services/Debug.h"

Activity7dayPanel::Activity7dayPanel() {
  RegisterOperation("Open", &Activity7dayPanel::Open);
  RegisterOperation("Close", &Activity7dayPanel::Close);
}

void Activity7dayPanel::OnEnable() { RefreshCells(); }

void Activity7dayPanel::Open() {
  const Activity7dayConfig* config = Activity7dayConfig::instance();
  // The table object can exist and still have read nothing, so both are tested.
  if (!config || !config->loaded()) {
    Debug::LogWarningOnce("Activity7dayPanel.no-table",
                          "Activity7dayPanel: no login reward table is loaded; the calendar stays shut");
    return;
  }
  gameObject()->SetActive(true);
}

void Activity7dayPanel::Close() { gameObject()->SetActive(false); }

void Activity7dayPanel::RefreshCells() {
  for (Acitivity7DayInit* cell : gameObject()->GetComponentsInChildren<Acitivity7DayInit>(true)) cell->refreshUI();
}
