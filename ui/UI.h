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

  // Scene references of level construction and the tower input; any may be
  // missing from a scene, and their readers then skip them.
  // The shop-page switcher, opened when a level is started without spirit.
  Ref<GameObject> shopShowControll;
  // The stage caption (a hell stage shows its name there).
  Ref<Text> stageText;
  // The in-game information bars of normal play and of hell stages.
  Ref<GameObject> InfoBox;
  Ref<GameObject> HelInfoBox;
  // The in-game layer.
  Ref<GameObject> gameScence;
  // While either box is visible the tower ignores the pointer.
  Ref<GameObject> messagebox;
  Ref<GameObject> ShopBox;

  UI();
  // Refreshes the spirit and revive-token labels.
  void updateDataCurrency();
  // The play action: marks the game started and starts the level.
  void GamePlay();
};
