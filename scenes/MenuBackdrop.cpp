#include "scenes/MenuBackdrop.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/PickupSpin.h"
#include "scenes/RingMesh.h"

namespace {
const Color kSky = Colors::FromBytes(0x24, 0x17, 0x52);
constexpr int kSlots = 10;
constexpr float kSpacing = 2.4f;
// Each layer: its colour, the slots left open and the hazard slot (-1 none), turned a little from the one above;
// the top one is whole, as the first platform is.
struct Layer {
  Color colour;
  int gapA, gapB, hazard;
};
const Layer kLayers[] = {
    {Colors::FromBytes(0xff, 0x8a, 0x2a), -1, -1, -1}, {Colors::FromBytes(0x2e, 0xc4, 0xb6), 6, -1, 1},
    {Colors::FromBytes(0xff, 0xc8, 0x3d), 0, 1, 5},    {Colors::FromBytes(0xf0, 0x5a, 0x9a), 4, 5, -1},
    {Colors::FromBytes(0x5d, 0x9c, 0xf5), 8, -1, 3},
};

std::shared_ptr<Material> Lit(const Color& c, float shininess) {
  auto m = std::make_shared<Material>(Shader::Find("Standard"), c);
  m->SetColor("_SpecColor", Color(0.45f, 0.42f, 0.4f, 1));
  m->SetFloat("_Shininess", shininess);
  return m;
}

Camera* CreateCamera() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<Camera>();
  camera->SetBackgroundColor(kSky);
  camera->SetFieldOfView(50);
  return camera;
}
}  // namespace

void MenuBackdrop::BuildPlain() { CreateCamera(); }

void MenuBackdrop::Build(glm::vec2 tower, float scale) {
  Camera* camera = CreateCamera();
  GameObject* sun = GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<Light>();
  light->SetColor(Color(1, 0.97f, 0.92f, 1));
  light->SetIntensity(0.9f);
  sun->transform()->SetEulerAngles({45, -35, 0});

  // The camera looks down the tower from the front; moving it shifts the tower on screen.
  const float distance = 30 / scale;
  const glm::vec3 target{0, -4.5f, 0};
  const glm::vec3 shift{(0.5f - tower.x) * distance * 0.8f, (0.5f - tower.y) * distance * 0.95f, 0};
  camera->transform()->SetPosition(target + shift + glm::vec3{0, distance * 0.45f, -distance});
  camera->transform()->LookAt(target + shift);

  GameObject* root = GameObject::Create("MenuTower");
  auto* spin = root->AddComponent<PickupSpin>();
  spin->degreesPerSecond = 18;
  spin->bobHeight = 0;
  GameObject* column = GameObject::Create("Column", root->transform());
  // Its top meets the top layer's, as the column meets the first platform in the game.
  column->transform()->SetLocalPosition({0, 0.25f - 20, 0});
  column->AddComponent<MeshFilter>(MeshPrimitives::Cylinder(1.1f, 40, 40));
  column->AddComponent<MeshRenderer>(Lit(Color(0.94f, 0.93f, 0.98f, 1), 0.25f));

  RingMesh::Params p;
  p.sweepDegrees = 360.0f / kSlots - 1.5f;
  auto mesh = RingMesh::Sector(p);
  auto hazard = Lit(Colors::FromBytes(0x3a, 0x0a, 0x2a), 0.5f);
  for (int i = 0; i < static_cast<int>(std::size(kLayers)); ++i) {
    const Layer& layer = kLayers[i];
    GameObject* ring = GameObject::Create("Ring", root->transform());
    ring->transform()->SetLocalPosition({0, -kSpacing * static_cast<float>(i), 0});
    ring->transform()->SetLocalEulerAngles({0, 23.0f * static_cast<float>(i), 0});
    auto colour = Lit(layer.colour, 0.3f);
    for (int slot = 0; slot < kSlots; ++slot) {
      if (slot == layer.gapA || slot == layer.gapB) continue;
      GameObject* piece = GameObject::Create("Piece", ring->transform());
      piece->transform()->SetLocalEulerAngles({0, 36.0f * static_cast<float>(slot), 0});
      piece->AddComponent<MeshFilter>(mesh);
      piece->AddComponent<MeshRenderer>(slot == layer.hazard ? hazard : colour);
    }
  }
  // The ball waits on the near side of the top layer, in front of the column, as it does before a level.
  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->SetPosition({0, p.height / 2 + 0.42f, -2.1f});
  ball->AddComponent<MeshFilter>(MeshPrimitives::Sphere(0.42f, 32, 20));
  ball->AddComponent<MeshRenderer>(Lit(Colors::FromBytes(0xff, 0x3d, 0x5a), 0.7f));
}
