#pragma once
#include "platform/core/GameObject.h"

// The login calendar panel "7day": each time it shows, its day cells paint
// themselves from the reward table. It opens from the daily grant and from
// the menu's calendar button, and only when there is a table to show.
class Activity7dayPanel : public ComponentOf<Activity7dayPanel> {
 public:
  Activity7dayPanel();
  void OnEnable() override;

  // Shows the panel (a table that did not load keeps it shut, said once).
  void Open();
  // The panel's close control.
  void Close();
  // Repaints every day cell under the panel.
  void RefreshCells();
};
