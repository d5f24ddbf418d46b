#include "scenes/GameScene.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "play/MainCamera.h"
#include "play/mc.h"
#include "scenes/AdsContent.h"
#include "scenes/BallContent.h"
#include "scenes/CharacterModels.h"
#include "scenes/ColumnSegment.h"
#include "scenes/FirstReviveGuideContent.h"
#include "scenes/GameHud.h"
#include "scenes/GiftShopContent.h"
#include "scenes/MenuLayer.h"
#include "scenes/MessageBoxContent.h"
#include "scenes/OutcomeScreens.h"
#include "scenes/PauseScreen.h"
#include "scenes/RewardFlight.h"
#include "scenes/RewardPopupContent.h"
#include "scenes/ThemeContent.h"
#include "scenes/TowerContent.h"
#include "services/Debug.h"
#include "tower/Base.h"
#include "ui/GameManager.h"
#include "ui/UI.h"

namespace {
// The button click every control of the game scene's layers plays.
AudioSource* CreateClickSound(Transform* parent) {
  auto* source = GameObject::Create("click", parent)->AddComponent<AudioSource>();
  auto clip = AudioClip::Load("sounds/click");
  if (!clip || clip->samples() == 0) Debug::LogWarning("GameScene: sound sounds/click is missing");
  source->SetClip(std::move(clip));
  return source;
}

std::vector<Ref<GameObject>> TierRefs(int tier) {
  std::vector<Ref<GameObject>> out;
  for (GameObject* t : TowerContent::LoadTier(tier)) out.emplace_back(t);
  return out;
}

// Where the following camera will be once the ball rests on the first platform: straight in front of
// the column, the follow height above the ball, tilted down so that the ball's lowest point (the follow
// line, where every layer is passed) sits a little above the middle of the screen with the next three or
// four layers below it, and the top of a bounce stays clear of the top bars. The field of view is
// vertical, so tall phones frame the ball alike and only see more beside the tower.
GameObject* CreateCamera() {
  GameObject* cam = GameObject::Create(MainCamera::kObjectName);
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<Camera>();
  camera->SetFieldOfView(GameScene::kCameraFieldOfView);
  cam->transform()->SetPosition({0, BallContent::kStartPosition.y + BallContent::kCameraYoffset, GameScene::kCameraZ});
  cam->transform()->SetEulerAngles({GameScene::kCameraTilt, 0, 0});
  return cam;
}

void ConfigureTower(Base& base, GameObject* first, GameObject* column) {
  base.firstPlatform = first;
  base.platforms = {Ref<GameObject>(first)};
  base.mainBranch = column;
  base.finish = Resources::LoadTemplate(TowerContent::kFinish);
  base.UnitGeom = Resources::LoadTemplate(ColumnSegment::kTemplateName);
  base.boost = Resources::LoadTemplate(TowerContent::kBoost);
  base.flash = Resources::LoadTemplate(TowerContent::kFlash);
  base.pumpin = Resources::LoadTemplate(TowerContent::kPumpin);
  base.begin = TierRefs(1);
  base.easy = TierRefs(2);
  base.mid = TierRefs(3);
  base.hard = TierRefs(4);
  base.harder = TierRefs(5);
  base.hell = TierRefs(6);
  base.currentYOffset = GameScene::kFirstLayerY;
  base.constructAngle = 0;
  // One full turn per screen width of drag; a fast swipe counts at most
  // 120 pixels a frame, so a jolt of the finger cannot throw the tower round;
  // any drag faster than 0.5 % of the width a frame leaves a flick behind.
  base.rotateSpeed = 360;
  base.maxRotSpeed = 120;
  base.minSwipeDistX = 0.005f;
}
}  // namespace

GameObject* GameScene::CreateSun() {
  GameObject* sun = GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<Light>();
  light->SetColor(Color(1, 0.97f, 0.92f, 1));
  light->SetIntensity(0.85f);
  sun->transform()->SetEulerAngles({50, -30, 0});
  return sun;
}

void GameScene::Build() {
  AdsContent::Build();
  GameObject* cam = CreateCamera();
  GameObject* backgrounds = GameObject::Create("BackGrounds", cam->transform());
  // The scenery rides with the camera behind the tower, so its picture holds from frame to frame.
  cam->GetComponent<Camera>()->SetBackdrop(backgrounds);
  GameObject* effects = GameObject::Create("Effects", cam->transform());

  CreateSun();

  // The theme is chosen first: Base dresses the first platform with it when it starts.
  ThemeContent::CreateColorScheme(backgrounds->transform(), effects->transform(), nullptr);

  GameObject* column = GameObject::Create("mainBranch");
  GameObject* root = GameObject::Create("Base");
  root->SetActive(false);
  GameObject* first = Instantiate(Resources::LoadTemplate(TowerContent::kFirstPlatform), root->transform());
  first->SetName("firstPlatform");
  first->transform()->SetPosition({0, kFirstPlatformY, 0});
  ConfigureTower(*root->AddComponent<Base>(), first, column);
  root->SetActive(true);
  mc& ball = *BallContent::Build()->GetComponent<mc>();
  const std::vector<GameObject*> riders = CharacterModels::Ride(ball);

  GameObject* uiObject = GameObject::Create("UI");
  UI& ui = *uiObject->AddComponent<UI>();
  OutcomeScreens::Build(ball, ui);
  FirstReviveGuideContent::Build(ui);
  MessageBoxContent::Build(ui);
  AudioSource* click = CreateClickSound(uiObject->transform());
  ui.click = click;
  GameHud::Build(ui, ball);
  MenuLayer::Build(ui, ball, click);
  GiftShopContent::BuildTimedOffer(ui);
  auto* exit = GameObject::Create("GameManager")->AddComponent<GameManager>();
  exit->players.assign(riders.begin(), riders.end());
  PauseScreen::Build(ui, ball, click, *exit);
  RewardFlight::Build(ball);
  RewardPopupContent::Build();
  if (buildHook_) buildHook_();
}
