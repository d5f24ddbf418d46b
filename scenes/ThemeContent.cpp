/*
 * Holds the look of each tower theme in one table and turns each entry into templates: a
 * background scene, a particle effect where it has one, and a theme object that refers to both and
 * carries the materials. Register hands the builder functions to Resources under names; the
 * scenery builders place their pieces from a generator seeded by the theme's index.
 * CreateColorScheme loads the theme templates by those names, so Register has to run first. The
 * boss theme sits last in the table, has a word instead of a number in its names and is kept apart
 * from the normal ones.
 */
#include "scenes/ThemeContent.h"

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/ColumnSegment.h"
#include "scenes/PaletteContent.h"
#include "scenes/ThemeEffectPrewarm.h"
#include "tower/ChangeThemes.h"
#include "tower/Theme.h"
#include "tower/colorManager.h"

namespace {
enum class Scenery { Clouds, Crystals, Candy, Space, City, Fruit, Inferno };
// None is more than an empty effect: such a theme gets no effect template at all, and its m_Effect
// is left unset.
enum class Effect { None, Motes, Sparkles, Bubbles, Sprinkles, Twinkles, Fireflies, Leaves, Petals, Embers };

// One theme's look. A palette theme draws its pieces with the shared palette
// materials, so the level's colour scheme shows; the others bring their own.
// A hazard is set apart from the pieces by lightness (a dark one on light
// pieces, a glowing one on the boss theme's dark rock), never by hue alone,
// which red-green blind players could not see.
struct ThemeSpec {
  const char* name;
  ThemeType type;
  // When true, the four piece colours below may stay empty, as the shared materials replace them.
  // Candy, Space and Fruit read platform regardless, so a palette theme has to use other scenery;
  // the palette entries here use Clouds and Crystals.
  bool palette;
  // These become m_Panzi, x_Panzi, m_DiePanzi and m_ClinderMat of the Theme, in this order.
  Color platform, third, hazard, column;
  Color skyTop, skyBottom;
  Color light;  // (0, 0, 0, 0): the base light
  Scenery scenery;
  Effect effect;
};

constexpr Color kNone{0, 0, 0, 0};
constexpr Color kBaseLight{0.42f, 0.42f, 0.48f, 1};
constexpr int kBoss = ThemeContent::kThemes;

// Index 16 is the boss theme.
const std::array<ThemeSpec, ThemeContent::kThemes + 1> kSpecs{{
    {"Classic",
     ThemeType::Defualt,
     true,
     {},
     {},
     {},
     {},
     {0.80f, 0.85f, 0.95f, 1},
     {1, 1, 1, 1},
     kNone,
     Scenery::Clouds,
     Effect::Motes},
    {"Glass Lagoon",
     ThemeType::Boli,
     false,
     {0.30f, 0.85f, 0.95f, 1},
     {0.85f, 0.95f, 1, 1},
     {0.52f, 0.04f, 0.15f, 1},
     {0.88f, 0.96f, 1, 1},
     {0.30f, 0.70f, 0.98f, 1},
     {0.80f, 0.96f, 1, 1},
     {0.50f, 0.55f, 0.62f, 1},
     Scenery::Crystals,
     Effect::Sparkles},
    {"Glass Amethyst",
     ThemeType::Boli,
     false,
     {0.72f, 0.48f, 1, 1},
     {0.95f, 0.90f, 1, 1},
     {0.28f, 0.04f, 0.14f, 1},
     {0.96f, 0.92f, 1, 1},
     {0.36f, 0.22f, 0.66f, 1},
     {0.88f, 0.72f, 0.96f, 1},
     {0.50f, 0.46f, 0.60f, 1},
     Scenery::Crystals,
     Effect::Sparkles},
    {"Glass Mint",
     ThemeType::Boli,
     false,
     {0.40f, 0.95f, 0.68f, 1},
     {0.92f, 1, 0.96f, 1},
     {0.62f, 0.05f, 0.08f, 1},
     {0.97f, 0.99f, 0.98f, 1},
     {0.22f, 0.68f, 0.62f, 1},
     {0.80f, 0.98f, 0.90f, 1},
     kNone,
     Scenery::Crystals,
     Effect::Bubbles},
    {"Glass Amber",
     ThemeType::Boli,
     false,
     {1, 0.74f, 0.25f, 1},
     {1, 0.95f, 0.85f, 1},
     {0.55f, 0.04f, 0.08f, 1},
     {1, 0.97f, 0.92f, 1},
     {1, 0.52f, 0.30f, 1},
     {1, 0.90f, 0.70f, 1},
     {0.52f, 0.46f, 0.44f, 1},
     Scenery::Crystals,
     Effect::Sparkles},
    {"Strawberry Cake",
     ThemeType::Cake,
     false,
     {1, 0.55f, 0.72f, 1},
     {1, 0.95f, 0.85f, 1},
     {0.42f, 0.08f, 0.10f, 1},
     {1, 0.96f, 0.88f, 1},
     {1, 0.66f, 0.80f, 1},
     {1, 0.94f, 0.96f, 1},
     {0.56f, 0.50f, 0.52f, 1},
     Scenery::Candy,
     Effect::Sprinkles},
    {"Mint Chocolate",
     ThemeType::Cake,
     false,
     {0.50f, 0.93f, 0.78f, 1},
     {0.98f, 0.92f, 0.82f, 1},
     {0.32f, 0.12f, 0.08f, 1},
     {0.96f, 0.90f, 0.80f, 1},
     {0.48f, 0.84f, 0.80f, 1},
     {0.94f, 1, 0.97f, 1},
     kNone,
     Scenery::Candy,
     Effect::Sprinkles},
    {"Nebula",
     ThemeType::TaiKong,
     false,
     {0.20f, 0.90f, 1, 1},
     {0.75f, 0.78f, 0.90f, 1},
     {0.58f, 0.04f, 0.18f, 1},
     {0.78f, 0.80f, 0.92f, 1},
     {0.03f, 0.03f, 0.12f, 1},
     {0.30f, 0.08f, 0.38f, 1},
     {0.30f, 0.30f, 0.46f, 1},
     Scenery::Space,
     Effect::Twinkles},
    {"Orbit",
     ThemeType::TaiKong,
     false,
     {1, 0.55f, 0.15f, 1},
     {0.80f, 0.82f, 0.90f, 1},
     {0.48f, 0.03f, 0.09f, 1},
     {0.84f, 0.86f, 0.94f, 1},
     {0.02f, 0.04f, 0.14f, 1},
     {0.10f, 0.22f, 0.48f, 1},
     {0.32f, 0.34f, 0.46f, 1},
     Scenery::Space,
     Effect::Twinkles},
    {"Downtown",
     ThemeType::ChenShi,
     false,
     {1, 0.80f, 0.10f, 1},
     {0.72f, 0.72f, 0.76f, 1},
     {0.58f, 0.05f, 0.06f, 1},
     {0.92f, 0.92f, 0.94f, 1},
     {0.30f, 0.32f, 0.62f, 1},
     {1, 0.66f, 0.45f, 1},
     kNone,
     Scenery::City,
     Effect::None},
    {"Night City",
     ThemeType::ChenShi,
     false,
     {0.10f, 0.82f, 0.82f, 1},
     {0.58f, 0.58f, 0.68f, 1},
     {0.50f, 0.03f, 0.13f, 1},
     {0.86f, 0.86f, 0.92f, 1},
     {0.04f, 0.05f, 0.20f, 1},
     {0.32f, 0.16f, 0.46f, 1},
     {0.34f, 0.32f, 0.44f, 1},
     Scenery::City,
     Effect::Fireflies},
    {"Orange Grove",
     ThemeType::ShuiGuo,
     false,
     {1, 0.58f, 0.08f, 1},
     {1, 0.92f, 0.60f, 1},
     {0.45f, 0.03f, 0.04f, 1},
     {1, 0.96f, 0.78f, 1},
     {0.45f, 0.80f, 0.30f, 1},
     {0.95f, 1, 0.75f, 1},
     kNone,
     Scenery::Fruit,
     Effect::Leaves},
    {"Lemonade",
     ThemeType::ShuiGuo,
     false,
     {1, 0.88f, 0.18f, 1},
     {1, 0.98f, 0.80f, 1},
     {0.62f, 0.06f, 0.06f, 1},
     {0.98f, 0.98f, 0.96f, 1},
     {0.38f, 0.78f, 0.96f, 1},
     {1, 0.98f, 0.80f, 1},
     kNone,
     Scenery::Fruit,
     Effect::Bubbles},
    {"Dragon Fruit",
     ThemeType::ShuiGuo_HuoLongGuo,
     false,
     {1, 0.30f, 0.62f, 1},
     {0.97f, 0.95f, 0.95f, 1},
     {0.26f, 0.01f, 0.07f, 1},
     {0.62f, 0.90f, 0.40f, 1},
     {0.90f, 0.42f, 0.66f, 1},
     {1, 0.90f, 0.95f, 1},
     {0.50f, 0.44f, 0.48f, 1},
     Scenery::Fruit,
     Effect::Petals},
    {"Sunset",
     ThemeType::Defualt,
     true,
     {},
     {},
     {},
     {},
     {0.72f, 0.70f, 0.88f, 1},
     {1, 1, 1, 1},
     kNone,
     Scenery::Clouds,
     Effect::None},
    {"Ocean",
     ThemeType::Defualt,
     true,
     {},
     {},
     {},
     {},
     {0.70f, 0.80f, 0.95f, 1},
     {1, 1, 1, 1},
     kNone,
     Scenery::Crystals,
     Effect::Bubbles},
    {"Inferno",
     ThemeType::Defualt,
     false,
     {0.20f, 0.17f, 0.22f, 1},
     {0.40f, 0.34f, 0.38f, 1},
     {1, 0.50f, 0.12f, 1},
     {0.42f, 0.36f, 0.40f, 1},
     {0.10f, 0.01f, 0.03f, 1},
     {0.62f, 0.12f, 0.05f, 1},
     {0.52f, 0.32f, 0.30f, 1},
     Scenery::Inferno,
     Effect::Embers},
}};

constexpr float kSkyDistance = 90;
// The scenery is laid out 55 to 90 units ahead of the camera, but the far side
// of the tower low in the view lies deeper than that: the whole scenery is
// blown up about the camera, which leaves the picture as it was and puts every
// part of it behind the tower, so no crystal or fruit slice cuts through a ring.
constexpr float kSceneryScale = 6;

std::shared_ptr<Material> Lit(const Color& c, float shininess, float specular = 0.35f) {
  auto m = std::make_shared<Material>(Shader::Find("Standard"), c);
  m->SetColor("_SpecColor", Color(specular, specular, specular, 1));
  m->SetFloat("_Shininess", shininess);
  return m;
}

std::shared_ptr<Material> Unlit(const Color& c) { return std::make_shared<Material>(Shader::Find("Unlit/Color"), c); }

// Puts the particle system's default texture on plain quads, so clouds, glows and the sun need no
// picture of their own. The additive shader brightens what lies behind it, while the default one
// covers it.
std::shared_ptr<Material> Soft(const Color& c, const char* shader = "Particles/Alpha Blended") {
  auto m = std::make_shared<Material>(Shader::Find(shader), c);
  m->SetMainTexture(ParticleSystem::DefaultTexture());
  return m;
}

// Position and scale are local, so the root's factor of 6 multiplies both: the planet at depth 70
// with scale 10 ends up 420 units ahead with scale 60. Mesh and material are shared pointers, and
// callers pass the same ones to many shapes.
GameObject* Shape(Transform* parent, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                  const glm::vec3& at, const glm::vec3& scale = glm::vec3(1), const glm::vec3& euler = glm::vec3(0)) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalScale(scale);
  go->transform()->SetLocalEulerAngles(euler);
  go->AddComponent<MeshFilter>(std::move(mesh));
  go->AddComponent<MeshRenderer>(std::move(m));
  return go;
}

