#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/Config.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "scenes/GameScene.h"
#include "scenes/LayerBuilder.h"
#include "scenes/PaletteContent.h"
#include "scenes/ThemeContent.h"
#include "scenes/TowerContent.h"
#include "support/OffscreenGl.h"
#include "tower/ChangeThemes.h"
#include "tower/Theme.h"
#include "tower/colorManager.h"

namespace {
constexpr int kW = 360, kH = 360;
constexpr int kBoss = ThemeContent::kThemes;

// WCAG 2 relative luminance of a linear colour.
float Luminance(const glm::vec3& linear) {
  const glm::vec3 c = glm::clamp(linear, glm::vec3(0), glm::vec3(1));
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

float ContrastRatio(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

float Linear(std::uint8_t v) {
  const float c = v / 255.0f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Machado, Oliveira and Fernandes (2009), severity 1.0, for linear RGB. glm matrices are column-major:
// each vec3 below is a column of the published row-major matrix.
const glm::mat3 kProtanopia(glm::vec3(0.152286f, 0.114503f, -0.003882f), glm::vec3(1.052583f, 0.786281f, -0.048116f),
                            glm::vec3(-0.204868f, 0.099216f, 1.051998f));
const glm::mat3 kDeuteranopia(glm::vec3(0.367322f, 0.280085f, -0.011820f), glm::vec3(0.860646f, 0.672501f, 0.042940f),
                              glm::vec3(-0.227968f, 0.047413f, 0.968881f));

struct Vision {
  const char* name;
  glm::mat3 simulate;
};
const Vision kVisions[] = {
    {"normal vision", glm::mat3(1)}, {"deuteranopia", kDeuteranopia}, {"protanopia", kProtanopia}};

// One theme, or one palette theme in one of its schemes.
struct Case {
  int theme;
  int scheme;  // -1: the theme brings its own colours
  std::string Name() const {
    return ThemeContent::TemplateName(theme) + (scheme >= 0 ? " scheme " + std::to_string(scheme) : "");
  }
};

// An ordinary piece and a hazard side by side on the camera's side of a ring,
// lit by the game scene's sun and the theme's ambient light, seen from above
// and in front as the game camera sees the layer under the ball.
class HazardContrastRender : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderSystem::Options o;
    Open(o);
  }
  // Builds the view, drawn with the smoothing of the options.
  void Open(RenderSystem::Options o) {
    Config::Reset();
    Resources::SetSearchPaths({TORVEL_DATA_DIR});
    o.mode = RenderSystem::Mode::Offscreen;
    o.width = kW;
    o.height = kH;
    renderer = RenderSystem::Install(o);
    if (renderer->mode() != RenderSystem::Mode::Offscreen) TORVEL_SKIP_OR_FAIL_WITHOUT_GL();
    RenderSettings::Reset();
    ThemeContent::Register();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Camera>();
    camera->SetBackgroundColor(Color(1, 0, 1, 1));
    camera->SetFieldOfView(40);
    cam->transform()->SetPosition({0, 9, -22});
    cam->transform()->LookAt({0, 0, -LayerBuilder::PieceCentreRadius()});
    GameScene::CreateSun();
    scheme = ThemeContent::CreateColorScheme(nullptr, nullptr, nullptr);
    themes = scheme->GetComponent<ChangeThemes>();
    colors = scheme->GetComponent<colorManager>();

    GameObject* ring = GameObject::Create("Layer");
    for (const bool hazard : {false, true}) {
      // Slots either side of the one facing the camera, so both show their tops at the same slant.
      const float degrees = 180 + (hazard ? 0.5f : -0.5f) * TowerContent::kSlotDegrees;
      GameObject* piece = GameObject::Create(hazard ? "Hazard" : "Piece", ring->transform());
      piece->SetTag(hazard ? "Fail" : "Untagged");
      const float a = glm::radians(degrees);
      const float r = LayerBuilder::PieceCentreRadius();
      piece->transform()->SetLocalPosition({r * std::sin(a), 0, r * std::cos(a)});
      piece->transform()->SetLocalEulerAngles({0, degrees, 0});
      piece->AddComponent<MeshFilter>(LayerBuilder::PieceMesh(hazard));
      (hazard ? hazardPiece : ordinaryPiece) = piece->AddComponent<MeshRenderer>();
    }
  }
  void TearDown() override { Engine::Shutdown(); }

  // Dresses the two pieces as level construction does and draws them.
  void Show(const Case& c) {
    themes->change(c.theme == kBoss ? 1 : 0, c.theme);
    if (c.scheme >= 0) {
      colors->color = c.scheme;
      colors->ApplyPalette();
    }
    const Theme* t = ChangeThemes::m_chooseTheme();
    ASSERT_TRUE(t && t->m_Panzi && t->m_DiePanzi);
    ordinaryPiece->SetSharedMaterial(t->m_Panzi);
    hazardPiece->SetSharedMaterial(t->m_DiePanzi);
    Engine::Tick(1.0f / 60);
    int w = 0, h = 0;
    pixels = renderer->ReadPixels(&w, &h);
    ASSERT_EQ(w, kW);
    ASSERT_EQ(h, kH);
  }

  // The mean linear colour of a piece's top face, from a grid of points kept clear of its bevels.
  glm::vec3 TopFace(const MeshRenderer* piece) const {
    const Transform* t = piece->transform();
    const bool hazard = piece->CompareTag("Fail");
    const float top = TowerContent::kPieceHeight * 0.5f + (hazard ? TowerContent::kHazardRise : 0.0f);
    const float pivot = LayerBuilder::PieceCentreRadius();
    const float half = TowerContent::kSlotDegrees * 0.5f - 4;
    glm::vec3 sum(0);
    int n = 0;
    for (int i = 0; i <= 4; ++i) {
      const float r =
          TowerContent::kInnerRadius + 1 + i * (TowerContent::kOuterRadius - TowerContent::kInnerRadius - 2) / 4;
      for (int j = 0; j <= 4; ++j) {
        const float a = glm::radians(-half + j * half / 2);
        const glm::vec3 local(r * std::sin(a), top, r * std::cos(a) - pivot);
        const glm::vec3 s = camera->WorldToScreenPoint(t->TransformPoint(local));
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        EXPECT_TRUE(x >= 0 && x < kW && y >= 0 && y < kH) << "a sample of " << piece->name() << " is off the picture";
        if (x < 0 || x >= kW || y < 0 || y >= kH) continue;
        const std::uint8_t* p = &pixels[(std::size_t(y) * kW + x) * 4];
        EXPECT_FALSE(p[0] == 255 && p[1] == 0 && p[2] == 255) << "a sample of " << piece->name() << " misses it";
        sum += glm::vec3(Linear(p[0]), Linear(p[1]), Linear(p[2]));
        ++n;
      }
    }
    return n ? sum / float(n) : glm::vec3(0);
  }

  static std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (int i = 0; i <= kBoss; ++i) {
      if (ThemeContent::UsesPalette(i)) {
        for (int k = 0; k < PaletteContent::kEntries; ++k) cases.push_back({i, k});
      } else {
        cases.push_back({i, -1});
      }
    }
    return cases;
  }

  RenderSystem* renderer = nullptr;
  Camera* camera = nullptr;
  GameObject* scheme = nullptr;
  ChangeThemes* themes = nullptr;
  colorManager* colors = nullptr;
  MeshRenderer* ordinaryPiece = nullptr;
  MeshRenderer* hazardPiece = nullptr;
  std::vector<std::uint8_t> pixels;
};

// A hazard must read as a hazard by its lightness alone, for players who
// cannot tell red from green as for everyone else: at least 3:1 against the
// ordinary piece beside it, in every theme and colour scheme.
TEST_F(HazardContrastRender, EveryThemeAndSchemeSetsHazardsApartByLightnessAlsoForRedGreenBlindPlayers) {
  const char* shots = std::getenv("TORVEL_HAZARD_SHOTS");
  if (shots && !*shots) shots = nullptr;
  if (shots) std::filesystem::create_directories(shots);
  const std::vector<Case> cases = AllCases();
  // Three palette themes of ten schemes each, thirteen fixed-colour themes and the boss theme.
  EXPECT_EQ(cases.size(), 44u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name());
    Show(c);
    if (HasFatalFailure()) return;
    if (shots) renderer->SaveScreenshot(std::filesystem::path(shots) / (c.Name() + ".png"));
    const glm::vec3 piece = TopFace(ordinaryPiece), hazard = TopFace(hazardPiece);
    for (const Vision& v : kVisions) {
      const float ratio = ContrastRatio(Luminance(v.simulate * piece), Luminance(v.simulate * hazard));
      EXPECT_GE(ratio, 3.0f) << v.name;
    }
  }
}

