/*
 * Renders a small tower under each theme in turn and judges the result by reading pixels back.
 * SetUp builds the renderer, a camera, a light, the theme switcher and the tower once; the test
 * then switches theme, reskins the same meshes, ticks the engine and samples the frame. The camera
 * clears to magenta, so sky that no scenery covers is recognisable. A platform and a hazard on the
 * top layer are located by projecting world points through the same camera, and their colours must
 * differ clearly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/Config.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "scenes/ColumnSegment.h"
#include "scenes/PaletteContent.h"
#include "scenes/RingMesh.h"
#include "scenes/ThemeContent.h"
#include "tower/ChangeThemes.h"
#include "tower/MeshClipFunctions.h"
#include "tower/Theme.h"

namespace {
constexpr int kW = 270, kH = 480;

// A short tower in each theme, drawn offscreen: the checks catch blank skies
// and hazards that cannot be told from platforms. The pictures stay in memory
// unless TORVEL_THEME_SHOTS names a folder to write them into for a look.
class ThemeContentRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Config::Reset();
    Resources::SetSearchPaths({TORVEL_DATA_DIR});
    RenderSystem::Options o;
    o.mode = RenderSystem::Mode::Offscreen;
    o.width = kW;
    o.height = kH;
    renderer = RenderSystem::Install(o);
    // The checks read pixels back, so any mode other than offscreen stops the test here.
    ASSERT_EQ(renderer->mode(), RenderSystem::Mode::Offscreen);
    RenderSettings::Reset();
    ThemeContent::Register();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Camera>();
    camera->SetBackgroundColor(kClear);
    cam->transform()->SetPosition({0, 7, -13});
    cam->transform()->LookAt({0, 0, 0});
    GameObject* sun = GameObject::Create("Directional Light");
    sun->AddComponent<Light>()->SetIntensity(0.85f);
    sun->transform()->SetEulerAngles({50, -30, 0});

    // Both parents hang from the camera, so the scenery placed under them keeps its position
    // relative to the view.
    GameObject* backgrounds = GameObject::Create("BackGrounds", cam->transform());
    GameObject* effects = GameObject::Create("Effects", cam->transform());
    scheme = ThemeContent::CreateColorScheme(backgrounds->transform(), effects->transform(), nullptr);
    themes = scheme->GetComponent<ChangeThemes>();

    BuildTower();
  }
  void TearDown() override { Engine::Shutdown(); }

  void BuildTower() {
    GameObject* tmpl = Resources::LoadTemplate(ColumnSegment::kTemplateName);
    for (int j = 0; j < 3; ++j) {
      GameObject* seg = Instantiate(tmpl);
      // The segments sit at heights 7.5, -7.5 and -22.5, 15 apart.
      seg->transform()->SetPosition({0, 7.5f - 15 * j, 0});
      column.push_back(seg->GetComponent<MeshRenderer>());
      // The last segment is clipped at height -27. The quaternion takes w first, so this is the
      // identity rotation.
      if (j == 2) seg->AddComponent<MeshClipFunctions>()->SetPlane(-27, glm::quat(1, 0, 0, 0));
    }
    RingMesh::Params p;
    p.innerRadius = ColumnSegment::kRadius;
    // Each slot spans 36 degrees and the sector 34.5, which leaves a 1.5 degree gap between
    // neighbours.
    p.sweepDegrees = 36 - 1.5f;
    auto mesh = RingMesh::Sector(p);
    for (int layer = 0; layer < 5; ++layer) {
      GameObject* ring = GameObject::Create("Layer");
      ring->transform()->SetPosition({0, -3.2f * layer, 0});
      ring->transform()->SetEulerAngles({0, 57.0f * layer, 0});
      for (int s = 0; s < 10; ++s) {
        // Two adjacent slots stay open and the hazard sits five after the first of them. Layer 0
        // opens 0 and 1 with its hazard at 5; layer 3 opens 9 and 0 with its hazard at 4. The
        // pixel check depends on layer 0's arrangement and on its zero turn.
        if (s == (layer * 3) % 10 || s == (layer * 3 + 1) % 10) continue;
        GameObject* piece = GameObject::Create("Piece", ring->transform());
        const bool hazard = s == (layer * 3 + 5) % 10;
        piece->SetTag(hazard ? "Fail" : "Untagged");
        piece->transform()->SetLocalEulerAngles({0, 36.0f * s, 0});
        piece->AddComponent<MeshFilter>(mesh);
        pieces.push_back(piece->AddComponent<MeshRenderer>());
      }
    }
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 0.6f, -2.1f});
    ball->AddComponent<MeshFilter>(MeshPrimitives::Sphere(0.35f, 32, 20));
    ball->AddComponent<MeshRenderer>(PaletteContent::Refs().ball);
  }

  // Skins the tower as level construction does: absent theme materials are not applied.
  void Skin(const Theme& t) {
    // The tag given in BuildTower decides which of the theme's two materials a piece gets.
    for (MeshRenderer* r : pieces) {
      const auto& m = r->CompareTag("Fail") ? t.m_DiePanzi : t.m_Panzi;
      if (m) r->SetSharedMaterial(m);
    }
    if (t.m_ClinderMat)
      for (MeshRenderer* r : column) r->SetSharedMaterial(t.m_ClinderMat);
  }

  glm::ivec3 At(int x, int y) const {
    // Four bytes per pixel with rows of kW: pixel (2, 2) starts at byte (2 * 270 + 2) * 4 = 2168.
    // There is no bounds check, so the point must lie inside the frame.
    const std::uint8_t* p = &pixels[(std::size_t(y) * kW + x) * 4];
    return {p[0], p[1], p[2]};
  }
  glm::ivec3 AtWorld(const glm::vec3& world) const {
    // Screen coordinates are used directly as pixel indices, which requires the frame to be
    // exactly kW by kH and its rows to run in the camera's direction.
    const glm::vec3 s = camera->WorldToScreenPoint(world);
    return At(int(s.x), int(s.y));
  }

  static constexpr Color kClear{1, 0, 1, 1};
  RenderSystem* renderer = nullptr;
  Camera* camera = nullptr;
  GameObject* scheme = nullptr;
  ChangeThemes* themes = nullptr;
  std::vector<MeshRenderer*> pieces;
  std::vector<MeshRenderer*> column;
  std::vector<std::uint8_t> pixels;
};

TEST_F(ThemeContentRenderTest, EveryThemeFillsTheSkyAndKeepsHazardsApart) {
  const char* shots = std::getenv("TORVEL_THEME_SHOTS");
  // An empty variable counts as unset, so no folder is created and no picture is written.
  if (shots && !*shots) shots = nullptr;
  if (shots) std::filesystem::create_directories(shots);
  // The bound is inclusive: the index kThemes is also drawn, with 1 instead of 0 as the first
  // argument to change.
  for (int i = 0; i <= ThemeContent::kThemes; ++i) {
    SCOPED_TRACE(ThemeContent::TemplateName(i));
    themes->change(i == ThemeContent::kThemes ? 1 : 0, i);
    const Theme* t = ChangeThemes::m_chooseTheme();
    ASSERT_NE(t, nullptr);
    // Skin skips absent materials, so without these two checks the pieces could keep the previous
    // theme's look and the comparison would judge the wrong colours.
    ASSERT_NE(t->m_Panzi, nullptr);
    ASSERT_NE(t->m_DiePanzi, nullptr);
    Skin(*t);
    Engine::Tick(1.0f / 60);
    Engine::Tick(1.0f / 60);
    int w = 0, h = 0;
    pixels = renderer->ReadPixels(&w, &h);
    // At uses kW as the row length, so another width would make it read the wrong pixels.
    ASSERT_EQ(w, kW);
    if (shots) {
      EXPECT_TRUE(renderer->SaveScreenshot(std::filesystem::path(shots) / (ThemeContent::TemplateName(i) + ".png")));
    }
    const glm::ivec3 magenta(255, 0, 255);
    for (const glm::ivec2 corner : {glm::ivec2(2, 2), glm::ivec2(kW - 3, kH - 3), glm::ivec2(2, kH - 3)})
      EXPECT_NE(At(corner.x, corner.y), magenta) << "the scenery covers the view";
    // The top layer's near side: slot 5 is a hazard, slot 6 an ordinary piece.
    const auto onPiece = [](int slot) {
      // Pieces are centred on their turn; off the middle so the ball does not hide the hazard.
      const float a = glm::radians(36.0f * slot + 10);
      // Slot 5 gives 190 degrees, about (-0.47, 0.25, -2.66); slot 6 gives 226 degrees, about
      // (-1.94, 0.25, -1.88). Negative z is the side facing the camera.
      return glm::vec3(std::sin(a) * 2.7f, 0.25f, std::cos(a) * 2.7f);
    };
    const glm::ivec3 piece = AtWorld(onPiece(6)), hazard = AtWorld(onPiece(5));
    const glm::ivec3 d = glm::abs(piece - hazard);
    // Differences are summed over the three channels: 40 + 40 + 20 = 100 passes, while 30 in each
    // gives 90 and fails.
    EXPECT_GT(d.r + d.g + d.b, 90) << "piece " << piece.r << "," << piece.g << "," << piece.b << " hazard " << hazard.r
                                   << "," << hazard.g << "," << hazard.b;
  }
}
}  // namespace