// A quad facing the camera with a vertical colour gradient.
std::shared_ptr<Mesh> Gradient(float size, const Color& top, const Color& bottom) {
  auto quad = MeshPrimitives::Quad(size, size);
  std::vector<Color> colors;
  // The quad is centred on 0, so the sign of y tells the upper corners from the lower ones, and
  // the renderer blends between them.
  for (const glm::vec3& v : quad->vertices()) colors.push_back(v.y > 0 ? top : bottom);
  quad->SetColors(std::move(colors));
  return quad;
}

void Sky(Transform* root, const ThemeSpec& s) {
  // A palette theme's sky takes the shared background colour; the gradient is a tint of it.
  auto material = s.palette ? PaletteContent::Refs().background : Unlit(Colors::white);
  Shape(root, "Sky", Gradient(260, s.skyTop, s.skyBottom), material, {0, 0, kSkyDistance});
}

// Each of the seven clouds is made of four puffs. Cloud c stands at depth 80 - c and puff b
// another 0.1 * b nearer, at most 0.3, so no two quads share a depth and the clouds do not
// interleave.
void Clouds(Transform* root, std::minstd_rand& rng) {
  std::uniform_real_distribution<float> u(0, 1);
  auto puff = Soft(Color(1, 1, 1, 0.85f));
  auto quad = MeshPrimitives::Quad();
  for (int c = 0; c < 7; ++c) {
    const glm::vec3 at(-34 + 68 * u(rng), -45 + 90 * u(rng), 80 - c);
    for (int b = 0; b < 4; ++b) {
      const float size = 9 + 7 * u(rng);
      Shape(root, "Cloud", quad, puff, at + glm::vec3(-7 + 14 * u(rng), -1.5f + 3 * u(rng), -0.1f * b),
            {size * 1.5f, size, 1});
    }
  }
}

