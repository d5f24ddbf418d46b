#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shader.h"
#include "platform/ui/UiSystem.h"
#include "scenes/TowerContent.h"
#include "support/GameSceneHarness.h"
#include "support/OffscreenGl.h"
#include "support/RingView.h"
#include "tower/Base.h"
#include "ui/UI.h"

// The start of a level drawn offscreen as the player sees it. Where the
// projection puts the first layer's opening, the picture must show what lies
// past the layer, and where it puts the piece beside the opening, the layer
// itself: drawn again with that layer painted a marker colour, the marker
// shows at the piece and not at the opening. The pictures as the player sees
// them are written when TORVEL_OPENING_SHOTS names a folder.
namespace {
constexpr int kW = 720, kH = 1280;

struct Stage {
  int level;
  int hell;
  const char* shot;
};

bool Marker(const std::vector<std::uint8_t>& px, glm::vec3 screen) {
  const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
  if (x < 0 || y < 0 || x >= kW || y >= kH) return false;
  const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kW + x) * 4];
  return p[0] > 200 && p[1] < 60 && p[2] > 200;
}

// A point well inside a piece of the ring beside the opening: the first angle, going out from the opening's
// middle, where the ring covers the ball's path for 6 degrees either way.
float PieceBeside(const RingView& ring, float middle) {
  for (int step = 1; step < 180; ++step)
    for (const int sign : {-1, 1}) {
      const float d = middle + static_cast<float>(sign * step);
      bool covered = true;
      for (int k = -6; k <= 6 && covered; ++k) {
        const glm::vec3 p = RingView::OnPath(d + static_cast<float>(k), TowerContent::kBallPathRadius, ring.y());
        covered = ring.Covers({p.x, p.z});
      }
      if (covered) return d;
    }
  return middle;
}

class OpeningGapRenderTest : public ::testing::TestWithParam<Stage> {
 protected:
  void TearDown() override { GameSceneHarness::Reset(); }
};

TEST_P(OpeningGapRenderTest, TheFirstLayersOpeningShowsWhereItIsProjected) {
  const Stage& s = GetParam();
  GameSceneHarness::Prepare(s.level, 5);
  RenderSystem::Options o;
  o.mode = RenderSystem::Mode::Offscreen;
  o.width = kW;
  o.height = kH;
  RenderSystem* renderer = RenderSystem::Install(o, false);
  if (renderer->mode() != RenderSystem::Mode::Offscreen) TORVEL_SKIP_OR_FAIL_WITHOUT_GL();
  UiSystem::Install();
  Base::GameMode = s.hell;
  ASSERT_TRUE(GameSceneHarness::Load());
  GameSceneHarness::Frames(3);
  UI::Instance()->GamePlay();
  GameSceneHarness::Frames(1);
  Base& base = *Base::Instance();
  ASSERT_GE(base.platforms.size(), 3u);
  if (const char* folder = std::getenv("TORVEL_OPENING_SHOTS")) {
    EXPECT_TRUE(renderer->SaveScreenshot(std::string(folder) + "/" + s.shot));
  }

  const Camera& camera = *Camera::main();
  const RingView first(*base.platforms[0]), layer(*base.platforms[1]);
  const RingView::Opening opening = layer.WidestShown(camera, {first});
  ASSERT_GE(opening.degrees, RingView::BallWidthDegrees());
  const glm::vec3 gap = camera.WorldToScreenPoint(layer.ShownPoint(opening.middle));
  const glm::vec3 piece = camera.WorldToScreenPoint(layer.ShownPoint(PieceBeside(layer, opening.middle)));

  auto marker = std::make_shared<Material>(Shader::Find("Unlit/Color"), Color(1, 0, 1, 1));
  for (auto* r : base.platforms[1]->GetComponentsInChildren<MeshRenderer>()) r->SetSharedMaterial(marker);
  renderer->Render();
  const std::vector<std::uint8_t> px = renderer->ReadPixels();
  ASSERT_EQ(px.size(), static_cast<std::size_t>(kW) * kH * 4);
  EXPECT_FALSE(Marker(px, gap)) << "the layer is drawn where its opening should show, at " << gap.x << ", " << gap.y;
  EXPECT_TRUE(Marker(px, piece)) << "the piece beside the opening is not drawn at " << piece.x << ", " << piece.y;
}

INSTANTIATE_TEST_SUITE_P(Starts, OpeningGapRenderTest,
                         ::testing::Values(Stage{0, 0, "level0.png"}, Stage{0, 1, "hell1.png"},
                                           Stage{0, 19, "hell19.png"}));
}  // namespace
