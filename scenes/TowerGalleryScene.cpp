/*
 * Sets up a still picture of the tower: light and camera first, then the column, the layers from
 * top to bottom, the pickups and a ball. Layer() and Pickup() place copies of registered
 * templates, so the tower and column templates must be registered before Build() runs. Pickups
 * become children of the layer they hover over, which is why Layer() returns its object.
 */
#include "scenes/TowerGalleryScene.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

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
#include "scenes/ColumnSegment.h"
#include "scenes/DecorationMesh.h"
#include "scenes/TowerContent.h"

namespace {
// Tighter than the game's spacing, so the whole stack fits one picture.
constexpr float kSpacing = 11;

// Keeps only the decorations named, as a level of one type would.
GameObject* Layer(const char* name, float y, float yaw, std::initializer_list<std::string_view> keep) {
  GameObject* layer = Instantiate(Resources::LoadTemplate(name));
  layer->transform()->SetPosition({0, y, 0});
  layer->transform()->SetEulerAngles({0, yaw, 0});
  for (int i = layer->transform()->childCount() - 1; i >= 0; --i) {
    GameObject* child = layer->transform()->GetChild(i)->gameObject();
    const auto& props = DecorationMesh::Tags();
    // Children whose tag is not a decoration tag are left as they are.
    if (std::find(props.begin(), props.end(), child->tag()) == props.end()) continue;
    bool kept = false;
    for (auto tag : keep) kept = kept || child->CompareTag(tag);
    // Switching a child off leaves the child list alone, so the indices of this loop stay valid.
    if (!kept) child->SetActive(false);
  }
  return layer;
}

// The angle runs from +z towards +x around the column, and the layer's yaw is not added to it. At
// 200 degrees the offset is about (-2.7, lift, -7.5), on the camera's side of the column.
void Pickup(const char* name, GameObject* layer, float degrees, float lift) {
  const float a = glm::radians(degrees);
  const glm::vec3 at = layer->transform()->position() + glm::vec3(TowerContent::kBallPathRadius * std::sin(a), lift,
                                                                  TowerContent::kBallPathRadius * std::cos(a));
  Instantiate(Resources::LoadTemplate(name), at, glm::quat(1, 0, 0, 0), layer->transform());
}
}  // namespace

void TowerGalleryScene::Build() {
  RenderSettings::SetAmbientLight(Color(0.45f, 0.43f, 0.5f, 1));

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<Camera>();
  camera->SetFieldOfView(60);
  camera->SetBackgroundColor(Color(0.36f, 0.62f, 0.86f, 1));
  // The stack runs from y = 0 down to -4 * 11 = -44. Aiming at -20 from 46 in front looks close to
  // its middle.
  cam->transform()->SetPosition({0, 12, -46});
  cam->transform()->LookAt({0, -20, 0});

  GameObject* sun = GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<Light>();
  light->SetColor(Color(1, 0.97f, 0.92f, 1));
  light->SetIntensity(0.85f);
  sun->transform()->SetEulerAngles({50, -30, 0});

  for (int j = 0; j < 5; ++j) {
    GameObject* segment = Instantiate(Resources::LoadTemplate(ColumnSegment::kTemplateName));
    // Steps of exactly one segment height put the segments end to end without a gap.
    segment->transform()->SetPosition({0, 7.5f - ColumnSegment::kHeight * j, 0});
  }

  Layer(TowerContent::kFirstPlatform, 0, 0, {"chenshi"});
  GameObject* town = Layer("easy_3", -kSpacing, 40, {"wall", "window"});
  GameObject* mine = Layer("hard_1", -2 * kSpacing, 100, {"fence", "warning labels", "miner lamp"});
  GameObject* sweet = Layer("hell_2", -3 * kSpacing, 160, {"candy", "zhizhu", "dragonfruit", "Fail_0"});
  // With nothing to keep, every child that has a decoration tag is switched off.
  Layer(TowerContent::kFinish, -4 * kSpacing, 0, {});
  Pickup(TowerContent::kBoost, town, 200, 2.5f);
  Pickup(TowerContent::kFlash, mine, 160, 2.5f);
  Pickup(TowerContent::kPumpin, sweet, 210, 2);

  GameObject* ball = GameObject::Create("Ball");
  // Half a piece height plus the ball's radius puts its centre at y = 1, level with touching the
  // top of a ring centred on y = 0. Negative z is the side facing the camera.
  ball->transform()->SetPosition({0, TowerContent::kPieceHeight * 0.5f + 0.5f, -TowerContent::kBallPathRadius});
  ball->AddComponent<MeshFilter>(MeshPrimitives::Sphere(0.5f, 32, 20));
  auto ballMat = std::make_shared<Material>(Shader::Find("Standard"), Color(0.98f, 0.96f, 0.3f, 1));
  ballMat->SetColor("_SpecColor", Color(1, 1, 1, 1));
  ball->AddComponent<MeshRenderer>(ballMat);
}
