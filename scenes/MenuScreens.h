#pragma once
#include <glm/glm.hpp>

class AudioSource;
class Component;
class GameObject;
class Transform;

// Pieces the menu scenes share on top of MenuWidgets: the game's name, the
// click every control plays, the loading overlay a choice shows while the
// next scene waits, and a switch drawn as two buttons of which one shows.
class MenuScreens final {
 public:
  // "TORVEL" in gold, centred y below the top of the canvas.
  static void Logo(Transform* canvas, float y);
  // The button click, on its own object under parent.
  static AudioSource* ClickSound(Transform* parent);
  // A hidden screen that takes every press, with a turning ring and "Loading...".
  static GameObject* LoadingOverlay(Transform* canvas, const char* name);
  // Two round buttons on one spot: `onButton` shows onIcon and calls onOperation of target (the
  // press that switches the feature off), `offButton` shows offIcon dimmed and calls offOperation.
  struct Switch {
    GameObject* onButton;
    GameObject* offButton;
  };
  static Switch SwitchPair(Transform* parent, glm::vec2 anchor, glm::vec2 pos, float size, const char* onIcon,
                           const char* offIcon, Component* target, const char* onOperation, const char* offOperation);
};
