#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "ui/UI.h"

class MainCamera;

// The start gate of the main menu, on the object "mainstart" (the Play
// button): a hell stage costs its ticket first, then the mode and the theme
// are set, and with spirit (or infinite spirit) the start clip
// "MainCameraTap" plays; when it has run, the camera follows the ball and
// the UI's play action builds the level. Without spirit the player is told
// so and the shop opens on its spirit page.
class startGameWithAnimation : public ComponentOf<startGameWithAnimation> {
 public:
  // Name of the gate's object; the hell-stage list finds the gate by it.
  static constexpr const char* kObjectName = "mainstart";
  // The clip on this object's Animation that runs before a level starts.
  static constexpr const char* kClip = "MainCameraTap";

  // The camera that starts following the ball once the clip has run.
  Ref<MainCamera> _cameraScript;
  // Set once the clip has been seen running; never cleared (the next scene load brings a new gate).
  bool isPlay = false;

  startGameWithAnimation();
  void Update() override;
  void DeclareReferences(References& refs) override;

  // 0 starts a normal level, a hell table row starts that hell stage.
  void StartAnimation(int GameMode);
  // The end of the clip: the camera follows, the gate hides and the level starts.
  void PlayGameHere();

 private:
  void StartNormal() { StartAnimation(0); }
  // Made once: every refusal for want of spirit opens the same shop page.
  UI::Click noSpiritCallback_;
};
