/*
 * Lays the skins out in a grid of display stands in front of a camera. Build registers the
 * templates first, since the stands load from them, then sets up camera and light and calls Show
 * once per skin. Each stand gets a plate, a stain and a separate node carrying the model, and
 * hands that node and four burst templates to the component that runs the show.
 */
#include "scenes/SkinGalleryScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "play/ActiveSkinEffect.h"
#include "scenes/SkinContent.h"
#include "scenes/SkinEffects.h"
#include "scenes/SkinGalleryShow.h"

namespace {
constexpr int kColumns = 4;
// Rounded up: 20 skins in 4 columns give (20 + 3) / 4 = 5 rows, and a 21st would open a sixth.
constexpr int kRows = (SkinContent::kSkinModels + kColumns - 1) / kColumns;
constexpr float kScale = 1.0f;
constexpr float kColumn = 2.15f;
constexpr float kRow = 2.75f;

// Which of its on-ball effects each skin wears in the gallery (-1: none).
constexpr int kWorn[SkinContent::kSkinModels] = {3,  2, 6,  -1, -1, -1, 3, -1, -1, -1,
                                                 -1, 2, -1, -1, -1, -1, 6, 3,  -1, -1};

GameObject* Plate(Transform* parent) {
  GameObject* plate = GameObject::Create("Plate", parent);
  // Half the plate's thickness of 0.2 below -0.5, so its top meets the ball's bottom.
  plate->transform()->SetLocalPosition({0, -0.5f - 0.1f, 0});
  plate->AddComponent<MeshFilter>(MeshPrimitives::Cylinder(0.85f, 0.2f, 40));
  auto m = std::make_shared<Material>(Shader::Find("Standard"), Colors::FromBytes(244, 240, 250));
  plate->AddComponent<MeshRenderer>(m);
  return plate;
}

void Show(int skin, const glm::vec3& at) {
  GameObject* slot = GameObject::Create(SkinContent::ModelTemplateName(skin) + " show");
  slot->transform()->SetPosition(at);
  slot->transform()->SetLocalScale(glm::vec3(kScale));
  Plate(slot->transform());
  GameObject* stain = Instantiate(Resources::LoadTemplate(SkinEffects::TemplateName(skin, 4)), slot->transform());
  // Lies 0.01 above the plate's top, so the two surfaces do not coincide.
  stain->transform()->SetLocalPosition({-0.3f, -0.49f, -0.25f});
  stain->transform()->SetLocalScale(glm::vec3(0.6f));

  // The show component gets this node and not the slot, which keeps the plate and the stain apart
  // from the model.
  GameObject* rider = GameObject::Create("rider", slot->transform());
  GameObject* model = SkinContent::Model(skin, rider->transform());
  if (!model) return;
  if (kWorn[skin] >= 0) {
    auto* fx = model->GetComponent<ActiveSkinEffect>();
    // Indexed by slot number; kWorn may hold only -1, 2, 3 or 6, as the other entries are null.
    const Ref<GameObject>* worn[] = {nullptr, nullptr, &fx->_littleChongCi, &fx->_bigChongCi,
                                     nullptr, nullptr, &fx->_ReviveEffect};
    if (GameObject* g = worn[kWorn[skin]]->get()) g->SetActive(true);
  }
  auto* show = slot->AddComponent<SkinGalleryShow>();
  show->model = rider;
  show->phase = 0.13f * static_cast<float>(skin);
  show->height = 0.45f;
  for (int k = 0; k < 4; ++k) {
    const int slots[] = {1, 7, 0, 8};
    // Each skin starts the four bursts one place further on: skin 1 gets slots 7, 0, 8, 1.
    show->bursts.emplace_back(Resources::LoadTemplate(SkinEffects::TemplateName(skin, slots[(k + skin) % 4])));
  }
  if (skin == SkinContent::kBatSkin) {
    GameObject* bat = Instantiate(Resources::LoadTemplate(SkinContent::kBatman), slot->transform());
    bat->transform()->SetLocalPosition({0.62f, 0.75f, -0.1f});
    bat->transform()->SetLocalScale(glm::vec3(0.8f));
  }
}
}  // namespace

void SkinGalleryScene::Build() {
  SkinContent::Register();
  RenderSettings::SetAmbientLight(Color(0.5f, 0.48f, 0.56f, 1));

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<Camera>();
  camera->SetFieldOfView(60);
  camera->SetBackgroundColor(Colors::FromBytes(120, 170, 235));
  // Models face -z, so the camera stands on that side to see their fronts.
  cam->transform()->SetPosition({0, 3.5f, -15.5f});
  cam->transform()->LookAt({0, 0.9f, 0});

  GameObject* sun = GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<Light>();
  light->SetColor(Color(1, 0.97f, 0.92f, 1));
  light->SetIntensity(0.9f);
  sun->transform()->SetEulerAngles({45, -35, 0});

  for (int skin = 0; skin < SkinContent::kSkinModels; ++skin) {
    // Centres the grid on the origin, with row 0 at the top: skin 7 is in column 3 of row 1, at x
    // = 3.225 and y = 2.75.
    const float x = kColumn * (static_cast<float>(skin % kColumns) - (kColumns - 1) / 2.0f);
    const float y = kRow * ((kRows - 1) / 2.0f - static_cast<float>(skin / kColumns));
    Show(skin, {x, y, 0});
  }
}
