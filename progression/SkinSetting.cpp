#include "progression/SkinSetting.h"

#include "platform/core/References.h"
#include "services/Debug.h"

void SkinSetting::DeclareReferences(References& refs) {
  refs.Field("itemList", itemList, References::kOptional);
  refs.Field("itemCell", itemCell, References::kOptional);
}

void SkinSetting::UpdateCells(bool) {
  Debug::LogOnce("SkinSetting.UpdateCells", "SkinSetting: the skin list has no cells yet");
}

void SkinSetting::mUpdate(bool) {
  Debug::LogOnce("SkinSetting.mUpdate", "SkinSetting: the skin list has no layout yet");
}

void SkinSetting::CheckSkin() {
  Debug::LogOnce("SkinSetting.CheckSkin", "SkinSetting: the level sweep of skins is not built yet");
}
