#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Shows the one background of a level among eleven fixed ones: background0
// for boss stages, background1 to background9 for normal levels by index.
class ChangeBackgrounds : public ComponentOf<ChangeBackgrounds> {
 public:
  // Hides all eleven, then shows the one for the theme type and index.
  void change(int gameType, int index);
  void DeclareReferences(References& refs) override;

  Ref<GameObject> background0, background1, background2, background3, background4, background5, background6,
      background7, background8, background9, background10;

 private:
  Ref<GameObject>* All(int k);
};
