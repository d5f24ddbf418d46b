/*
 * Describes the effects of a skin as recipes that fill a template's root with particle emitters or
 * a mesh, coloured from the skin's palette. Emitters get their base values from Burst or Stream,
 * and the recipe then adjusts shape, size and fade. That order matters, because both helpers write
 * the end colour and some recipes replace it afterwards. Register ties each recipe to its slot
 * number and to a copy of the palette.
 */
#include "scenes/SkinEffects.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/SkinMeshes.h"
#include "scenes/SkinPalette.h"
#include "scenes/SkinTextures.h"
#include "scenes/SkinTrail.h"

namespace {
using Space = ParticleSystem::SimulationSpace;
using Shape = ParticleSystem::ShapeType;

// Mixes towards white and keeps the alpha: with t = 0.5 a channel of 0.2 becomes 0.6, and t = 0
// changes nothing.
Color Lighter(const Color& c, float t) { return Color(glm::mix(glm::vec3(c), glm::vec3(1), t), c.a); }
Color WithAlpha(Color c, float a) {
  c.a = a;
  return c;
}

// Turned so the emitter's forward (its cone axis) points straight up.
constexpr glm::vec3 kUpwards{-90, 0, 0};

// Each emitter gets a child object of its own, so it can be turned without turning the effect's
// root or the other emitters.
ParticleSystem* Emitter(Transform* parent, const char* name, const glm::vec3& euler = {0, 0, 0}) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalEulerAngles(euler);
  return go->AddComponent<ParticleSystem>();
}

// One burst at the start of a cycle that does not repeat.
void Burst(ParticleSystem* p, int count, float speed, float life, float size, const Color& c, float gravity = 0) {
  p->main.loop = false;
  // Outlasts the particles by 0.1 s, so those born at time 0 are gone before the cycle ends: a
  // life of 0.4 gives a cycle of 0.5.
  p->main.duration = life + 0.1f;
  p->main.startLifetime = life;
  p->main.startSpeed = speed;
  p->main.startSize = size;
  p->main.startColor = c;
  p->main.gravityModifier = gravity;
  // The cap equals the burst, so the whole burst fits and nothing is reserved beyond it.
  p->main.maxParticles = count;
  p->emission.rateOverTime = 0;
  p->emission.bursts = {{0, count}};
  p->colorOverLifetime.enabled = true;
  p->colorOverLifetime.end = Color(1, 1, 1, 0);
}

// A steady stream while the object is shown.
void Stream(ParticleSystem* p, float rate, float speed, float life, float size, const Color& c, Space space) {
  p->main.loop = true;
  p->main.duration = 1;
  p->main.startLifetime = life;
  p->main.startSpeed = speed;
  p->main.startSize = size;
  p->main.startColor = c;
  // In World space particles stay where they were born and form a trail behind a moving object; in
  // Local space they move along with it.
  p->main.simulationSpace = space;
  // About rate * life particles are alive at once, and 8 more leave some slack: 50 per second for
  // 0.3 s makes 15 + 8 = 23. A cap below the live count would thin out the stream.
  p->main.maxParticles = static_cast<int>(rate * life) + 8;
  p->emission.rateOverTime = rate;
  p->colorOverLifetime.enabled = true;
  p->colorOverLifetime.end = Color(1, 1, 1, 0);
}

void Shrink(ParticleSystem* p, float start, float end) {
  p->sizeOverLifetime.enabled = true;
  p->sizeOverLifetime.start = start;
  p->sizeOverLifetime.end = end;
}

// A soft flash that swells and fades at the centre of a burst.
void Flash(Transform* root, const Color& c, float size) {
  ParticleSystem* p = Emitter(root, "flash");
  // A single particle with no speed, so it stays at the centre. Shrink is used here to grow it: a
  // size of 3 goes from 1.5 to 4.2.
  Burst(p, 1, 0, 0.22f, size, c);
  p->shape.shapeType = Shape::Point;
  Shrink(p, 0.5f, 1.4f);
}

std::shared_ptr<Material> Sprites(std::shared_ptr<Texture2D> texture) {
  auto m = std::make_shared<Material>(Shader::Find("Particles/Alpha Blended"));
  m->SetMainTexture(std::move(texture));
  return m;
}

