/*
 * Assembles the look of a ball under a body transform from meshes, materials and particle systems.
 * The build switch picks one recipe by skin number, and the recipes share a few helpers that make
 * materials, add parts and place them. Everything is laid out in the body's local space, with y up
 * and the front towards -z, where the beak and the ruby sit. Materials and meshes are shared
 * pointers, so one recipe can hand the same one to several parts. Existing children are not
 * removed, so building twice on one body stacks two looks.
 */
#include "scenes/SkinBodies.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/SkinMeshes.h"
#include "scenes/SkinPalette.h"
#include "scenes/SkinTextures.h"

namespace {
// Radius of a full-size ball in body units. Many offsets below are plain numbers tuned to 0.5, so
// changing this alone would leave ears, trims and gems out of place.
constexpr float kRadius = 0.5f;

// Makes a new material on each call, so parts meant to share one must be given the same pointer.
// Textured skins pass white, which leaves the picture's own colours untinted.
std::shared_ptr<Material> Glossy(const Color& c, std::shared_ptr<Texture2D> texture = nullptr, float shine = 0.7f,
                                 const Color& specular = Color(1, 1, 1, 1)) {
  auto m = std::make_shared<Material>(Shader::Find("Standard"), c);
  m->SetColor("_SpecColor", specular);
  m->SetFloat("_Shininess", shine);
  if (texture) m->SetMainTexture(std::move(texture));
  return m;
}

// The shader is chosen while the texture pointer is still held; the move comes after. Being unlit,
// the result keeps its brightness whatever the scene's lights do.
std::shared_ptr<Material> Glowing(const Color& c, std::shared_ptr<Texture2D> texture = nullptr) {
  auto m = std::make_shared<Material>(Shader::Find(texture ? "Unlit/Texture" : "Unlit/Color"), c);
  if (texture) m->SetMainTexture(std::move(texture));
  return m;
}

// Returns the new child so that the caller can rename or place it; recipes that do neither rely on
// it sitting at the parent's origin.
GameObject* Part(Transform* parent, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<MeshFilter>(std::move(mesh));
  go->AddComponent<MeshRenderer>(std::move(m));
  return go;
}

// The default is the full-size body; smaller radii serve for cores, the lure and the ruby.
GameObject* Ball(Transform* parent, std::shared_ptr<Material> m, float radius = kRadius) {
  return Part(parent, "Ball", SkinMeshes::Sphere(radius), std::move(m));
}

// Sets all three local values, so a call that leaves out the rotation or scale resets it instead
// of keeping an earlier one.
void Place(GameObject* go, const glm::vec3& at, const glm::vec3& euler = {0, 0, 0},
           const glm::vec3& scale = {1, 1, 1}) {
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalEulerAngles(euler);
  go->transform()->SetLocalScale(scale);
}

// A soft glow and licking flames that ride with the fire ball.
void Flames(Transform* body) {
  auto* flames = GameObject::Create("flames", body)->AddComponent<ParticleSystem>();
  // The emission cone runs along local z; -90 about x points it up.
  flames->transform()->SetLocalEulerAngles({-90, 0, 0});
  flames->main.startLifetime = 0.35f;
  flames->main.startSpeed = 2.5f;
  flames->main.startSize = 0.55f;
  flames->main.startColor = Colors::FromBytes(255, 170, 40);
  // In world space the flames already emitted do not move with the ball, so they trail behind it
  // as it travels.
  flames->main.simulationSpace = ParticleSystem::SimulationSpace::World;
  // 60 a second living 0.35 s make about 21 at a time, so the cap leaves room.
  flames->main.maxParticles = 40;
  flames->emission.rateOverTime = 60;
  flames->shape.angle = 30;
  flames->shape.radius = 0.35f;
  flames->colorOverLifetime.enabled = true;
  flames->colorOverLifetime.end = Color(1, 0.3f, 0.1f, 0);
  flames->sizeOverLifetime.enabled = true;
  flames->sizeOverLifetime.end = 0.1f;
  auto* glow = GameObject::Create("glow", body)->AddComponent<ParticleSystem>();
  glow->main.startLifetime = 0.5f;
  glow->main.startSpeed = 0;
  glow->main.startSize = 1.9f;
  glow->main.startColor = Color(1, 0.5f, 0.1f, 0.45f);
  glow->main.maxParticles = 8;
  // With no speed and a point shape the sprites pile up on the centre: 10 a second for 0.5 s keep
  // about 5 overlapping, under the cap of 8.
  glow->emission.rateOverTime = 10;
  glow->shape.shapeType = ParticleSystem::ShapeType::Point;
  glow->colorOverLifetime.enabled = true;
  glow->colorOverLifetime.start = Color(1, 1, 1, 0);
  glow->colorOverLifetime.end = Color(1, 1, 1, 0);
}

// A few small lights that come and go round the body: the glints of a gem or the stars of the night sky.
void Twinkles(Transform* body, const Color& c, float rate, float radius) {
  auto* p = GameObject::Create("twinkles", body)->AddComponent<ParticleSystem>();
  p->main.startLifetime = 0.7f;
  p->main.startSpeed = 0.1f;
  p->main.startSize = 0.2f;
  p->main.startColor = c;
  // Rate times the 0.7 s lifetime is the number alive at once, plus 4 to spare: a rate of 6 gives
  // 4 + 4 = 8. A longer lifetime needs this factor changed too.
  p->main.maxParticles = static_cast<int>(rate * 0.7f) + 4;
  p->emission.rateOverTime = rate;
  p->shape.shapeType = ParticleSystem::ShapeType::Sphere;
  p->shape.radius = radius;
  p->sizeOverLifetime.enabled = true;
  p->sizeOverLifetime.start = 1;
  // Shrinking to nothing lets each light fade out instead of popping off.
  p->sizeOverLifetime.end = 0;
}

// Sparks that rise off a hot body and cool as they go, left behind in the world as it falls.
void Embers(Transform* body, const Color& c, float rate) {
  auto* p = GameObject::Create("embers", body)->AddComponent<ParticleSystem>();
  p->transform()->SetLocalEulerAngles({-90, 0, 0});
  p->main.startLifetime = 0.6f;
  p->main.startSpeed = 1.2f;
  p->main.startSize = 0.14f;
  p->main.startColor = c;
  p->main.simulationSpace = ParticleSystem::SimulationSpace::World;
  // Sized by the 0.6 s lifetime above: a rate of 14 gives 8 + 4 = 12.
  p->main.maxParticles = static_cast<int>(rate * 0.6f) + 4;
  p->emission.rateOverTime = rate;
  p->shape.angle = 40;
  p->shape.radius = 0.4f;
  p->colorOverLifetime.enabled = true;
  p->colorOverLifetime.end = Color(1, 0.3f, 0.1f, 0);
}

// Skin 8: a drill bit, its thread cut into the cone below a polished cap.
void Driller(Transform* body) {
  Part(body, "Ball", SkinMeshes::Shaped(SkinMeshes::DrillRadius, 72, 48),
       Glossy(Colors::white, SkinTextures::Drill(), 0.9f));
}

// Skin 9: a lumpy crust of basalt whose see-through cracks show the molten core glowing inside.
void MagmaCore(Transform* body, const SkinPalette& s) {
  // The core must stay smaller than the thinnest crust. Noise of 0 puts the crust at 0.465 and
  // noise of 1 at 0.51, both outside 0.44.
  Ball(body, Glowing(Colors::FromBytes(255, 180, 60)), 0.44f)->SetName("Core");
  auto crust = Glossy(Colors::white, SkinTextures::MagmaShell(), 0.25f, Color(0.3f, 0.25f, 0.25f, 1));
  // Without blending the crust would be drawn solid and its cracks would not reveal the core.
  crust->SetBlend(Shader::Blend::Alpha);
  const auto lumpy = [](const glm::vec3& d) {
    return kRadius * (0.93f + 0.09f * SkinTextures::Noise(d * 2.4f + glm::vec3(3, 8, 1)));
  };
  Part(body, "Ball", SkinMeshes::Shaped(lumpy, 64, 40), crust);
  Embers(body, s.glow, 10);
}

// Skin 10: a bear cub with round ears.
void Buddy(Transform* body, const SkinPalette& s) {
  Ball(body, Glossy(Colors::white, SkinTextures::Bear(s.body, s.accent), 0.45f, Color(0.3f, 0.3f, 0.3f, 1)));
  auto fur = Glossy(s.body, nullptr, 0.4f, Color(0.3f, 0.3f, 0.3f, 1));
  auto inner = Glossy(s.accent, nullptr, 0.4f, Color(0.3f, 0.3f, 0.3f, 1));
  // One mesh of each size serves both ears.
  const auto ear = SkinMeshes::Sphere(0.15f, 24, 16), innerEar = SkinMeshes::Sphere(0.09f, 24, 16);
  for (float side : {-1.0f, 1.0f}) {
    GameObject* e = Part(body, side < 0 ? "EarL" : "EarR", ear, fur);
    // The ear's centre is about 0.48 from the body's, just under the 0.5 surface, so the ear is
    // half sunk and shows no gap.
    Place(e, {side * 0.31f, 0.37f, 0.02f}, {0, 0, 0}, {1, 1, 0.6f});
    Place(Part(e->transform(), "Inner", innerEar, inner), {0, -0.01f, -0.1f}, {0, 0, 0}, {1, 1, 0.5f});
  }
}

// Skin 11: a puffy five-pointed star with a happy face.
void LuckyStar(Transform* body, const SkinPalette& s) {
  Part(body, "Ball", SkinMeshes::Shaped(SkinMeshes::StarRadius, 80, 56),
       Glossy(Colors::white, SkinTextures::StarFace(s.body), 0.75f));
}

// Skin 12: a royal orb of polished gold: a band round it, an arch over it, a cross on top and a ruby in front.
void GoldOrb(Transform* body) {
  const Color warm(1, 0.86f, 0.5f, 1);
  Ball(body, Glossy(Colors::white, SkinTextures::Gold(), 0.95f, warm));
  auto trim = Glossy(Colors::FromBytes(255, 210, 90), nullptr, 0.9f, warm);
  Part(body, "Band", SkinMeshes::Torus(kRadius, 0.045f), trim);
  // The torus lies flat like the band until the 90 degree turn about z stands it up, over the top
  // and down the front. Being thinner than the band, it passes beneath it where they cross.
  Place(Part(body, "Arch", SkinMeshes::Torus(kRadius, 0.035f), trim), {0, 0, 0}, {0, 0, 90});
  const auto cube = MeshPrimitives::Cube(1);
  // The unit cube is sized by its scale. Centred at 0.62 and 0.28 tall, the post runs from 0.48 to
  // 0.76, its foot sunk 0.02 into the ball.
  Place(Part(body, "Cross", cube, trim), {0, 0.62f, 0}, {0, 0, 0}, {0.07f, 0.28f, 0.07f});
  Place(Part(body, "CrossBar", cube, trim), {0, 0.66f, 0}, {0, 0, 0}, {0.2f, 0.07f, 0.07f});
  // Reaches from -0.45 to -0.59 in z, so the ball's surface at -0.5 holds it like a setting.
  Place(Ball(body, Glossy(Colors::FromBytes(220, 20, 60), nullptr, 0.95f), 0.07f), {0, 0, -0.52f});
}

// Skin 13: a cut diamond on its point, with glints.
void Diamond(Transform* body) {
  // Tipped towards the viewer, so the crown's facets catch the light and not only the flat table.
  Place(Part(body, "Ball", SkinMeshes::Gem(kRadius), Glossy(Colors::FromBytes(214, 236, 255), nullptr, 0.97f)),
        {0, 0, 0}, {-18, 0, 0});
  Twinkles(body, Color(1, 1, 1, 0.9f), 6, 0.5f);
}

// Skin 14: the night sky with a spiral galaxy, glowing on its own, stars twinkling round it.
void Galaxy(Transform* body) {
  Ball(body, Glowing(Colors::white, SkinTextures::Galaxy()));
  // The emitter reaches 0.12 beyond the ball's surface, which leaves room for stars outside it.
  Twinkles(body, Colors::FromBytes(200, 210, 255), 10, 0.62f);
}

// Skin 15: a faceted stone bristling with clear crystals.
void Crystal(Transform* body, const SkinPalette& s) {
  // Smaller than the usual 0.5, leaving room for the crystals to stand out.
  Part(body, "Ball", SkinMeshes::Faceted(0.4f, 9, 6), Glossy(glm::mix(s.body, Colors::black, 0.25f), nullptr, 0.9f));
  Color clear = s.accent;
  // The lowered alpha has an effect only through the blend mode set on the material below.
  clear.a = 0.8f;
  auto glass = Glossy(clear, nullptr, 0.95f);
  glass->SetBlend(Shader::Blend::Alpha);
  // Where the crystals grow (never straight down, where the ball lands) and how long they are.
  const glm::vec4 growth[] = {{0, 1, -0.15f, 0.42f},        {0.75f, 0.6f, -0.2f, 0.36f}, {-0.7f, 0.65f, -0.1f, 0.38f},
                              {0.35f, 0.3f, -0.9f, 0.32f},  {-0.4f, 0.1f, -0.9f, 0.3f},  {0.95f, -0.05f, 0.2f, 0.3f},
                              {-0.95f, -0.1f, 0.1f, 0.32f}, {0.2f, 0.7f, 0.7f, 0.36f},   {0.1f, -0.35f, -0.93f, 0.24f}};
  // One prism of length 1 is shared by all the crystals; the y scale in the loop gives each its
  // own length.
  const auto prism = SkinMeshes::Crystal(0.09f, 1);
  for (const glm::vec4& g : growth) {
    // The first three numbers are a direction of any length, normalized here; the fourth is the
    // crystal's length.
    const glm::vec3 dir = glm::normalize(glm::vec3(g));
    // Axis and angle that swing the prism from +y onto its direction. For (0, 1, -0.15) the turn
    // is about 8.5 degrees about x, towards the front.
    const glm::vec3 axis = glm::cross(glm::vec3(0, 1, 0), dir);
    // Rounding can push a unit vector's y slightly past 1, where acos gives no number; the clamp
    // prevents that.
    const float turn = std::acos(glm::clamp(dir.y, -1.0f, 1.0f));
    GameObject* c = Part(body, "Crystal", prism, glass);
    // Starts within the 0.4 stone, so the foot of each crystal is buried.
    c->transform()->SetLocalPosition(dir * 0.28f);
    // A direction along y leaves no axis to normalize. Straight up needs no turn, but straight
    // down would also come out unturned, so the table must not hold it.
    c->transform()->SetLocalRotation(glm::length(axis) > 1e-4f ? glm::angleAxis(turn, glm::normalize(axis))
                                                               : glm::quat(1, 0, 0, 0));
    c->transform()->SetLocalScale({1, g.w, 1});
  }
}

// Skin 16: a polished jade bead with a gold band and the gold rim of its hole on top.
void Jade(Transform* body) {
  // Flattening to 0.88 takes 0.06 off the bottom, and lowering the bead by the same 0.06 brings
  // its lowest point back to -0.5, level with a round ball.
  constexpr float kFlat = 0.88f, kDrop = kRadius * (1 - kFlat);
  Place(Ball(body, Glossy(Colors::white, SkinTextures::Jade(), 0.92f, Color(0.7f, 0.9f, 0.75f, 1))), {0, -kDrop, 0},
        {0, 0, 0}, {1, kFlat, 1});
  auto gold = Glossy(Colors::FromBytes(235, 190, 70), nullptr, 0.9f, Color(1, 0.86f, 0.5f, 1));
  Place(Part(body, "Band", SkinMeshes::Torus(kRadius, 0.04f), gold), {0, -kDrop, 0});
  // The flattened top lies at 0.44 - 0.06 = 0.38; the rim sits 0.01 lower, so it is partly
  // embedded.
  Place(Part(body, "Rim", SkinMeshes::Torus(0.1f, 0.03f, 24, 8), gold), {0, kRadius * kFlat - kDrop - 0.01f, 0});
}

// Skin 17: a fiery bird: feathered body, golden wings, crest and beak, embers rising off it.
void Phoenix(Transform* body, const SkinPalette& s) {
  Ball(body, Glossy(Colors::white, SkinTextures::Phoenix(), 0.6f, Color(0.6f, 0.5f, 0.4f, 1)));
  auto flame = Glossy(Colors::FromBytes(255, 110, 30), nullptr, 0.6f);
  auto gold = Glossy(s.accent, nullptr, 0.8f);
  const auto outer = SkinMeshes::Plume(0.6f, 6, 80), inner = SkinMeshes::Plume(0.42f, 5, 60);
  for (float side : {-1.0f, 1.0f}) {
    // Scale applies before rotation: the left plume is first mirrored to point along -x, so it
    // needs the opposite turn to rise as the right one does.
    const glm::vec3 root(side * 0.4f, 0.08f, 0.08f), turn(0, 0, side * 28), mirror(side, 1, 1);
    Place(Part(body, side < 0 ? "WingL" : "WingR", outer, flame), root, turn, mirror);
    // The golden layer lies 0.02 nearer the front, so the two plumes do not share a plane and
    // flicker.
    Place(Part(body, side < 0 ? "FeathersL" : "FeathersR", inner, gold), root + glm::vec3(0, 0, -0.02f), turn, mirror);
  }
  // The plume points along x as built, so 90 degrees about z stands it upright.
  Place(Part(body, "Crest", SkinMeshes::Plume(0.3f, 3, 50), gold), {0, 0.44f, 0.06f}, {0, 0, 90});
  // Tips the cone from +y to -z, the front, with its base just inside the surface.
  Place(Part(body, "Beak", SkinMeshes::Cone(0.07f, 0.15f, 12), gold), {0, -0.02f, -0.46f}, {-90, 0, 0});
  Embers(body, s.glow, 14);
}

// Skin 18: an angler of the deep: a dark fish with a glowing lure on a stalk over its head.
void Abyss(Transform* body, const SkinPalette& s) {
  Ball(body, Glossy(Colors::white, SkinTextures::Abyss(), 0.85f, Color(0.5f, 0.6f, 0.7f, 1)));
  // Tilted 35 degrees forward, the 0.42 long stalk ends near y 0.78 and z -0.24, which is where
  // the lure is put. Changing its length, foot or tilt means moving the lure too.
  Place(Part(body, "Stalk", SkinMeshes::Cone(0.025f, 0.42f, 8), Glossy(s.body, nullptr, 0.6f)), {0, 0.44f, 0},
        {-35, 0, 0});
  GameObject* lure = Ball(body, Glowing(Colors::FromBytes(150, 255, 240)), 0.075f);
  lure->SetName("Lure");
  Place(lure, {0, 0.8f, -0.26f});
  // Hung on the lure and not the body, so the glow follows wherever the lure is placed.
  auto* glow = GameObject::Create("glow", lure->transform())->AddComponent<ParticleSystem>();
  glow->main.startLifetime = 0.6f;
  glow->main.startSpeed = 0;
  glow->main.startSize = 0.5f;
  glow->main.startColor = Color(glm::vec3(s.glow), 0.6f);
  glow->main.maxParticles = 8;
  glow->emission.rateOverTime = 10;
  glow->shape.shapeType = ParticleSystem::ShapeType::Point;
  glow->colorOverLifetime.enabled = true;
}

// Skin 19: a pearly rainbow ball under a jewelled golden crown, sparkling.
void Legend(Transform* body, const SkinPalette& s) {
  Ball(body, Glossy(Colors::white, SkinTextures::Rainbow(), 0.95f));
  constexpr int kPoints = 5;
  // At height 0.4 the ball is 0.3 wide from its axis, more than the crown's 0.24, so the crown's
  // lower edge is sunk in and no gap shows.
  constexpr float kCrown = 0.24f, kHigh = 0.24f, kSeat = 0.4f;
  auto gold = Glossy(Colors::FromBytes(255, 205, 60), nullptr, 0.92f, Color(1, 0.86f, 0.5f, 1));
  Place(Part(body, "Crown", SkinMeshes::Crown(kCrown, kHigh, kPoints), gold), {0, kSeat, 0});
  const auto jewel = SkinMeshes::Sphere(0.035f, 12, 8);
  auto sapphire = Glossy(Colors::FromBytes(60, 120, 255), nullptr, 0.95f);
  for (int k = 0; k < kPoints; ++k) {
    // One jewel for each point, evenly spaced from +z: k = 1 is 72 degrees, giving x 0.256 and z
    // 0.083 at a reach of 0.269. The angles have to agree with those of the crown mesh.
    const float a = 2 * 3.14159265f * static_cast<float>(k) / kPoints;
    const float reach = kCrown * 1.12f;
    Place(Part(body, "Jewel", jewel, sapphire), {std::sin(a) * reach, kSeat + kHigh, std::cos(a) * reach});
  }
  Twinkles(body, s.glow, 8, 0.6f);
}
}  // namespace

