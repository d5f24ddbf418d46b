/*
 * Builds the playable characters out of simple scaled meshes and gives each the same three
 * animations. Register stores one template per character: a "Body" child filled by that
 * character's look function, and an Animator on the root whose clips move only that child. Build
 * registers the templates when needed and makes one instance of each, and Ride seats those
 * instances on the ball and hands it their animators. The character's number ties everything
 * together: it is the index in kLooks, in the template name, in Build's result and in the ball's
 * animator list.
 */
#include "scenes/CharacterModels.h"

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "play/mc.h"
#include "scenes/SkinMeshes.h"

namespace {
using Points = std::vector<std::pair<float, float>>;

const Color kWhite = Colors::FromBytes(250, 250, 252);
const Color kInk = Colors::FromBytes(28, 24, 40);
const Color kBlush = Colors::FromBytes(255, 140, 170);
const Color kBeak = Colors::FromBytes(255, 150, 30);

// Makes a new material on every call, so parts share one only where the caller keeps it and passes
// it on.
std::shared_ptr<Material> Glossy(const Color& c, float shine = 0.55f) {
  auto m = std::make_shared<Material>(Shader::Find("Standard"), c);
  m->SetColor("_SpecColor", Color(0.45f, 0.45f, 0.45f, 1));
  m->SetFloat("_Shininess", shine);
  return m;
}

// An unlit colour looks the same from every side, which suits glints, lamps and blush.
std::shared_ptr<Material> Glowing(const Color& c) { return std::make_shared<Material>(Shader::Find("Unlit/Color"), c); }

// Each mesh measures one unit across and along, so the scale given to Part is the part's real size
// in its parent's space.
struct Meshes {
  std::shared_ptr<Mesh> sphere = MeshPrimitives::Sphere(0.5f, 28, 18);
  std::shared_ptr<Mesh> cube = MeshPrimitives::Cube(1);
  std::shared_ptr<Mesh> rod = MeshPrimitives::Cylinder(0.5f, 1, 16);
  std::shared_ptr<Mesh> cone = SkinMeshes::Cone(0.5f, 1, 20);
};

// The meshes are made on first use and then shared by the parts of all characters.
const Meshes& Shared() {
  static const Meshes meshes;
  return meshes;
}

GameObject* Part(Transform* parent, const char* name, const std::shared_ptr<Mesh>& mesh,
                 std::shared_ptr<Material> material, const glm::vec3& at, const glm::vec3& scale,
                 const glm::vec3& euler = {0, 0, 0}) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<MeshFilter>(mesh);
  go->AddComponent<MeshRenderer>(std::move(material));
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalEulerAngles(euler);
  go->transform()->SetLocalScale(scale);
  return go;
}

GameObject* Blob(Transform* body, const char* name, std::shared_ptr<Material> m, const glm::vec3& at,
                 const glm::vec3& size, const glm::vec3& euler = {0, 0, 0}) {
  return Part(body, name, Shared().sphere, std::move(m), at, size, euler);
}

// A round body: an egg of that size standing on the origin.
struct Egg {
  glm::vec3 size;
  // Half the height, because the egg's lowest point is at y 0.
  float centreY() const { return size.y / 2; }
  // The body's front surface (towards -z) at height y and sideways offset x.
  float FrontZ(float x, float y) const {
    // Solves the ellipsoid's equation for depth: u and v are the offsets as fractions of the half
    // sizes. The penguin at x 0.12, y 0.6 has u 0.33 and v 0.40, giving about -0.28.
    const float u = x / (size.x / 2), v = (y - centreY()) / (size.y / 2);
    // The clamp covers points outside the egg's outline, where the root of a negative number would
    // be NaN; they get depth 0.
    return -(size.z / 2) * std::sqrt(std::max(0.0f, 1 - u * u - v * v));
  }
};

void Body(Transform* body, const Egg& egg, std::shared_ptr<Material> m) {
  Blob(body, "Torso", std::move(m), {0, egg.centreY(), 0}, egg.size);
}

