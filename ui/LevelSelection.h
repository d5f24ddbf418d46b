#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class AudioSource;
class Text;

// The level chooser: pages of 30 level buttons, opening on the page of the
// level the player has reached. Levels up to that one can be chosen; later
// ones are shown locked. There is no last page. A choice shows the loading
// screen and starts the game scene 4 seconds later at that level.
class LevelSelection : public ComponentOf<LevelSelection> {
 public:
  static constexpr int kLevelsPerPage = 30;
  static constexpr float kGameSeconds = 4.0f;
  static constexpr float kHomeSeconds = 0.2f;

  // Exactly 30 level buttons, each with its label as first child; the
  // container may carry a PanelEntrance that plays when a page is shown.
  Ref<GameObject> levelPanel;
  Ref<GameObject> loadingScreen;
  Ref<AudioSource> sound;
  // Optional: the page's first and last level ("61 - 90").
  Ref<Text> pageText;
  // The page shown.
  int screenNo = 0;

  LevelSelection();
  void Start() override;
  void Update() override;
  void DeclareReferences(References& refs) override;

  void AllocateLevels();
  void AssignFunctions();
  void SelectLevel(int levelNo);
  void NextLevels();
  void PreviousLevels();
  void Home();
  void WatchVideoToGetCoins();
  void ButtonPress();
  void AddDynamicLevelFunction();

 private:
  void LoadGame();
  void LoadHome();
  void Click();
};
