#pragma once
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class AudioClip;
class AudioSource;

// A stand-alone sound switch with its own stored key "Sound_OnOff", which
// nothing else reads, and the button click that PlayGame plays. The last one
// started is `instance`, held as a handle: once its scene is gone the handle
// is empty, never a dangling pointer.
class Sound : public ComponentOf<Sound> {
 public:
  static inline Ref<Sound> instance;

  Ref<GameObject> onSound;
  Ref<GameObject> offSound;
  std::shared_ptr<AudioClip> clip;
  Ref<AudioSource> source;

  Sound();
  void Start() override;
  void DeclareReferences(References& refs) override;

  void OnConfigSound();
  void OffConfigSound();
  // Plays clip once, when the game's sounds are on ("soundsOn" is 1).
  void OnButtonPress();

  // Puts the class-wide fields back to their values at start-up.
  static void ResetClassState() { instance = nullptr; }
};