// Two eyes set into a surface whose front lies at frontAt(x): whites, pupils looking at the viewer and a glint each.
void Eyes(Transform* body, float y, float apart, float size, const std::function<float(float)>& frontAt) {
  static const auto white = Glossy(kWhite, 0.8f), pupil = Glossy(kInk, 0.9f), glint = Glowing(Colors::white);
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * apart;
    // The viewer is towards -z, so adding to z sinks the eye: its centre lies 0.22 of its size
    // behind the surface and the rest of its radius, 0.28, stands out.
    const float z = frontAt(x) + size * 0.22f;
    Blob(body, side < 0 ? "EyeL" : "EyeR", white, {x, y, z}, glm::vec3(size));
    // Each layer must reach further forward than the one below to be seen. From the white's centre
    // the fronts lie at 0.5 of the size for the white, 0.59 for the pupil and 0.64 for the glint.
    Blob(body, "Pupil", pupil, {x, y - size * 0.04f, z - size * 0.3f}, glm::vec3(size * 0.58f));
    Blob(body, "Glint", glint, {x - size * 0.12f, y + size * 0.12f, z - size * 0.55f}, glm::vec3(size * 0.18f));
  }
}

void Eyes(Transform* body, const Egg& egg, float y, float apart, float size) {
  // Capturing the egg by reference is fine here, as the function is called only while this call
  // runs.
  Eyes(body, y, apart, size, [&egg, y](float x) { return egg.FrontZ(x, y); });
}

// A cone pointing at the viewer from the front of the body.
void Beak(Transform* body, const Egg& egg, float y, float radius, float length, const Color& c) {
  // Turning by -90 about x swings the cone's +y axis to -z, towards the viewer. The 0.02 sets it
  // slightly into the body.
  Part(body, "Beak", Shared().cone, Glossy(c), {0, y, egg.FrontZ(0, y) + 0.02f}, {radius * 2, length, radius * 2},
       {-90, 0, 0});
}

void Cheeks(Transform* body, const Egg& egg, float y, float apart) {
  // The blush is a flat blob 0.03 deep sunk by 0.01, so just 0.005 of it shows above the surface.
  static const auto blush = Glowing(Color(kBlush.r, kBlush.g, kBlush.b, 1));
  for (float side : {-1.0f, 1.0f})
    Blob(body, "Cheek", blush, {side * apart, y, egg.FrontZ(side * apart, y) + 0.01f}, {0.1f, 0.06f, 0.03f});
}

void Feet(Transform* body, const Color& c, float apart, const glm::vec3& size) {
  const auto m = Glossy(c);
  // Lifting the foot by half its height puts its sole at y 0, level with the bottom of the egg.
  for (float side : {-1.0f, 1.0f}) Blob(body, "Foot", m, {side * apart, size.y / 2, -0.12f}, size);
}

// Flippers, wings or paws at the sides, tipped outward.
void Arms(Transform* body, const Egg& egg, std::shared_ptr<Material> m, float y, const glm::vec3& size, float tilt) {
  // The arm's centre lies a fifth of its width inside the egg's side, so it stays attached. A
  // positive tilt swings the lower end outward on both sides, since its sign follows the side.
  for (float side : {-1.0f, 1.0f})
    Blob(body, side < 0 ? "ArmL" : "ArmR", m, {side * (egg.size.x / 2 - size.x * 0.2f), y, 0.02f}, size,
         {0, 0, side * tilt});
}

void Penguin(Transform* b) {
  const Egg egg{{0.72f, 0.86f, 0.66f}};
  const auto coat = Glossy(Colors::FromBytes(40, 52, 84), 0.7f);
  Body(b, egg, coat);
  // The belly is a second egg whose front, at -0.17 - 0.18 = -0.35, comes just past the coat's
  // -0.33, so it shows as a patch.
  Blob(b, "Belly", Glossy(kWhite), {0, 0.36f, -0.17f}, {0.52f, 0.62f, 0.36f});
  Eyes(b, egg, 0.6f, 0.12f, 0.14f);
  Beak(b, egg, 0.5f, 0.07f, 0.17f, kBeak);
  Arms(b, egg, coat, 0.4f, {0.13f, 0.42f, 0.22f}, 22);
  Feet(b, kBeak, 0.14f, {0.2f, 0.07f, 0.28f});
}

void Chick(Transform* b) {
  const Egg egg{{0.8f, 0.8f, 0.76f}};
  const Color yellow = Colors::FromBytes(255, 212, 58);
  const auto down = Glossy(yellow, 0.35f);
  Body(b, egg, down);
  for (float side : {-1.0f, 1.0f})
    Part(b, "Tuft", Shared().cone, Glossy(Colors::FromBytes(255, 178, 40)), {side * 0.04f, 0.76f, 0.02f},
         {0.1f, 0.2f, 0.1f}, {0, 0, side * -24});
  Eyes(b, egg, 0.5f, 0.14f, 0.13f);
  Beak(b, egg, 0.4f, 0.075f, 0.15f, kBeak);
  Cheeks(b, egg, 0.39f, 0.24f);
  Arms(b, egg, down, 0.38f, {0.11f, 0.3f, 0.24f}, 28);
  Feet(b, kBeak, 0.15f, {0.18f, 0.06f, 0.24f});
}

