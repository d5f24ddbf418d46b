#include "scenes/PaletteContent.h"

#include <array>
#include <glm/glm.hpp>

#include "tower/colorManager.h"

namespace {
using Palette = std::vector<std::shared_ptr<Material>>;

// One scheme per row: ring pieces, column, hazard, sky, ball. Pieces are
// saturated, the column near white and the hazard from the deep red / dark
// family, so the three always read apart; the ball contrasts with the pieces.
// Hazards stand apart from the pieces by lightness, not by hue alone (3:1 or
// more once lit, also to red-green blind eyes), so the blues and greens get
// the darkest reds.
struct Scheme {
  Color platform, column, hazard, sky, ball;
};
constexpr std::array<Scheme, PaletteContent::kEntries> kSchemes{{
    {{1.00f, 0.45f, 0.25f, 1},
     {0.97f, 0.95f, 0.90f, 1},
     {0.42f, 0.03f, 0.09f, 1},
     {0.45f, 0.75f, 1.00f, 1},
     {1.00f, 0.85f, 0.20f, 1}},
    {{0.10f, 0.75f, 0.70f, 1},
     {0.95f, 0.97f, 0.97f, 1},
     {0.42f, 0.03f, 0.08f, 1},
     {1.00f, 0.78f, 0.62f, 1},
     {1.00f, 0.35f, 0.60f, 1}},
    {{0.60f, 0.35f, 0.95f, 1},
     {0.94f, 0.92f, 0.98f, 1},
     {0.18f, 0.05f, 0.10f, 1},
     {0.58f, 0.93f, 0.82f, 1},
     {1.00f, 0.55f, 0.10f, 1}},
    {{0.50f, 0.82f, 0.18f, 1},
     {0.98f, 0.96f, 0.88f, 1},
     {0.45f, 0.03f, 0.04f, 1},
     {0.55f, 0.60f, 0.95f, 1},
     {0.95f, 0.20f, 0.25f, 1}},
    {{1.00f, 0.35f, 0.60f, 1},
     {0.98f, 0.95f, 0.97f, 1},
     {0.25f, 0.05f, 0.12f, 1},
     {0.55f, 0.85f, 1.00f, 1},
     {0.20f, 0.55f, 1.00f, 1}},
    {{0.20f, 0.60f, 1.00f, 1},
     {0.95f, 0.96f, 1.00f, 1},
     {0.32f, 0.02f, 0.05f, 1},
     {1.00f, 0.88f, 0.55f, 1},
     {1.00f, 0.50f, 0.10f, 1}},
    {{1.00f, 0.76f, 0.12f, 1},
     {0.98f, 0.96f, 0.92f, 1},
     {0.50f, 0.05f, 0.05f, 1},
     {0.50f, 0.40f, 0.80f, 1},
     {0.10f, 0.85f, 0.75f, 1}},
    {{0.10f, 0.70f, 0.45f, 1},
     {0.94f, 0.98f, 0.95f, 1},
     {0.32f, 0.02f, 0.08f, 1},
     {1.00f, 0.75f, 0.80f, 1},
     {1.00f, 0.88f, 0.25f, 1}},
    {{1.00f, 0.55f, 0.10f, 1},
     {0.99f, 0.95f, 0.90f, 1},
     {0.20f, 0.04f, 0.08f, 1},
     {0.40f, 0.80f, 0.85f, 1},
     {0.70f, 0.30f, 1.00f, 1}},
    {{0.42f, 0.55f, 1.00f, 1},
     {0.93f, 0.94f, 1.00f, 1},
     {0.30f, 0.02f, 0.05f, 1},
     {0.95f, 0.65f, 0.50f, 1},
     {0.40f, 0.95f, 0.30f, 1}},
}};

std::shared_ptr<Material> Reference(const Color& c, const Color& specular) {
  auto m = std::make_shared<Material>(Shader::Find("Standard"), c);
  m->SetColor("_SpecColor", specular);
  return m;
}

template <class Pick>
Palette Make(Pick pick, float specLevel, float shininess) {
  Palette out;
  for (const Scheme& s : kSchemes) {
    const Color c = pick(s);
    auto m = Reference(c, Color(glm::vec3(specLevel), 1));
    m->SetFloat("_Shininess", shininess);
    out.push_back(m);
  }
  return out;
}

std::shared_ptr<Material> Lit(const char* name, const Color& c, float shininess) {
  auto m = std::make_shared<Material>(Shader::Find("Standard"), c);
  m->SetName(name);
  m->SetFloat("_Shininess", shininess);
  return m;
}
}  // namespace

