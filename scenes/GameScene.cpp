#include "scenes/GameScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/AutoPlay.h"
#include "play/AutoPlayer.h"
#include "play/mc.h"
#include "scenes/BallContent.h"
#include "scenes/ColumnSegment.h"
#include "scenes/MessageBoxContent.h"
#include "scenes/OutcomeScreens.h"
#include "scenes/ThemeContent.h"
#include "scenes/TowerContent.h"
#include "scenes/UiKit.h"
#include "services/LocalizedText.h"
#include "tower/Base.h"
#include "ui/StartPrompt.h"
#include "ui/UI.h"

namespace {
// "Tap to start" low on the screen, above everything else.
void CreateStartPrompt() {
  GameObject* canvasObject = UiKit::ScreenCanvas("PromptCanvas", 5)->gameObject();
  GameObject* label = GameObject::CreateWith<RectTransform>("Prompt", canvasObject->transform());
  auto* rt = static_cast<RectTransform*>(label->transform());
  rt->SetAnchors({0.5f, 0}, {0.5f, 0});
  rt->SetSizeDelta({640, 110});
  rt->SetAnchoredPosition({0, 260});
  auto* text = label->AddComponent<Text>();
  text->SetFontSize(56);
  text->SetBold(true);
  text->SetColor(Color(1, 1, 1, 1));
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);
  text->SetShadow(Color(0, 0, 0, 0.45f), {0, -3});
  auto* localized = label->AddComponent<LocalizedText>();
  localized->textID = "TAP_TO_START";
  localized->capitalized = true;
  auto* prompt = canvasObject->AddComponent<StartPrompt>();
  prompt->label = label;
  prompt->text = localized;
}

std::vector<Ref<GameObject>> TierRefs(int tier) {
  std::vector<Ref<GameObject>> out;
  for (GameObject* t : TowerContent::LoadTier(tier)) out.emplace_back(t);
  return out;
}

// Slightly above and in front of where the ball bounces on the first
// platform, looking down on it, as the following camera will.
GameObject* CreateCamera() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<Camera>();
  camera->SetFieldOfView(60);
  cam->transform()->SetPosition({0, 15, -30});
  cam->transform()->LookAt({0, -4, 0});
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

void GameScene::Build() {
  TowerContent::Register();
  ThemeContent::Register();

  GameObject* cam = CreateCamera();
  GameObject* backgrounds = GameObject::Create("BackGrounds", cam->transform());
  GameObject* effects = GameObject::Create("Effects", cam->transform());

  GameObject* sun = GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<Light>();
  light->SetColor(Color(1, 0.97f, 0.92f, 1));
  light->SetIntensity(0.85f);
  sun->transform()->SetEulerAngles({50, -30, 0});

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
  OutcomeScreens::Build(*BallContent::Build()->GetComponent<mc>());

  MessageBoxContent::Build(*GameObject::Create("UI")->AddComponent<UI>());
  CreateStartPrompt();
  if (AutoPlay::enabled) {
    GameObject* bot = GameObject::Create("AutoPlay");
    bot->AddComponent<AutoPlay>();
    bot->AddComponent<AutoPlayer>();
  }
}