// Numbers without a case of their own, 0 and negative ones included, get the plain glossy ball in
// the palette's body colour.
void SkinBodies::Build(int skin, Transform* body, const SkinPalette& s) {
  switch (skin) {
    case 1:
      Ball(body, Glossy(Colors::white, SkinTextures::Striped(), 0.8f));
      break;
    case 2: {
      Ball(body, Glossy(Colors::white, SkinTextures::MarbleCore(), 0.6f), 0.3f)->SetName("Core");
      // How clearly the core shows depends on the alpha of the palette's body colour, since no
      // alpha is set here.
      auto glass = Glossy(s.body, nullptr, 0.95f);
      glass->SetBlend(Shader::Blend::Alpha);
      Ball(body, glass);
      break;
    }
    case 3:
      Ball(body, Glossy(Colors::white, SkinTextures::Chrome(), 0.95f));
      break;
    case 4:
      Ball(body, Glossy(Colors::white, SkinTextures::Face(s.body), 0.6f, Color(0.6f, 0.6f, 0.6f, 1)));
      break;
    case 5: {
      // The planet is shrunk to 0.42 so that the ring, starting at 0.55, stands clear of it.
      Ball(body, Glossy(Colors::white, SkinTextures::Planet(), 0.4f, Color(0.3f, 0.3f, 0.3f, 1)), 0.42f);
      GameObject* ring = Part(body, "Ring", SkinMeshes::Ring(0.55f, 0.86f), Glossy(s.accent, nullptr, 0.5f));
      // Tilted on two axes, so the flat ring is not seen edge-on.
      ring->transform()->SetLocalEulerAngles({-18, 0, 14});
      break;
    }
    case 6: {
      auto lava = std::make_shared<Material>(Shader::Find("Unlit/Texture"), Colors::white);
      lava->SetMainTexture(SkinTextures::Lava());
      Ball(body, lava);
      // The flames hang on the body beside the ball, not under it.
      Flames(body);
      break;
    }
    case 7:
      Ball(body, Glossy(Colors::white, SkinTextures::Vampire(), 0.6f, Color(0.5f, 0.4f, 0.6f, 1)));
      break;
    case 8:
      Driller(body);
      break;
    case 9:
      MagmaCore(body, s);
      break;
    case 10:
      Buddy(body, s);
      break;
    case 11:
      LuckyStar(body, s);
      break;
    case 12:
      GoldOrb(body);
      break;
    case 13:
      Diamond(body);
      break;
    case 14:
      Galaxy(body);
      break;
    case 15:
      Crystal(body, s);
      break;
    case 16:
      Jade(body);
      break;
    case 17:
      Phoenix(body, s);
      break;
    case 18:
      Abyss(body, s);
      break;
    case 19:
      Legend(body, s);
      break;
    default:
      Ball(body, Glossy(s.body, nullptr, 0.85f));
      break;
  }
}

