#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "bot/AutoPlay.h"
#include "core/RunOutcome.h"
#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "play/mc.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"
#include "tower/ChangeThemes.h"
#include "tower/MeshClipFunctions.h"
#include "tower/Theme.h"
#include "ui/UI.h"

namespace {
constexpr float kFrame = 1.0f / 60;

// A level of the packaged table and what its tower must come to.
struct LevelCase {
  int level;
  int layers;     // the layer total of the level's row, grown with the level
  float finishY;  // the first layer at -15, then each layer's spacing below it
  int segments;   // ceil(|finishY| / 15) + 5
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

// The packaged rows: level 0 is row 1 (tiers 6, 2), level 50 row 51 (1, 4, 7, 6, 3) and level 250 row 251
// (1, 2, 6, 8, 6, 3, 1). Spacing is 15 for tiers 1 and 2, 17.5 for tier 3 and 18 above.
const LevelCase kLevels[] = {
    // 6 + 2 = 8 layers of 15: -15 - 120 = -135; 135 / 15 = 9 segments, + 5.
    {0, 8, -135, 14},
    // 21 layers, below 51 nothing grows: -15 - (15 + 4 * 15 + 7 * 17.5 + 6 * 18 + 3 * 18) = -374.5;
    // 374.5 / 15 = 24.97, so 25 + 5.
    {50, 21, -374.5f, 30},
    // 27 from the row, tier 4 grows by (250 - 50) / 5 = 40 and tier 5 by (250 - 150) / 10 = 10: 77 layers;
    // -15 - (15 + 2 * 15 + 6 * 17.5 + 48 * 18 + 16 * 18 + 3 * 18 + 18) = -1389; 1389 / 15 = 92.6, so 93 + 5.
    {250, 77, -1389, 98},
};

// The real game scene started by --autoplay at a few levels, with the
// packaged tables and content.
class GameSceneTest : public ::testing::TestWithParam<LevelCase> {
 protected:
  void SetUp() override { GameSceneHarness::Prepare(GetParam().level, 3); }
  // Loads the scene; the level starts through the bot or through the UI's play action.
  void Load(bool autoplay) {
    if (autoplay) AutoPlay::Install();
    ASSERT_TRUE(GameSceneHarness::Load());
    base = Base::Instance();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->platforms.size(), 1u) << "nothing is built before play starts";
    Engine::Tick(kFrame);
    if (!autoplay) UI::Instance()->GamePlay();
    // The bot's start goes through the start gate: the level is built once its clip has run.
    for (int i = 0; autoplay && i < 120 && base->platforms.size() < 2; ++i) Engine::Tick(kFrame);
    for (int i = 0; i < 2; ++i) Engine::Tick(kFrame);
  }
  void TearDown() override { GameSceneHarness::Reset(); }
  Base* base = nullptr;
};

TEST_P(GameSceneTest, AutoplayBuildsTheLevelsTowerInItsThemeWithTheColumnCutAtTheFinish) {
  Load(true);
  const LevelCase& c = GetParam();
  EXPECT_EQ(RunOutcome::layers, c.layers) << "generated levels of the packaged table";
  ASSERT_EQ(static_cast<int>(base->platforms.size()), c.layers + 2);
  EXPECT_TRUE(base->platforms.back()->CompareTag("Finish"));

  const Theme* theme = ChangeThemes::m_chooseTheme();
  ASSERT_NE(theme, nullptr);
  for (std::size_t i = 1; i + 1 < base->platforms.size(); ++i) {
    EXPECT_EQ(base->platforms[i]->transform()->parent(), base->transform()) << "layers turn with the tower root";
    for (Transform* t : base->platforms[i]->transform()->children()) {
      auto* renderer = t->gameObject()->GetComponent<MeshRenderer>();
      if (!renderer) continue;
      EXPECT_NE(renderer->sharedMaterial(), nullptr) << t->gameObject()->name();
      if (t->gameObject()->CompareTag("Untagged") && theme->m_Panzi) {
        EXPECT_EQ(renderer->sharedMaterial(), theme->m_Panzi);
      }
    }
  }

  Transform* column = GameObject::Find("mainBranch")->transform();
  EXPECT_FLOAT_EQ(base->currentYOffset, c.finishY);
  EXPECT_FLOAT_EQ(base->platforms.back()->transform()->position().y, c.finishY);
  ASSERT_EQ(column->childCount(), c.segments);
  GameObject* last = column->GetChild(column->childCount() - 1)->gameObject();
  ASSERT_NE(last->GetComponent<MeshClipFunctions>(), nullptr);
  const Mesh* mesh = last->GetComponent<MeshFilter>()->mesh();
  float lowest = 1e9f;
  for (int index : mesh->triangles())
    lowest = std::min(lowest, last->transform()->TransformPoint(mesh->vertices()[index]).y);
  EXPECT_NEAR(lowest, c.finishY, 1e-3f) << "the column ends flush with the finish";
}

TEST_P(GameSceneTest, ADragAcrossTheScreenTurnsTheTowerAboutOneFullTurn) {
  Load(false);
  mc* ball = mc::Instance();
  ASSERT_NE(ball, nullptr);
  ASSERT_TRUE(ball->isGameStarted);
  // The drag is about the tower, not the ball: its hazards become plain pieces, so no landing during the
  // drag can end the attempt and stop the tower from taking input.
  for (const auto& layer : base->platforms)
    for (Transform* piece : layer->transform()->children())
      if (piece->gameObject()->CompareTag("Fail")) piece->gameObject()->SetTag("Untagged");
  const float before = base->currentAngle;
  ScriptedInput::Drag(40, 300, 680, 300, 32);
  for (int i = 0; i < 36; ++i) Engine::Tick(kFrame);
  ASSERT_TRUE(ball->isActive);
  // 32 moves of 20 px, each 20 / 720 * 360 = 10 degrees; the release frame moves nothing, so no spin follows.
  EXPECT_NEAR(base->currentAngle - before, -320, 1e-3f) << "640 of 720 pixels, dragged to the right";
  EXPECT_FLOAT_EQ(base->currentAngleSpeed, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, GameSceneTest, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });
}  // namespace