void LittlePot(GameObject& root, const SkinPalette& s) {
  ParticleSystem* drops = Emitter(root.transform(), "drops", kUpwards);
  // Gravity of 1.5 pulls the drops back down, while the puff below has none and simply spreads.
  Burst(drops, 14, 6, 0.4f, 0.45f, s.glow, 1.5f);
  drops->shape.angle = 75;
  drops->shape.radius = 0.3f;
  Shrink(drops, 1, 0.3f);
  ParticleSystem* puff = Emitter(root.transform(), "puff");
  Burst(puff, 8, 3, 0.3f, 0.7f, WithAlpha(Lighter(s.glow, 0.4f), 0.7f));
  puff->shape.shapeType = Shape::Sphere;
  puff->shape.radius = 0.2f;
}

void LargePot(GameObject& root, const SkinPalette& s) {
  ParticleSystem* drops = Emitter(root.transform(), "drops", kUpwards);
  Burst(drops, 30, 11, 0.55f, 0.6f, s.glow, 2);
  drops->shape.angle = 80;
  drops->shape.radius = 0.4f;
  Shrink(drops, 1, 0.2f);
  ParticleSystem* sparks = Emitter(root.transform(), "sparks");
  // Faster but shorter-lived than the drops: 15 * 0.35 lets a spark travel about 5 units, so the
  // sparks run ahead of the drops and vanish first.
  Burst(sparks, 16, 15, 0.35f, 0.22f, Lighter(s.glow, 0.7f));
  sparks->shape.shapeType = Shape::Sphere;
  sparks->shape.radius = 0.3f;
  Flash(root.transform(), WithAlpha(Lighter(s.glow, 0.5f), 0.8f), 3);
}

void LittleChongCi(GameObject& root, const SkinPalette& s) {
  ParticleSystem* trail = root.AddComponent<ParticleSystem>();
  // World space is what turns this into a trail; in Local space the puffs would cling to the ball.
  Stream(trail, 50, 0.4f, 0.3f, 0.9f, WithAlpha(s.glow, 0.7f), Space::World);
  trail->shape.shapeType = Shape::Sphere;
  trail->shape.radius = 0.3f;
  Shrink(trail, 1, 0.1f);
  root.AddComponent<SkinTrail>();
}

void BigChongCi(GameObject& root, const SkinPalette& s) {
  ParticleSystem* fire = root.AddComponent<ParticleSystem>();
  Stream(fire, 110, 1.2f, 0.45f, 1.4f, Lighter(s.glow, 0.45f), Space::World);
  fire->shape.shapeType = Shape::Sphere;
  fire->shape.radius = 0.45f;
  // Burns down from the skin's bright tint to embers.
  fire->colorOverLifetime.end = Color(1, 0.35f, 0.1f, 0);
  Shrink(fire, 1, 0.2f);
  root.AddComponent<SkinTrail>();
  ParticleSystem* core = Emitter(root.transform(), "core");
  // Still particles in Local space stay on the ball, and 20 * 0.25 = 5 of them overlap at a time
  // into a steady glow inside the fire.
  Stream(core, 20, 0, 0.25f, 2.4f, WithAlpha(s.glow, 0.5f), Space::Local);
  core->shape.shapeType = Shape::Point;
}

void GloalColor(GameObject& root, const SkinPalette& s, int skin) {
  // The second argument runs from 17 to 36 over the skins, so each skin passes a different one.
  root.AddComponent<MeshFilter>(SkinMeshes::Splat(0.75f, 17u + static_cast<unsigned>(skin)));
  // Slightly darker than the body, and alpha is set to 1 so that a see-through body colour still
  // leaves a solid stain.
  auto m = std::make_shared<Material>(Shader::Find("Standard"), Color(glm::vec3(s.body) * 0.9f, 1));
  m->SetColor("_SpecColor", Color(0.1f, 0.1f, 0.1f, 1));
  root.AddComponent<MeshRenderer>(m);
}

void EndEffect(GameObject& root, const SkinPalette& s) {
  ParticleSystem* dust = Emitter(root.transform(), "dust", kUpwards);
  // Negative gravity lets the dust rise, and it doubles in size as it fades.
  Burst(dust, 12, 2, 0.8f, 1, WithAlpha(Lighter(s.glow, 0.6f), 0.6f), -0.3f);
  dust->shape.angle = 60;
  Shrink(dust, 1, 2);
}