void Bunny(Transform* b) {
  const Egg egg{{0.7f, 0.74f, 0.64f}};
  const auto fur = Glossy(Colors::FromBytes(246, 242, 250), 0.4f);
  const auto pink = Glossy(kBlush);
  Body(b, egg, fur);
  for (float side : {-1.0f, 1.0f}) {
    GameObject* ear =
        Blob(b, side < 0 ? "EarL" : "EarR", fur, {side * 0.14f, 0.9f, 0.02f}, {0.16f, 0.52f, 0.1f}, {0, 0, side * -9});
    // A child of the ear takes on its scale, so these numbers are fractions of the ear: the depth
    // of -0.35 is really -0.035, and the front at -0.055 just clears the ear's -0.05.
    Blob(ear->transform(), "Inner", pink, {0, 0, -0.35f}, {0.5f, 0.72f, 0.4f});
  }
  Eyes(b, egg, 0.45f, 0.14f, 0.12f);
  Blob(b, "Nose", pink, {0, 0.35f, egg.FrontZ(0, 0.35f) - 0.01f}, {0.08f, 0.06f, 0.06f});
  Cheeks(b, egg, 0.33f, 0.22f);
  Blob(b, "Tail", fur, {0, 0.2f, 0.32f}, glm::vec3(0.2f));
  Feet(b, Colors::FromBytes(236, 230, 244), 0.16f, {0.22f, 0.08f, 0.3f});
}

void Frog(Transform* b) {
  const Egg egg{{0.88f, 0.58f, 0.72f}};
  const auto skin = Glossy(Colors::FromBytes(72, 196, 90), 0.75f);
  Body(b, egg, skin);
  Blob(b, "Belly", Glossy(Colors::FromBytes(204, 242, 140)), {0, 0.22f, -0.18f}, {0.6f, 0.36f, 0.36f});
  // The eyes bulge from two bumps on top of the head.
  constexpr float kBumpZ = -0.06f, kBump = 0.26f;
  for (float side : {-1.0f, 1.0f}) Blob(b, "EyeBump", skin, {side * 0.2f, 0.58f, kBumpZ}, glm::vec3(kBump));
  // The eyes belong to the bumps, so their depth is given directly, -0.06 - 0.26 * 0.3 = -0.138.
  // At y 0.6 they are above the 0.58 tall egg, where FrontZ would return 0.
  Eyes(b, 0.6f, 0.2f, 0.17f, [](float) { return kBumpZ - kBump * 0.3f; });
  Blob(b, "Mouth", Glossy(kInk), {0, 0.3f, egg.FrontZ(0, 0.3f) + 0.01f}, {0.34f, 0.035f, 0.04f});
  Cheeks(b, egg, 0.34f, 0.28f);
  Feet(b, Colors::FromBytes(60, 170, 78), 0.22f, {0.28f, 0.07f, 0.3f});
}

void Cat(Transform* b) {
  const Egg egg{{0.74f, 0.78f, 0.68f}};
  const auto fur = Glossy(Colors::FromBytes(255, 152, 60), 0.4f);
  const auto cream = Glossy(Colors::FromBytes(255, 238, 212), 0.4f);
  Body(b, egg, fur);
  for (float side : {-1.0f, 1.0f}) {
    Part(b, side < 0 ? "EarL" : "EarR", Shared().cone, fur, {side * 0.2f, 0.66f, 0.02f}, {0.24f, 0.26f, 0.16f},
         {0, 0, side * -22});
    Part(b, "InnerEar", Shared().cone, Glossy(kBlush), {side * 0.195f, 0.68f, -0.05f}, {0.12f, 0.16f, 0.06f},
         {0, 0, side * -22});
  }
  // The muzzle is sunk by 0.04 and the nose brought forward by 0.03, so that the nose ends up in
  // front.
  Blob(b, "Muzzle", cream, {0, 0.34f, egg.FrontZ(0, 0.34f) + 0.04f}, {0.32f, 0.2f, 0.14f});
  Blob(b, "Nose", Glossy(kBlush), {0, 0.4f, egg.FrontZ(0, 0.4f) - 0.03f}, {0.07f, 0.05f, 0.05f});
  Eyes(b, egg, 0.5f, 0.15f, 0.12f);
  Blob(b, "Tail", fur, {0.32f, 0.42f, 0.26f}, {0.11f, 0.52f, 0.11f}, {0, 0, -32});
  Feet(b, Colors::FromBytes(255, 238, 212), 0.15f, {0.2f, 0.07f, 0.26f});
}

