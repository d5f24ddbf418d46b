/*
 * Brings the tower's scene object to life: waking loads the saved data, and starting either goes
 * straight into play or dresses the first platform for the menu. The choice hangs on mc::go2Next,
 * a class-wide flag that survives from before this object started.
 */
#include "tower/Base.h"

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "platform/core/Application.h"
#include "platform/core/References.h"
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
  // The wipe comes before GetBaseData and writes to the store as well as the fields, because that
  // load reads the fields back from the store. The zero spirit here replaces the one point set
  // above.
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

void Base::DeclareReferences(References& refs) {
  constexpr auto R = References::kRequired;
  refs.Field("platforms", platforms, R);
  refs.Field("firstPlatform", firstPlatform, R);
  refs.Field("finish", finish, R);
  refs.Field("mainBranch", mainBranch, R);
  refs.Field("UnitGeom", UnitGeom, R);
  refs.Field("boost", boost, R);
  refs.Field("flash", flash, R);
  refs.Field("pumpin", pumpin, R);
  // A scene may show the first-play hint another way (the game scene's ShowOnPlay does).
  refs.Field("m_Beginer_RightLeft", m_Beginer_RightLeft, References::kOptional);
  refs.Field("begin", begin, R);
  refs.Field("easy", easy, R);
  refs.Field("mid", mid, R);
  refs.Field("hard", hard, R);
  refs.Field("harder", harder, R);
  refs.Field("hell", hell, R);
  refs.SceneObject(MainCamera::kObjectName);
}

void Base::Start() { RunStartStep(); }

void Base::RunStartStep() {
  // With a GiftStartLevel of 5, level 5 is the first to pass, since 5 + 1 > 5. The flag is written
  // only while it is still 0.
  if (currentLevel + 1 > Config::Variable(Config::GiftStartLevel) && PlayerPrefs::GetInt(PrefKeys::GiftUIHasShow) == 0)
    PlayerPrefs::SetInt(PrefKeys::GiftUIHasShow, 1);
  // A one-shot request: it is cleared before play starts, so the next scene load waits in the menu
  // unless the flag is set again.
  if (mc::go2Next) {
    mc::go2Next = false;
    GameObject* cameraObject = GameObject::Find(MainCamera::kObjectName);
    // A missing camera object or component only skips the follow flag; play still starts.
    if (auto* follow = cameraObject ? cameraObject->GetComponent<MainCamera>() : nullptr) follow->isFolloving = true;
    StartPlayFromScene();
    return;
  }
  ThemeChangeFirstPlatform();
  // Needs a theme, whose type picks the rules; without one the first platform keeps its
  // decorations.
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
