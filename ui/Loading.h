#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Image;

// The loading screen. In the start-up scene (build index 0) it shows its ad
// panel after 3 seconds, a panel the scene draws itself (there is no ad
// network behind it) and that a player who bought "NoAds" never sees; in any
// scene it loads the scene with the next build index after 7.8 seconds, and
// its bar fills over that time. Its class-wide stage number and next-stage
// flag outlive scene loads: the game scene reads them at start.
class Loading : public ComponentOf<Loading> {
 public:
  static constexpr float kAdPanelSeconds = 3.0f;
  static constexpr float kNextSceneSeconds = 7.8f;

  // The selected stage (0-based); --level sets it before the first scene.
  static inline int stageNo = 0;
  // Set by the win flow so the next game scene shows its banner.
  static inline bool nextStagebool = false;

  // The ad panel of the start-up scene, and the bar that fills until the next scene loads.
  Ref<GameObject> adPanel;
  Ref<Image> progressBar;

  Loading();
  void Start() override;
  void Update() override;
  void DeclareReferences(References& refs) override;

  void ShowAdPanel();
  void LoadNextScene();

  // Puts the class-wide fields back to their values at start-up.
  static void ResetClassState() {
    stageNo = 0;
    nextStagebool = false;
  }

 private:
  float elapsed_ = 0;
};