void Robot(Transform* b) {
  const auto steel = Glossy(Colors::FromBytes(184, 194, 208), 0.9f);
  const auto dark = Glossy(Colors::FromBytes(44, 52, 68), 0.8f);
  const Meshes& m = Shared();
  // There is no egg here, so depths are worked out by hand: the torso's front is at -0.28, the
  // face plate's at -0.30, and the eyes and mouth reach -0.315. A change to the torso's depth has
  // to be carried through to them.
  Part(b, "Torso", m.cube, steel, {0, 0.44f, 0}, {0.7f, 0.62f, 0.56f});
  Part(b, "Face", m.cube, dark, {0, 0.48f, -0.28f}, {0.54f, 0.32f, 0.04f});
  for (float side : {-1.0f, 1.0f}) {
    Part(b, side < 0 ? "EyeL" : "EyeR", m.cube, Glowing(Colors::FromBytes(110, 240, 255)),
         {side * 0.12f, 0.5f, -0.305f}, {0.11f, 0.11f, 0.02f});
    Part(b, side < 0 ? "ArmL" : "ArmR", m.rod, steel, {side * 0.42f, 0.4f, 0}, {0.1f, 0.32f, 0.1f}, {0, 0, side * 18});
    Part(b, "Foot", m.cube, dark, {side * 0.16f, 0.06f, -0.03f}, {0.2f, 0.12f, 0.28f});
    Blob(b, "Bolt", dark, {side * 0.36f, 0.56f, 0}, glm::vec3(0.07f));
  }
  Part(b, "Mouth", m.cube, Glowing(Colors::FromBytes(110, 240, 255)), {0, 0.39f, -0.305f}, {0.2f, 0.03f, 0.02f});
  Part(b, "Antenna", m.rod, dark, {0, 0.84f, 0}, {0.04f, 0.2f, 0.04f});
  Blob(b, "Light", Glowing(Colors::FromBytes(255, 80, 80)), {0, 0.96f, 0}, glm::vec3(0.12f));
}

void Alien(Transform* b) {
  const Egg egg{{0.7f, 0.84f, 0.64f}};
  const auto skin = Glossy(Colors::FromBytes(86, 222, 196), 0.7f);
  Body(b, egg, skin);
  Blob(b, "Belly", Glossy(Colors::FromBytes(190, 250, 232)), {0, 0.28f, -0.16f}, {0.46f, 0.44f, 0.34f});
  static const auto white = Glossy(kWhite, 0.8f), pupil = Glossy(Colors::FromBytes(60, 20, 110), 0.9f);
  // One depth serves the whole eye; pupil and glint step forward from it by 0.09 and 0.16, so each
  // shows in front of the layer before.
  const float eyeZ = egg.FrontZ(0, 0.58f) + 0.06f;
  Blob(b, "Eye", white, {0, 0.58f, eyeZ}, glm::vec3(0.28f));
  Blob(b, "Pupil", pupil, {0, 0.57f, eyeZ - 0.09f}, glm::vec3(0.15f));
  Blob(b, "Glint", Glowing(Colors::white), {-0.04f, 0.61f, eyeZ - 0.16f}, glm::vec3(0.04f));
  Blob(b, "Mouth", Glossy(kInk), {0, 0.36f, egg.FrontZ(0, 0.36f) - 0.005f}, {0.16f, 0.03f, 0.04f});
  for (float side : {-1.0f, 1.0f}) {
    Part(b, "Antenna", Shared().rod, skin, {side * 0.12f, 0.9f, 0}, {0.035f, 0.22f, 0.035f}, {0, 0, side * -20});
    // Sits at the upper end of the tilted rod: 0.12 + 0.11 * sin 20 is about 0.158 sideways and
    // 0.9 + 0.11 * cos 20 about 1.003 up.
    Blob(b, "Tip", Glowing(Colors::FromBytes(255, 110, 200)), {side * 0.165f, 1.01f, 0}, glm::vec3(0.1f));
  }
  Feet(b, Colors::FromBytes(60, 190, 166), 0.15f, {0.2f, 0.07f, 0.26f});
}