void ReviveEffect(GameObject& root, const SkinPalette& s) {
  // The radius of 0.78 leaves a gap of 0.28 around a ball of radius 0.5; the sparkles below start
  // within 0.7, inside the bubble.
  root.AddComponent<MeshFilter>(SkinMeshes::Sphere(0.78f, 32, 20));
  auto bubble = std::make_shared<Material>(Shader::Find("Standard"), WithAlpha(Lighter(s.glow, 0.5f), 0.3f));
  bubble->SetBlend(Shader::Blend::Alpha);
  bubble->SetColor("_SpecColor", Color(1, 1, 1, 1));
  bubble->SetFloat("_Shininess", 0.8f);
  root.AddComponent<MeshRenderer>(bubble);
  ParticleSystem* sparkles = Emitter(root.transform(), "sparkles");
  Stream(sparkles, 14, 0.3f, 0.7f, 0.25f, Lighter(s.glow, 0.3f), Space::Local);
  sparkles->shape.shapeType = Shape::Sphere;
  sparkles->shape.radius = 0.7f;
}

void FinishEffect(GameObject& root, const SkinPalette& s) {
  auto paper = Sprites(SkinTextures::Confetti());
  const Color gold = Colors::FromBytes(255, 210, 60);
  // One emitter per colour, because Burst sets a single start colour for a whole system. Four
  // times 30 makes 120 pieces, all sharing one material.
  for (const Color& c : {s.body, s.accent, Lighter(s.glow, 0.2f), gold}) {
    ParticleSystem* confetti = Emitter(root.transform(), "confetti", kUpwards);
    Burst(confetti, 30, 14, 2.2f, 0.24f, c, 1.2f);
    confetti->shape.angle = 50;
    confetti->shape.radius = 0.5f;
    // Paper stays opaque until the last moment.
    confetti->colorOverLifetime.end = Color(1, 1, 1, 0.6f);
    confetti->SetMaterial(paper);
  }
  Flash(root.transform(), WithAlpha(Lighter(s.glow, 0.6f), 0.9f), 4);
}

void BoomEffect(GameObject& root, const SkinPalette& s) {
  auto shards = Sprites(SkinTextures::Shard());
  // Two colours of 14 shards each, again with one emitter per colour and a shared material.
  for (const Color& c : {s.accent, Lighter(s.glow, 0.6f)}) {
    ParticleSystem* p = Emitter(root.transform(), "shards");
    Burst(p, 14, 9, 0.6f, 0.6f, c, 2);
    p->shape.shapeType = Shape::Sphere;
    p->shape.radius = 0.4f;
    // Has to come after Burst, which sets this alpha to 0; at 0.3 the shards are still visible
    // when their life ends.
    p->colorOverLifetime.end = Color(1, 1, 1, 0.3f);
    Shrink(p, 1, 0.5f);
    p->SetMaterial(shards);
  }
  Flash(root.transform(), WithAlpha(Lighter(s.glow, 0.5f), 0.8f), 3.5f);
}
}  // namespace

std::string SkinEffects::TemplateName(int skin, int slot) {
  // Keeps the index into kFields in range; the skin id is not checked.
  if (slot < 0 || slot >= kSlots) return {};
  return "Skin" + std::to_string(skin) + kFields[static_cast<std::size_t>(slot)];
}

// SkinContent::Model lists the same three slots by number, so change both together.
bool SkinEffects::OnBall(int slot) { return slot == 2 || slot == 3 || slot == 6; }

void SkinEffects::Register(int skin, const SkinPalette& palette) {
  // The builders capture this copy by value, so they do not depend on the caller's palette staying
  // alive. The slot numbers below must follow the order of kFields.
  const SkinPalette s = palette;
  Resources::RegisterTemplate(TemplateName(skin, 0), [s](GameObject& root) { LittlePot(root, s); });
  Resources::RegisterTemplate(TemplateName(skin, 1), [s](GameObject& root) { LargePot(root, s); });
  Resources::RegisterTemplate(TemplateName(skin, 2), [s](GameObject& root) { LittleChongCi(root, s); });
  Resources::RegisterTemplate(TemplateName(skin, 3), [s](GameObject& root) { BigChongCi(root, s); });
  Resources::RegisterTemplate(TemplateName(skin, 4), [s, skin](GameObject& root) { GloalColor(root, s, skin); });
  Resources::RegisterTemplate(TemplateName(skin, 5), [s](GameObject& root) { EndEffect(root, s); });
  Resources::RegisterTemplate(TemplateName(skin, 6), [s](GameObject& root) { ReviveEffect(root, s); });
  Resources::RegisterTemplate(TemplateName(skin, 7), [s](GameObject& root) { FinishEffect(root, s); });
  Resources::RegisterTemplate(TemplateName(skin, 8), [s](GameObject& root) { BoomEffect(root, s); });
}
