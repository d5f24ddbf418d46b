#pragma once
#include "platform/core/GameObject.h"

class LocalizedText;

// Stands in for the menu layer's start button, so a person can play in the
// window: a tap anywhere starts the level. The fail and win screens take
// over once the attempt has ended.
class StartPrompt : public ComponentOf<StartPrompt> {
 public:
  // The pulsing label, and its text source.
  Ref<GameObject> label;
  Ref<LocalizedText> text;

  void Start() override;
  void Update() override;

 private:
  void Show(const char* key);
  bool started_ = false;
};
