#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Button targets of the skin screens: one shows a skin model for a try-on
// without wearing it, the other hands a pressed cell to the skin list. A
// button calls them by name, so their arguments are fields set in the scene.
class SkinChooseOnClick : public ComponentOf<SkinChooseOnClick> {
 public:
  // The list's background: the skin list is the first SkinSetting above it.
  static constexpr const char* kBackground = "backgroundSkin";

  // The skin model the operation "OnClick" shows.
  int skin = 0;
  // The cell the operation "OnClickSkin" passes on.
  Ref<GameObject> cell;

  SkinChooseOnClick();
  void DeclareReferences(References& refs) override;

  // Shows skin model i; nothing is stored.
  void OnClick(int i);
  // A cell was pressed: the skin list above "backgroundSkin" answers it.
  void OnClickSkin(GameObject* gobj);

 private:
  void OnClickControl() { OnClick(skin); }
  void OnClickSkinControl() { OnClickSkin(cell.get()); }
};