void Crystals(Transform* root, const ThemeSpec& s, std::minstd_rand& rng) {
  std::uniform_real_distribution<float> u(0, 1);
  auto cube = MeshPrimitives::Cube();
  // A palette theme has no platform colour to read, so it gets a fixed pale blue. Others take
  // theirs mixed 55 percent towards white: a red of 0.30 becomes 0.30 * 0.45 + 0.55 = 0.685.
  const Color tint = s.palette ? Color(0.85f, 0.95f, 1, 1) : glm::mix(s.platform, Colors::white, 0.55f);
  auto gem = Lit(tint, 0.9f, 0.8f);
  auto glow = Soft(Color(glm::vec3(glm::mix(s.skyBottom, Colors::white, 0.5f)), 0.7f), "Particles/Additive");
  auto quad = MeshPrimitives::Quad();
  for (int i = 0; i < 9; ++i) {
    const glm::vec3 at(-30 + 60 * u(rng), -45 + 90 * u(rng), 60 + 15 * u(rng));
    const float size = 2.5f + 3.5f * u(rng);
    // The fixed 45 degrees about z stands the stretched cube on an edge, which makes it read as a
    // gem; the other two angles vary.
    Shape(root, "Crystal", cube, gem, at, {size, size * 1.6f, size}, {45 * u(rng), 360 * u(rng), 45});
    Shape(root, "Glow", quad, glow, at + glm::vec3(0, 0, 2), glm::vec3(size * 4));
  }
}