// Height keys of Body's scale; its width follows so the volume stays. The body stands on its feet, so it stays put.
void Squash(AnimationClip& clip, const Points& height) {
  Points width;
  // Width counts twice, for x and z, hence the square root: a height of 0.55 gives a width of
  // about 1.35. Heights must stay above zero.
  for (const auto& [t, h] : height) width.emplace_back(t, 1 / std::sqrt(h));
  // The curves find their target by name, so this has to match the child that Register creates.
  clip.SetCurve("Body", "localScale.y", AnimationCurve::Smooth(height));
  clip.SetCurve("Body", "localScale.x", AnimationCurve::Smooth(width));
  clip.SetCurve("Body", "localScale.z", AnimationCurve::Smooth(width));
}

void AddStates(Animator& a) {
  auto stand = std::make_shared<AnimationClip>("stand");
  Squash(*stand, {{0, 0.7f}, {0.12f, 1.14f}, {0.26f, 0.95f}, {0.45f, 1}});
  // Holds the tilt at 0 so that the body stands upright after dash or die, which both lean it.
  stand->SetCurve("Body", "localEulerAngles.z", AnimationCurve::Constant(0, 0.45f, 0));
  auto dash = std::make_shared<AnimationClip>("dash");
  // The first and last keys agree, here 1.18 and in the tilt -7, so the clip can start over
  // without a jump.
  Squash(*dash, {{0, 1.18f}, {0.2f, 1.26f}, {0.4f, 1.18f}});
  dash->SetCurve("Body", "localEulerAngles.z", AnimationCurve::Smooth({{0, -7}, {0.2f, 7}, {0.4f, -7}}));
  auto die = std::make_shared<AnimationClip>("die");
  Squash(*die, {{0, 1}, {0.12f, 0.55f}, {0.35f, 0.8f}});
  // Falls a little past flat, to 92 degrees, then settles back at 84.
  die->SetCurve("Body", "localEulerAngles.z", AnimationCurve::Smooth({{0, 0}, {0.22f, 92}, {0.35f, 84}}));
  // Each state's length equals the last key time of its clip; change them together.
  a.AddState("stand", 0.45f, false, {}, stand);
  a.AddState("dash", 0.4f, true, {}, dash);
  a.AddState("die", 0.35f, false, {}, die);
  a.SetDefaultState("stand");
}

using Look = void (*)(Transform*);
// The order decides each character's number, so 3 is the frog. The array has kCharacters places,
// and a missing entry would be a null pointer that the template then calls.
constexpr Look kLooks[CharacterModels::kCharacters] = {Penguin, Chick, Bunny, Frog, Cat, Robot, Alien};
}  // namespace

std::string CharacterModels::TemplateName(int character) { return "Character" + std::to_string(character); }

void CharacterModels::Register() {
  // Templates are registered in ascending order, so finding the last one means all are there and
  // repeated calls do nothing.
  if (Resources::HasTemplate(TemplateName(kCharacters - 1))) return;
  for (int i = 0; i < kCharacters; ++i)
    Resources::RegisterTemplate(TemplateName(i), [i](GameObject& root) {
      // The look goes on a child, which leaves the root's own position, scale and rotation out of
      // the animations' reach.
      kLooks[i](GameObject::Create("Body", root.transform())->transform());
      AddStates(*root.AddComponent<Animator>());
    });
}

std::vector<GameObject*> CharacterModels::Build(Transform* parent) {
  Register();
  std::vector<GameObject*> out;
  for (int i = 0; i < kCharacters; ++i) out.push_back(Instantiate(Resources::LoadTemplate(TemplateName(i)), parent));
  return out;
}

// The seat carries the height and scale for all riders, so each keeps its own size inside it.
// Every call creates a new seat with a full set of riders, and none of them is hidden here.
std::vector<GameObject*> CharacterModels::Ride(mc& ball) {
  GameObject* seat = GameObject::Create("Characters", ball.transform());
  seat->transform()->SetLocalPosition({0, kSeatHeight, 0});
  seat->transform()->SetLocalScale(glm::vec3(kSeatScale));
  std::vector<GameObject*> riders = Build(seat->transform());
  // Old entries go first, so that the list holds just the new riders' animators, in character
  // order.
  ball.animator.clear();
  for (GameObject* rider : riders) ball.animator.emplace_back(rider->GetComponent<Animator>());
  return riders;
}