const PaletteContent::Shared& PaletteContent::Refs() {
  static const Shared shared = [] {
    Shared s;
    s.ball = Lit("Ball", kSchemes[0].ball, 0.6f);
    s.ballTransparent = std::make_shared<Material>(Shader::Find("Particles/Alpha Blended"));
    s.ballTransparent->SetName("BallTransparent");
    s.ballSuper = Reference(Color(1.0f, 0.32f, 0.08f, 1), Color(1.0f, 0.85f, 0.4f, 1));
    s.ballSuper->SetName("BallSuper");
    s.platform = Lit("Platform", kSchemes[0].platform, 0.35f);
    s.column = Lit("Column", kSchemes[0].column, 0.2f);
    s.hazard = Lit("Hazard", kSchemes[0].hazard, 0.5f);
    // The sky is drawn unlit: its gradient comes from vertex colours tinted by the palette.
    s.background = std::make_shared<Material>(Shader::Find("Unlit/Color"), kSchemes[0].sky);
    s.background->SetName("Background");
    s.trail = std::make_shared<Material>(Shader::Find("Particles/Additive"), kSchemes[0].ball);
    s.trail->SetName("Trail");
    s.trailGlobal = std::make_shared<Material>(Shader::Find("Particles/Additive"), kSchemes[0].ball);
    s.trailGlobal->SetName("TrailGlobal");
    return s;
  }();
  return shared;
}

const std::vector<std::shared_ptr<Material>>& PaletteContent::Ball() {
  // The ball's specular colour also tints the light spot under it: a pale version of the ball.
  static const Palette p = [] {
    Palette out;
    for (const Scheme& s : kSchemes) out.push_back(Reference(s.ball, glm::mix(s.ball, Colors::white, 0.6f)));
    return out;
  }();
  return p;
}

const std::vector<std::shared_ptr<Material>>& PaletteContent::Platform() {
  static const Palette p = Make([](const Scheme& s) { return s.platform; }, 0.35f, 0.35f);
  return p;
}

const std::vector<std::shared_ptr<Material>>& PaletteContent::Column() {
  static const Palette p = Make([](const Scheme& s) { return s.column; }, 0.2f, 0.2f);
  return p;
}

const std::vector<std::shared_ptr<Material>>& PaletteContent::Hazard() {
  static const Palette p = Make([](const Scheme& s) { return s.hazard; }, 0.5f, 0.5f);
  return p;
}

const std::vector<std::shared_ptr<Material>>& PaletteContent::Background() {
  static const Palette p = Make([](const Scheme& s) { return s.sky; }, 0, 0);
  return p;
}

void PaletteContent::Fill(colorManager& m) {
  const Shared& r = Refs();
  m.mcRef = r.ball;
  m.mcC = Ball();
  m.mcRefTransp = r.ballTransparent;
  m.mcRefSuper = r.ballSuper;
  m.platformRef = r.platform;
  m.platform = Platform();
  m.baseCylinderRef = r.column;
  m.baseCylinder = Column();
  m.badassRef = r.hazard;
  m.BadassRefList = Hazard();
  m.backgroundRef = r.background;
  m.background = Background();
  m.trailRef = r.trail;
  m.trailGlobal = r.trailGlobal;
}