// A smaller figure outside the numbered skins: a 0.3 ball with the vampire picture of skin 7, plus
// ears and wings that share one dark material.
void SkinBodies::Bat(Transform* body) {
  Ball(body, Glossy(Colors::white, SkinTextures::Vampire(), 0.5f), 0.3f);
  auto dark = Glossy(Colors::FromBytes(70, 35, 95), nullptr, 0.4f, Color(0.3f, 0.2f, 0.3f, 1));
  for (float side : {-1.0f, 1.0f}) {
    GameObject* ear = Part(body, side < 0 ? "EarL" : "EarR", SkinMeshes::Cone(0.08f, 0.18f), dark);
    ear->transform()->SetLocalPosition({side * 0.14f, 0.22f, 0});
    // The sign makes each ear lean outwards: -15 degrees about z tips the right one towards +x.
    ear->transform()->SetLocalEulerAngles({0, 0, -side * 15});
    GameObject* wing = Part(body, side < 0 ? "WingL" : "WingR", SkinMeshes::Wing(0.7f), dark);
    wing->transform()->SetLocalPosition({side * 0.2f, 0.02f, 0.05f});
    // An x scale of -1 mirrors the same wing shape for the left side.
    wing->transform()->SetLocalScale({side, 1, 1});
  }
}
