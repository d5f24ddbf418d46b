#pragma once
#include "platform/core/GameObject.h"

class LocalizedText;

// Stands in for the menu layer's start button and the outcome screens until
// they exist, so a person can play in the window: a tap anywhere starts the
// level; once the attempt has ended, a tap reloads the game scene, which
// starts the next level after a win and the same level after a failure.
class StartPrompt : public ComponentOf<StartPrompt> {
 public:
  // The pulsing label, and its text source.
  Ref<GameObject> label;
  Ref<LocalizedText> text;
  // Seconds after an attempt ends before a tap is taken, so the last touch of
  // play does not skip the end.
  static constexpr float kContinueDelay = 0.8f;

  void Start() override;
  void Update() override;

 private:
  enum class Phase { BeforeStart, Playing, Ended };
  void Show(const char* key);
  Phase phase_ = Phase::BeforeStart;
  int attemptsSeen_ = 0;
  float endedFor_ = 0;
};