// The smoothing of edges works on edges: the tops of an ordinary piece and of a hazard keep the
// colours they have unsmoothed, with the edge filter to the bit, and with 4x multisampling too.
TEST_F(HazardContrastRender, EdgeSmoothingLeavesTheColoursOfPiecesAndHazardsAsTheyAre) {
  const Case cases[] = {{0, 0}, {1, -1}, {kBoss, -1}};
  struct Smoothing {
    const char* name;
    int samples;
    bool filter;
  };
  const Smoothing smoothings[] = {{"none", 0, false}, {"edge filter", 0, true}, {"4x multisampling", 4, false}};
  glm::vec3 tops[3][3][2];
  for (int s = 0; s < 3; ++s) {
    Engine::Shutdown();
    RenderSystem::Options o;
    o.samples = smoothings[s].samples;
    o.edgeFilter = smoothings[s].filter;
    Open(o);
    if (IsSkipped() || HasFatalFailure()) return;
    for (int k = 0; k < 3; ++k) {
      Show(cases[k]);
      if (HasFatalFailure()) return;
      tops[s][k][0] = TopFace(ordinaryPiece);
      tops[s][k][1] = TopFace(hazardPiece);
    }
  }
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(cases[k].Name());
    for (int piece = 0; piece < 2; ++piece) {
      EXPECT_EQ(tops[1][k][piece], tops[0][k][piece]) << smoothings[1].name << (piece ? ", hazard" : ", piece");
      // A linear step of one 8-bit level at mid grey is about 0.002.
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(tops[2][k][piece][c], tops[0][k][piece][c], 0.002f)
            << smoothings[2].name << (piece ? ", hazard" : ", piece");
    }
    EXPECT_GT(glm::length(tops[0][k][0] - tops[0][k][1]), 0.05f) << "the hazard stands apart from the piece";
  }
}

// The measure itself, on colours worked out by hand: black on white is 21:1,
// pure red against pure green 2.91:1; the simulations keep greys as they are
// and darken red, to a protanope most of all.
TEST(HazardContrastMeasure, WorksOnKnownColours) {
  EXPECT_NEAR(ContrastRatio(Luminance(glm::vec3(1)), Luminance(glm::vec3(0))), 21.0f, 1e-4f);
  const glm::vec3 red(1, 0, 0), green(0, 1, 0);
  EXPECT_NEAR(ContrastRatio(Luminance(red), Luminance(green)), 2.9139f, 1e-3f);
  for (const Vision& v : kVisions) EXPECT_NEAR(Luminance(v.simulate * glm::vec3(0.5f)), 0.5f, 1e-5f) << v.name;
  EXPECT_NEAR(Luminance(kProtanopia * red), 0.11427f, 1e-4f);
  EXPECT_NEAR(Luminance(kDeuteranopia * red), 0.27841f, 1e-4f);
  EXPECT_NEAR(Linear(255), 1.0f, 1e-6f);
  EXPECT_NEAR(Linear(128), 0.21586f, 1e-4f);
}
}  // namespace
