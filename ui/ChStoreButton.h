#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class ChStore;

// Button target of one character of the store. A button calls operations by
// name, so the character and its price are fields set in the scene. The lock
// overlay is what a player presses for a locked character: it highlights the
// character and offers it for its price. The character's own button,
// clickable once the character is owned, highlights and selects it.
class ChStoreButton : public ComponentOf<ChStoreButton> {
 public:
  Ref<ChStore> store;
  int character = 0;
  int chPrice = 0;

  ChStoreButton();
  void DeclareReferences(References& refs) override;

  void OnLockPress();
  void OnCharacterPress();
};
