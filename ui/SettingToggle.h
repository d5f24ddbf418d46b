#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class AudioSource;

// An on/off switch bound to a stored 1/0 key ("soundsOn", "vibrateOn"). A
// press stores the new value at once; the on and off icons follow the stored
// value, so every switch of the same key (menu, pause screen, settings box)
// shows the same state. Anything but 1 reads as off, as the game reads it.
class SettingToggle : public ComponentOf<SettingToggle> {
 public:
  // The stored key this switch writes.
  std::string key;
  // Shown while the stored value is 1, and while it is not.
  Ref<GameObject> onIcon;
  Ref<GameObject> offIcon;
  // Button-click sound, played after a press when "soundsOn" is 1.
  Ref<AudioSource> click;

  SettingToggle();
  void OnEnable() override;
  void Update() override;
  void DeclareReferences(References& refs) override;

  // Flips the stored value; switching "vibrateOn" on vibrates once.
  void Toggle();
  // True while the stored value is 1.
  bool isOn() const;

 private:
  void ShowState();
  int shown_ = -1;
};
