#pragma once
#include "core/SingletonManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Text;

// The game scene's UI controller. For now only the currency-label refresh
// that saved-data changes call and the hell-stage counters the ball fills;
// the panels and labels join it later.
class UI : public SingletonManager<UI> {
 public:
  // Hell-stage counters: entries passed, and "REMAIN: " with the entries left.
  Ref<Text> HELLCURRENTTEXT;
  Ref<Text> HELLREMAINTEXT;
  // The hell-mode box; a ticket reward flies only while it is shown.
  Ref<GameObject> hellModeBox;

  // Refreshes the spirit and revive-token labels.
  void updateDataCurrency();
};
