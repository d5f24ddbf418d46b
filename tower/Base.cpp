#include "tower/Base.h"

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "platform/core/Application.h"
#include "platform/store/PlayerPrefs.h"
#include "play/MainCamera.h"
#include "play/mc.h"
#include "services/Debug.h"
#include "services/InternalUtil.h"
#include "tower/Theme.h"
#include "ui/UI.h"

Base::Base() {
  RegisterOperation("StartGame", &Base::StartGame);
  RegisterOperation("deletePlatforms", &Base::deletePlatforms);
  RegisterOperation("ThemeChangeFirstPlatform", &Base::ThemeChangeFirstPlatform);
  RegisterOperation("addStageBuff", &Base::addStageBuff);
}

void Base::Awake() {
  InternalUtil::Initialize();
  Application::SetTargetFrameRate(60);
  speedHistory.clear();
  // Every game scene starts with one spirit point; the load below reads it back.
  PlayerPrefs::SetInt(PrefKeys::currentSpirit, 1);
  if (reset) {
    PlayerPrefs::SetInt(PrefKeys::currentSpirit, 0);
    PlayerPrefs::SetInt(PrefKeys::revivemoney, 0);
    strSkin = SavedDataCodec::kNewPlayerSkins;
    PlayerPrefs::SetString(PrefKeys::strSkin, strSkin);
    strMaterial = SavedDataCodec::kZeroList;
    PlayerPrefs::SetString(PrefKeys::strMaterial, strMaterial);
    shopDatas = {};
    StoreList(PrefKeys::strShopData, strShopData, shopDatas);
    hellDatas = {};
    StoreList(PrefKeys::strHellData, strHellData, hellDatas);
    reset = false;
  }
  GetBaseData();
}

void Base::RemapReferences(const CloneMap& map) {
  for (auto& p : platforms) map.Remap(p);
  for (Ref<GameObject>* r :
       {&firstPlatform, &finish, &mainBranch, &UnitGeom, &m_Beginer_RightLeft, &boost, &flash, &pumpin})
    map.Remap(*r);
  for (auto* list : {&begin, &easy, &mid, &hard, &harder, &hell})
    for (auto& t : *list) map.Remap(t);
}

void Base::Start() { RunStartStep(); }

void Base::RunStartStep() {
  if (currentLevel + 1 > Config::Variable(Config::GiftStartLevel) && PlayerPrefs::GetInt(PrefKeys::GiftUIHasShow) == 0)
    PlayerPrefs::SetInt(PrefKeys::GiftUIHasShow, 1);
  if (mc::go2Next) {
    mc::go2Next = false;
    GameObject* cameraObject = GameObject::Find("Main Camera");
    if (auto* follow = cameraObject ? cameraObject->GetComponent<MainCamera>() : nullptr) follow->isFolloving = true;
    StartPlayFromScene();
    return;
  }
  ThemeChangeFirstPlatform();
  if (Theme* theme = CurrentTheme()) HidePlatformsObjectOnStart(static_cast<int>(theme->m_ThemeType));
}

// The UI's play action ends in StartGame; a scene without the UI controller
// still starts, so a won level never leaves the player on an unbuilt tower.
void Base::StartPlayFromScene() {
  if (UI* ui = UI::Instance()) {
    ui->GamePlay();
    return;
  }
  Debug::LogWarning("Base: the scene has no UI controller; the level starts without its play action");
  StartGame();
}