void Candy(Transform* root, const ThemeSpec& s, std::minstd_rand& rng) {
  std::uniform_real_distribution<float> u(0, 1);
  const Color dots[] = {{1, 0.45f, 0.62f, 1}, {1, 0.85f, 0.35f, 1}, {0.45f, 0.85f, 1, 1}, s.platform, {1, 1, 1, 1}};
  auto sphere = MeshPrimitives::Sphere(1, 24, 16);
  for (int i = 0; i < 16; ++i) {
    const float size = 1.5f + 3 * u(rng);
    Shape(root, "Candy", sphere, Lit(dots[i % 5], 0.7f, 0.6f), {-32 + 64 * u(rng), -48 + 96 * u(rng), 55 + 25 * u(rng)},
          glm::vec3(size));
  }
  // Soft frosting bands across the sky.
  auto band = Soft(Color(1, 1, 1, 0.35f));
  auto quad = MeshPrimitives::Quad();
  // Bands at y = -36, -12, 12 and 36, at depth 85: behind the candy, whose centres reach 80 at
  // most, and in front of the sky at 90.
  for (int i = 0; i < 4; ++i) Shape(root, "Frosting", quad, band, {0, -36 + 24 * i, 85}, {140, 10, 1});
}

void Space(Transform* root, const ThemeSpec& s, std::minstd_rand& rng) {
  std::uniform_real_distribution<float> u(0, 1);
  // One mesh for the whole star field: hundreds of stars in a single draw.
  auto stars = std::make_shared<Mesh>();
  std::vector<glm::vec3> v;
  std::vector<glm::vec2> uv;
  std::vector<Color> col;
  std::vector<int> t;
  for (int i = 0; i < 320; ++i) {
    const glm::vec3 c(-70 + 140 * u(rng), -80 + 160 * u(rng), 0);
    // Multiplying two random numbers favours small results: r runs from 0.25 to 0.80 but averages
    // about 0.39, so large stars are rare.
    const float r = 0.25f + 0.55f * u(rng) * u(rng);
    const float a = 0.5f + 0.5f * u(rng);
    // Index of this star's first corner, taken before the four are added. The second star has b =
    // 4 and the triangles 4, 6, 5 and 4, 7, 6; both turn the same way, so one is not culled while
    // the other shows.
    const int b = static_cast<int>(v.size());
    v.insert(v.end(),
             {c + glm::vec3(-r, -r, 0), c + glm::vec3(r, -r, 0), c + glm::vec3(r, r, 0), c + glm::vec3(-r, r, 0)});
    uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    for (int k = 0; k < 4; ++k) col.push_back(Color(0.85f + 0.15f * u(rng), 0.9f, 1, a));
    t.insert(t.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
  }
  stars->SetVertices(std::move(v));
  stars->SetUV(std::move(uv));
  stars->SetColors(std::move(col));
  stars->SetTriangles(std::move(t));
  Shape(root, "Stars", stars, Soft(Colors::white, "Particles/Additive"), {0, 0, kSkyDistance - 2});

  auto sphere = MeshPrimitives::Sphere(1, 40, 24);
  // The planet is set against the platforms: Orbit's orange ones have red 1 and get a blue planet,
  // Nebula's cyan ones have red 0.20 and get an orange one.
  const Color planet =
      s.type == ThemeType::TaiKong && s.platform.r > 0.5f ? Color(0.35f, 0.55f, 1, 1) : Color(1, 0.55f, 0.35f, 1);
  Shape(root, "Planet", sphere, Lit(planet, 0.2f, 0.15f), {-16, 24, 70}, glm::vec3(10));
  Shape(root, "PlanetGlow", MeshPrimitives::Quad(), Soft(Color(glm::vec3(planet), 0.45f), "Particles/Additive"),
        {-16, 24, 72}, glm::vec3(34));
  Shape(root, "Moon", sphere, Lit(Color(0.85f, 0.85f, 0.9f, 1), 0.1f, 0.1f), {20, -30, 72}, glm::vec3(3.5f));
}

void City(Transform* root, const ThemeSpec& s, std::minstd_rand& rng) {
  std::uniform_real_distribution<float> u(0, 1);
  // Decided from the sky: Night City has blue 0.20 against 3 * 0.04 = 0.12, so it is night;
  // Downtown has 0.62 against 0.90, so it is day. Recolouring a sky can therefore switch the
  // windows and the sun to the other set.
  const bool night = s.skyTop.b > s.skyTop.r * 3;
  auto cube = MeshPrimitives::Cube();
  auto quad = MeshPrimitives::Quad();
  const Color far = glm::mix(s.skyTop, Colors::black, 0.35f);
  const Color near = glm::mix(s.skyTop, Colors::black, 0.6f);
  auto windows = Unlit(night ? Color(1, 0.85f, 0.45f, 1) : Color(1, 0.95f, 0.8f, 1));
  for (int row = 0; row < 2; ++row) {
    auto body = Unlit(row == 0 ? far : near);
    const float z = row == 0 ? 82 : 74;
    // x advances at the foot of the loop by the building's width plus a gap of 0.6. The width is
    // at least 5, so the loop ends, and the last building may stick out past 46.
    for (float x = -46; x < 46;) {
      const float w = 5 + 6 * u(rng), h = 14 + (row == 0 ? 30 : 20) * u(rng);
      const float bottom = -60;
      Shape(root, "Building", cube, body, {x + w / 2, bottom + h / 2 - (row == 0 ? 0 : 8), z}, {w, h, 4});
      // Only the near row gets windows. Its buildings are set 8 lower, so the roof is at bottom +
      // h - 8 and the limit of h - 10 keeps window centres at least 2 below it: for h = 20 the
      // roof is at -48 and no centre reaches -50. Windows stand at z - 2.1 because the front face
      // of the 4-deep cube is at z - 2 and would hide them.
      if (row == 1)
        for (float wy = bottom + 2; wy < bottom + h - 10; wy += 2.6f)
          for (float wx = x + 1.2f; wx < x + w - 1; wx += 1.8f)
            if (u(rng) < (night ? 0.55f : 0.3f))
              Shape(root, "Window", quad, windows, {wx, wy, z - 2.1f}, {0.9f, 1.2f, 1});
      x += w + 0.6f;
    }
  }
  // A low sun or moon behind the towers.
  Shape(root, night ? "Moon" : "Sun", quad, Soft(night ? Color(0.95f, 0.95f, 1, 0.9f) : Color(1, 0.85f, 0.5f, 0.9f)),
        {14, 8, 86}, glm::vec3(18));
}

void Fruit(Transform* root, const ThemeSpec& s, std::minstd_rand& rng) {
  std::uniform_real_distribution<float> u(0, 1);
  auto disc = MeshPrimitives::Cylinder(1, 0.2f, 36);
  const Color rind = s.platform, flesh = glm::mix(s.platform, Colors::white, 0.55f);
  auto rindMat = Lit(rind, 0.4f, 0.3f), fleshMat = Lit(flesh, 0.3f, 0.2f);
  auto seedMat =
      Lit(s.type == ThemeType::ShuiGuo_HuoLongGuo ? Colors::black : glm::mix(rind, Colors::black, 0.3f), 0.5f);
  auto sphere = MeshPrimitives::Sphere(1, 16, 10);
  for (int i = 0; i < 9; ++i) {
    const glm::vec3 at(-32 + 64 * u(rng), -48 + 96 * u(rng), 60 + 20 * u(rng));
    const float r = 3 + 3.5f * u(rng);
    const float tilt = -25 + 50 * u(rng);
    // Slices face the camera: the disc's axis turned from y to -z.
    Shape(root, "Slice", disc, rindMat, at, {r, r, r}, {-90, 0, tilt});
    // Rind, flesh and seeds are stacked towards the camera at 0, 0.25 r and 0.5 r, so each shows
    // in front of the one before. With r = 4 the flesh is 1 unit ahead with scale 3.28, and the
    // seeds are 2 ahead on a circle of 1.8. The y scale stays r because, after the turn, y is the
    // disc's thickness.
    Shape(root, "Flesh", disc, fleshMat, at + glm::vec3(0, 0, -0.25f * r), {r * 0.82f, r, r * 0.82f}, {-90, 0, tilt});
    for (int k = 0; k < 6; ++k) {
      const float a = 6.2831853f * k / 6 + glm::radians(tilt);
      Shape(root, "Seed", sphere, seedMat, at + glm::vec3(std::cos(a) * r * 0.45f, std::sin(a) * r * 0.45f, -0.5f * r),
            glm::vec3(r * 0.07f));
    }
  }
}

void Inferno(Transform* root, std::minstd_rand& rng) {
  std::uniform_real_distribution<float> u(0, 1);
  auto quad = MeshPrimitives::Quad();
  auto lava = Soft(Color(1, 0.35f, 0.05f, 0.8f), "Particles/Additive");
  for (int i = 0; i < 7; ++i)
    Shape(root, "LavaGlow", quad, lava, {-40 + 80 * u(rng), -52 + 8 * u(rng), 84}, {40, 22, 1});
  // The spires are unlit and almost black, and stand at depth 78 before the glow at 84, so they
  // appear as outlines against it.
  auto rock = Unlit(Color(0.08f, 0.02f, 0.03f, 1));
  auto cube = MeshPrimitives::Cube();
  for (int i = 0; i < 10; ++i) {
    const float h = 10 + 22 * u(rng);
    // The centre is raised by a third of the height, not half, so the foot sinks below -58, deeper
    // for a taller spire. Before tilting, h = 24 gives a centre at -50, a foot at -62 and a tip at
    // -38.
    Shape(root, "Spire", cube, rock, {-45 + 10 * i, -58 + h / 3, 78}, {4 + 4 * u(rng), h, 4},
          {0, 0, -12 + 24 * u(rng)});
  }
}

ParticleSystem* Particles(Transform* root, const char* name, const glm::vec3& at, const glm::vec3& euler) {
  GameObject* go = GameObject::Create(name, root);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalEulerAngles(euler);
  return go->AddComponent<ParticleSystem>();
}

void Drift(ParticleSystem* p, const Color& c, float size, float speed, float life, float rate, float radius) {
  p->main.startColor = c;
  p->main.startSize = size;
  p->main.startSpeed = speed;
  p->main.startLifetime = life;
  // The cap has to hold rate times life, or emission stalls. The embers need just that much, 20 *
  // 20 = 400; the motes need 10 * 8 = 80.
  p->main.maxParticles = 400;
  p->emission.rateOverTime = rate;
  p->shape.shapeType = ParticleSystem::ShapeType::Sphere;
  p->shape.radius = radius;
  p->colorOverLifetime.enabled = true;
  p->colorOverLifetime.start = Colors::white;
  p->colorOverLifetime.end = Color(1, 1, 1, 0);
}

// Falling (down) or rising (up) from a wide band across the view.
void Stream(ParticleSystem* p, const Color& c, float size, float speed, float life, float rate) {
  // Drift has to come first: it sets a sphere and a full fade, which the lines below replace with
  // a cone and a fade to 0.2. Its radius of 30 stays and gives the band its width.
  Drift(p, c, size, speed, life, rate, 30);
  p->shape.shapeType = ParticleSystem::ShapeType::Cone;
  p->shape.angle = 20;
  p->colorOverLifetime.start = Colors::white;
  p->colorOverLifetime.end = Color(1, 1, 1, 0.2f);
}

void Effects(Transform* root, Effect e) {
  // The bands at 48 and -48 lie 96 apart, and each stream's speed times life comes close to that:
  // bubbles cover 4 * 24 = 96, leaves 2.5 * 36 = 90, embers 5 * 20 = 100. Change speed and life
  // together, or particles end short of the far side or run on past it. These are plain units, as
  // only the background root is scaled.
  const glm::vec3 mid(0, 0, 45), top(0, 48, 45), bottom(0, -48, 45), down(90, 0, 0), up(-90, 0, 0);
  switch (e) {
    case Effect::None:
      return;
    case Effect::Motes:
      Drift(Particles(root, "Motes", mid, {}), Color(1, 1, 1, 0.55f), 0.7f, 0.4f, 8, 10, 32);
      break;
    case Effect::Sparkles: {
      auto* p = Particles(root, "Sparkles", mid, {});
      Drift(p, Color(0.85f, 0.97f, 1, 1), 0.9f, 0.2f, 2, 30, 32);
      p->SetMaterial(Soft(Colors::white, "Particles/Additive"));
      p->sizeOverLifetime.enabled = true;
      break;
    }
    case Effect::Bubbles:
      Stream(Particles(root, "Bubbles", bottom, up), Color(1, 1, 1, 0.4f), 1.4f, 4, 24, 6);
      break;
    case Effect::Sprinkles:
      // One emitter per colour, since each has a single start colour; together they release 12 a
      // second.
      for (const Color& c : {Color(1, 0.4f, 0.6f, 1), Color(1, 0.85f, 0.3f, 1), Color(0.4f, 0.8f, 1, 1)})
        Stream(Particles(root, "Sprinkles", top, down), c, 0.55f, 3, 32, 4);
      break;
    case Effect::Twinkles: {
      auto* p = Particles(root, "Twinkles", mid, {});
      // Speed 0 keeps each particle where it appears, so it only fades, like a star.
      Drift(p, Colors::white, 0.8f, 0, 3, 25, 40);
      p->SetMaterial(Soft(Colors::white, "Particles/Additive"));
      break;
    }
    case Effect::Fireflies: {
      auto* p = Particles(root, "Fireflies", mid, {});
      Drift(p, Color(0.85f, 1, 0.45f, 1), 0.6f, 0.8f, 5, 12, 32);
      p->SetMaterial(Soft(Colors::white, "Particles/Additive"));
      break;
    }
    case Effect::Leaves:
      Stream(Particles(root, "Leaves", top, down), Color(0.35f, 0.75f, 0.25f, 0.9f), 0.9f, 2.5f, 36, 4);
      break;
    case Effect::Petals:
      Stream(Particles(root, "Petals", top, down), Color(1, 0.6f, 0.8f, 0.9f), 0.8f, 2.5f, 36, 5);
      break;
    case Effect::Embers: {
      auto* p = Particles(root, "Embers", bottom, up);
      Stream(p, Color(1, 0.55f, 0.15f, 1), 0.5f, 5, 20, 20);
      p->SetMaterial(Soft(Colors::white, "Particles/Additive"));
      break;
    }
  }
  root->gameObject()->AddComponent<ThemeEffectPrewarm>();
}

std::string Suffix(int i) { return i == kBoss ? "Boss" : std::to_string(i); }

// The builder functions copy i, and the last one the suffix too, and look the table up again,
// because they may run after this function has returned and its locals are gone. i must be from 0
// to kBoss.
void RegisterTheme(int i) {
  const ThemeSpec& s = kSpecs[i];
  const std::string suffix = Suffix(i);
  Resources::RegisterTemplate("ThemeBackground" + suffix, [i](GameObject& root) {
    const ThemeSpec& theme = kSpecs[i];
    // Scenery is placed the same on every run: its own generator, never the game's.
    std::minstd_rand rng(1000 + i);
    root.transform()->SetLocalScale(glm::vec3(kSceneryScale));
    Sky(root.transform(), theme);
    // Each random draw moves the generator on, so adding or dropping one in a builder shifts the
    // pieces placed after it.
    switch (theme.scenery) {
      case Scenery::Clouds:
        Clouds(root.transform(), rng);
        break;
      case Scenery::Crystals:
        Crystals(root.transform(), theme, rng);
        break;
      case Scenery::Candy:
        Candy(root.transform(), theme, rng);
        break;
      case Scenery::Space:
        Space(root.transform(), theme, rng);
        break;
      case Scenery::City:
        City(root.transform(), theme, rng);
        break;
      case Scenery::Fruit:
        Fruit(root.transform(), theme, rng);
        break;
      case Scenery::Inferno:
        Inferno(root.transform(), rng);
        break;
    }
  });
  // Has to use the same test as the theme builder below, which loads this template by name.
  if (s.effect != Effect::None)
    Resources::RegisterTemplate("ThemeEffect" + suffix,
                                [i](GameObject& root) { Effects(root.transform(), kSpecs[i].effect); });
  Resources::RegisterTemplate(ThemeContent::TemplateName(i), [i, suffix](GameObject& root) {
    const ThemeSpec& theme = kSpecs[i];
    auto* t = root.AddComponent<Theme>();
    t->m_ThemeType = theme.type;
    t->m_BackGround = Resources::LoadTemplate("ThemeBackground" + suffix);
    if (theme.effect != Effect::None) t->m_Effect = Resources::LoadTemplate("ThemeEffect" + suffix);
    if (theme.palette) {
      const PaletteContent::Shared& r = PaletteContent::Refs();
      // These are the shared materials themselves, so a new colour scheme reaches the palette
      // themes without touching them. x_Panzi and m_ClinderMat use the same one.
      t->m_Panzi = r.platform;
      t->x_Panzi = r.column;
      t->m_DiePanzi = r.hazard;
      t->m_ClinderMat = r.column;
    } else {
      const float gloss = theme.type == ThemeType::Boli ? 0.9f : 0.35f;
      t->m_Panzi = Lit(theme.platform, gloss, theme.type == ThemeType::Boli ? 0.8f : 0.35f);
      t->x_Panzi = Lit(theme.third, 0.3f);
      t->m_DiePanzi = Lit(theme.hazard, 0.6f, 0.5f);
      t->m_ClinderMat = Lit(theme.column, 0.2f, 0.2f);
    }
    t->m_baseLight = kBaseLight;
    t->m_ThemeLight = theme.light;
  });
}
}  // namespace

