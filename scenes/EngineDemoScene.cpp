#include "scenes/EngineDemoScene.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "scenes/DemoBall.h"
#include "scenes/DemoRingSpin.h"
#include "scenes/RingMesh.h"

namespace {
constexpr int kSlots = 10;
constexpr float kSlotDegrees = 360.0f / kSlots;
constexpr float kRingY = 0;
constexpr float kPieceHeight = 0.5f;
constexpr float kBallRadius = 0.35f;
constexpr float kHopHeight = 2.2f;

std::shared_ptr<Material> Lit(const Color& c, const Color& specular, float shininess) {
  auto m = std::make_shared<Material>(Shader::Find("Standard"), c);
  m->SetColor("_SpecColor", specular);
  m->SetFloat("_Shininess", shininess);
  return m;
}

GameObject* Piece(Transform* parent, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& m, float yaw,
                  const char* tag) {
  GameObject* go = GameObject::Create("Piece", parent);
  go->SetTag(tag);
  go->transform()->SetLocalEulerAngles({0, yaw, 0});
  go->AddComponent<MeshFilter>(mesh);
  go->AddComponent<MeshRenderer>(m);
  // No Rigidbody: a plain collider follows its transform, so the pieces turn with the ring.
  go->AddComponent<MeshCollider>()->SetTriangles(mesh->vertices(), mesh->triangles());
  return go;
}

// One ring layer: pieces in every slot but the gap slots, one of them a hazard.
void Layer(float y, float turn, const std::shared_ptr<Material>& piece, const std::shared_ptr<Material>& hazard,
           int gapSlot, int hazardSlot) {
  GameObject* ring = GameObject::Create("Ring");
  ring->transform()->SetPosition({0, y, 0});
  ring->transform()->SetEulerAngles({0, turn, 0});
  ring->AddComponent<DemoRingSpin>();
  RingMesh::Params p;
  p.sweepDegrees = kSlotDegrees - 1.5f;
  p.height = kPieceHeight;
  auto mesh = RingMesh::Sector(p);
  for (int i = 0; i < kSlots; ++i) {
    if (i == gapSlot || i == (gapSlot + 1) % kSlots) continue;
    const bool bad = i == hazardSlot;
    Piece(ring->transform(), mesh, bad ? hazard : piece, i * kSlotDegrees, bad ? "Fail" : "Untagged");
  }
}
}  // namespace

void EngineDemoScene::Build() {
  RenderSettings::SetAmbientLight(Color(0.42f, 0.40f, 0.48f, 1));

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<Camera>();
  camera->SetFieldOfView(60);
  camera->SetBackgroundColor(Color(0.16f, 0.20f, 0.34f, 1));
  cam->transform()->SetPosition({0, 5.5f, -9.5f});
  cam->transform()->LookAt({0, -1.2f, 0});

  GameObject* sun = GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<Light>();
  light->SetColor(Color(1, 0.97f, 0.92f, 1));
  light->SetIntensity(0.85f);
  sun->transform()->SetEulerAngles({50, -30, 0});

  GameObject* column = GameObject::Create("Column");
  // Tall enough that its ends stay out of view, as a tower's column would.
  column->transform()->SetPosition({0, -6, 0});
  column->AddComponent<MeshFilter>(MeshPrimitives::Cylinder(1.15f, 30, 40));
  column->AddComponent<MeshRenderer>(Lit(Color(0.93f, 0.93f, 0.96f, 1), Color(0.3f, 0.3f, 0.3f, 1), 0.25f));

  auto piece = Lit(kRingColor, Color(0.45f, 0.4f, 0.35f, 1), 0.3f);
  auto lower = Lit(Color(0.12f, 0.72f, 0.78f, 1), Color(0.4f, 0.4f, 0.4f, 1), 0.3f);
  auto hazard = Lit(kHazardColor, Color(0.5f, 0.5f, 0.5f, 1), 0.5f);
  // The top ring's gap turns under the ball after a few seconds of bouncing.
  Layer(kRingY, 0, piece, hazard, 1, 7);
  Layer(kRingY - 3, 40, lower, hazard, 6, 1);
  Layer(kRingY - 6, 80, piece, hazard, 1, 5);

  // The ball drops onto the near side of the top ring, in front of the column,
  // and bounces until a gap turns under it; then it falls ring by ring.
  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->SetPosition({0, kRingY + kPieceHeight * 0.5f + kBallRadius + kHopHeight, -2.1f});
  ball->AddComponent<MeshFilter>(MeshPrimitives::Sphere(kBallRadius, 32, 20));
  ball->AddComponent<MeshRenderer>(Lit(Color(0.98f, 0.96f, 0.3f, 1), Color(1, 1, 1, 1), 0.6f));
  auto bouncy = std::make_shared<PhysicMaterial>("DemoBall");
  bouncy->SetBounciness(1);
  // Maximum: the pieces' default material (no bounce) must not halve every hop.
  bouncy->SetBounceCombine(PhysicMaterialCombine::Maximum);
  bouncy->SetFriction(0);
  auto* collider = ball->AddComponent<SphereCollider>();
  collider->SetRadius(kBallRadius);
  collider->SetSharedMaterial(bouncy);
  auto* body = ball->AddComponent<Rigidbody>();
  // Straight up and down: the turning ring must not push the ball off its line.
  body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                       RigidbodyConstraints::FreezeRotation);
  body->SetInterpolation(RigidbodyInterpolation::Interpolate);
  ball->AddComponent<DemoBall>()->respawnBelowY = kRingY - 9;
  auto* sparks = ball->AddComponent<ParticleSystem>();
  sparks->main.playOnAwake = false;
  sparks->main.startLifetime = 0.45f;
  sparks->main.startSpeed = 3.5f;
  sparks->main.startSize = 0.28f;
  sparks->main.startColor = Color(1, 0.8f, 0.35f, 1);
  sparks->main.gravityModifier = 0.6f;
  sparks->main.simulationSpace = ParticleSystem::SimulationSpace::World;
  sparks->shape.shapeType = ParticleSystem::ShapeType::Sphere;
  sparks->shape.radius = 0.3f;
  sparks->emission.rateOverTime = 0;
  sparks->colorOverLifetime.enabled = true;
  sparks->sizeOverLifetime.enabled = true;
  sparks->sizeOverLifetime.end = 0.2f;
}
