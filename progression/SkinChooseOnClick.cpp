/*
 * Turns button presses into calls with an argument, taken from the component's own fields. A model
 * number goes straight to SkinsListInfo, while a cell goes to the SkinSetting found above the
 * background object.
 */
#include "progression/SkinChooseOnClick.h"

#include "platform/core/References.h"
#include "play/SkinsListInfo.h"
#include "progression/SkinSetting.h"
#include "services/Debug.h"
#include "ui/CSCell.h"

SkinChooseOnClick::SkinChooseOnClick() {
  RegisterOperation("OnClick", &SkinChooseOnClick::OnClickControl);
  RegisterOperation("OnClickSkin", &SkinChooseOnClick::OnClickSkinControl);
}

void SkinChooseOnClick::DeclareReferences(References& refs) { refs.Field("cell", cell, References::kOptional); }

void SkinChooseOnClick::OnClick(int i) { SkinsListInfo::ShowSkin(i); }

void SkinChooseOnClick::OnClickSkin(GameObject* gobj) {
  CSCell* pressed = gobj ? gobj->GetComponent<CSCell>() : nullptr;
  if (!pressed) return;
  GameObject* background = GameObject::Find(kBackground);
  SkinSetting* list = background ? background->GetComponentInParent<SkinSetting>() : nullptr;
  if (!list) {
    Debug::LogWarningOnce("SkinChooseOnClick.backgroundSkin",
                          "SkinChooseOnClick: no shown \"backgroundSkin\" under a "
                          "skin list; the press does nothing");
    return;
  }
  // Keep this call last: wearing an owned skin rebuilds the list, which detaches the pressed cell
  // and marks it for destruction.
  list->onClickCell(pressed);
}