// An index outside the normal range, negative ones included, is answered for the boss, whose entry
// is false.
bool ThemeContent::UsesPalette(int i) { return kSpecs[i >= 0 && i < kThemes ? i : kBoss].palette; }

// Falls back the same way, so -1 and 16 both give "ThemeBoss", while 3 gives "Theme3"; whatever
// the index, the result is a name that Register sets up.
std::string ThemeContent::TemplateName(int i) { return "Theme" + Suffix(i >= 0 && i < kThemes ? i : kBoss); }

void ThemeContent::Register() {
  for (int i = 0; i <= kBoss; ++i) RegisterTheme(i);
  ColumnSegment::Register();
}

// Either parent may be null and is then passed on as null. The theme templates are loaded by name
// here, and the object returned is complete and active.
GameObject* ThemeContent::CreateColorScheme(Transform* backgroundParent, Transform* effectParent,
                                            GameObject* backgroundBase) {
  GameObject* scheme = GameObject::Create(ChangeThemes::kObjectName);
  // Inactive while filled: the colour manager chooses the theme when it wakes.
  scheme->SetActive(false);
  auto* themes = scheme->AddComponent<ChangeThemes>();
  themes->m_BackGroundParent = backgroundParent ? backgroundParent->gameObject() : nullptr;
  themes->m_EffectParent = effectParent ? effectParent->gameObject() : nullptr;
  themes->m_BackGroundBase = backgroundBase;
  // Pushed in index order, so m_Themes[i] is the theme of kSpecs[i]; the boss goes to its own
  // field and is not in the list.
  for (int i = 0; i < kThemes; ++i)
    themes->m_Themes.push_back(Instantiate(Resources::LoadTemplate(TemplateName(i)), scheme->transform()));
  themes->m_BossTheme = Instantiate(Resources::LoadTemplate(TemplateName(kBoss)), scheme->transform());
  PaletteContent::Fill(*scheme->AddComponent<colorManager>());
  // Has to stay last: both components wake here, with the themes and the palette already filled
  // in.
  scheme->SetActive(true);
  return scheme;
}
