/*
 * Registers three pickup templates, each of which fills an empty root with a visible, spinning
 * model and a separate trigger box. The meshes are put together from coloured primitives when
 * first asked for, then kept in statics and shared by every later pickup of that kind.
 */
#include "scenes/PickupTemplates.h"

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/LayerMaterials.h"
#include "scenes/PickupSpin.h"
#include "scenes/TowerContent.h"
#include "scenes/TowerContentMesh.h"

namespace {
constexpr Color kBoostBlue{0.2f, 0.75f, 1.0f, 1};
constexpr Color kFlameOrange{1.0f, 0.55f, 0.1f, 1};
constexpr Color kFlameYellow{1.0f, 0.9f, 0.3f, 1};
constexpr Color kBolt{1.0f, 0.88f, 0.15f, 1};
constexpr Color kBoltEdge{1.0f, 0.62f, 0.05f, 1};
constexpr Color kPumpkin{1.0f, 0.5f, 0.06f, 1};
constexpr Color kPumpkinDeep{0.9f, 0.38f, 0.04f, 1};
constexpr Color kStem{0.35f, 0.55f, 0.18f, 1};

// Root, model and trigger all carry the tag, so a tag check gives the same answer on whichever of
// them it lands. The tag also picks the model's material.
void Build(GameObject& root, const char* tag, const std::shared_ptr<Mesh>& mesh, float spin) {
  root.SetTag(tag);
  GameObject* model = GameObject::Create("Model", root.transform());
  model->SetTag(tag);
  model->AddComponent<MeshFilter>(mesh);
  model->AddComponent<MeshRenderer>(LayerMaterials::ForTag(tag));
  // The scale is on the model alone, so resizing the picture leaves the catch area as it is.
  model->transform()->SetLocalScale(glm::vec3(PickupTemplates::kModelScale));
  model->AddComponent<PickupSpin>()->degreesPerSecond = spin;
  GameObject* trigger = GameObject::Create("Trigger", root.transform());
  trigger->SetTag(tag);
  auto* box = trigger->AddComponent<BoxCollider>();
  box->SetSize(glm::vec3(PickupTemplates::kTriggerSize));
  box->SetIsTrigger(true);
}
}  // namespace

std::shared_ptr<Mesh> PickupTemplates::BoostMesh() {
  // The lambda runs once and callers get the same mesh, so changing it through one pickup would
  // change them all.
  static const std::shared_ptr<Mesh> mesh = [] {
    TowerContentMesh b;
    // A downward arrow (the boost drives the ball down) riding a flame.
    b.Cylinder({0, -0.1f, 0}, 0.17f, 0.75f, kBoostBlue, glm::quat(1, 0, 0, 0), 14);
    // The half turn about x points this cone's tip down, while the flame cones keep the identity
    // rotation.
    b.Cone({0, -0.1f, 0}, 0.42f, 0.55f, kBoostBlue, glm::angleAxis(glm::radians(180.0f), glm::vec3(1, 0, 0)), 18);
    b.Ellipsoid({0, 0.75f, 0}, {0.3f, 0.38f, 0.3f}, kFlameOrange);
    b.Cone({0, 0.85f, 0}, 0.27f, 0.6f, kFlameOrange, glm::quat(1, 0, 0, 0), 14);
    // The yellow core is moved 0.12 towards +z so that it shows through the orange on that side
    // instead of being buried in it.
    b.Ellipsoid({0, 0.72f, 0.12f}, {0.17f, 0.24f, 0.2f}, kFlameYellow);
    b.Cone({0, 0.8f, 0.12f}, 0.15f, 0.4f, kFlameYellow, glm::quat(1, 0, 0, 0), 12);
    return b.Build("Boost");
  }();
  return mesh;
}

std::shared_ptr<Mesh> PickupTemplates::FlashMesh() {
  static const std::shared_ptr<Mesh> mesh = [] {
    TowerContentMesh b;
    // The bolt in three convex strokes, drawn again a size larger behind in a deeper yellow as its rim.
    const std::vector<std::vector<glm::vec2>> strokes = {
        {{0.05f, 0.8f}, {0.45f, 0.8f}, {0.12f, 0.12f}, {-0.22f, 0.12f}},
        {{-0.3f, 0.16f}, {0.32f, 0.16f}, {0.22f, -0.08f}, {-0.38f, -0.08f}},
        {{-0.05f, -0.08f}, {0.28f, -0.08f}, {-0.28f, -0.85f}},
    };
    for (const auto& s : strokes) {
      b.Prism(s, 0.22f, glm::mat4(1), kBolt);
      // Scaling is about the mesh origin, so the corner (0.45, 0.8) moves out to (0.504, 0.864).
      // The rim is also thinner, 0.14 against 0.22, to keep the bolt's face in front.
      b.Prism(s, 0.14f, glm::scale(glm::translate(glm::mat4(1), {0.0f, 0.0f, -0.02f}), glm::vec3(1.12f, 1.08f, 1)),
              kBoltEdge);
    }
    return b.Build("Flash");
  }();
  return mesh;
}

std::shared_ptr<Mesh> PickupTemplates::PumpinMesh() {
  static const std::shared_ptr<Mesh> mesh = [] {
    TowerContentMesh b;
    // Ribs: squashed spheres around the middle, alternating two oranges.
    for (int k = 0; k < 8; ++k) {
      // Eight ribs at 45 degrees close the circle, and the even count keeps the two oranges
      // alternating where rib 7 meets rib 0.
      const float a = glm::radians(45.0f * k);
      b.Ellipsoid({0.22f * std::sin(a), 0, 0.22f * std::cos(a)}, {0.3f, 0.42f, 0.3f}, k % 2 ? kPumpkin : kPumpkinDeep);
    }
    b.Ellipsoid({0, 0, 0}, {0.45f, 0.4f, 0.45f}, kPumpkin);
    // The 12-degree turn about z leans the stem towards -x, away from the leaf on the +x side.
    b.Cylinder({0, 0.3f, 0}, 0.07f, 0.3f, kStem, glm::angleAxis(glm::radians(12.0f), glm::vec3(0, 0, 1)), 8);
    b.Ellipsoid({0.14f, 0.42f, 0}, {0.16f, 0.04f, 0.1f}, kStem);
    return b.Build("pumpin");
  }();
  return mesh;
}

void PickupTemplates::Register() {
  // The last argument is degrees per second and replaces the spin's default: 120 gives a turn in 3
  // seconds, 150 in 2.4 and 60 in 6.
  Resources::RegisterTemplate(TowerContent::kBoost, [](GameObject& root) { Build(root, "Boost", BoostMesh(), 120); });
  Resources::RegisterTemplate(TowerContent::kFlash, [](GameObject& root) { Build(root, "Flash", FlashMesh(), 150); });
  Resources::RegisterTemplate(TowerContent::kPumpin, [](GameObject& root) { Build(root, "pumpin", PumpinMesh(), 60); });
}
