#include <gtest/gtest.h>

#include <cmath>

#include "core/Config.h"
#include "core/RunOutcome.h"
#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "bot/AutoPlay.h"
#include "play/mc.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"
#include "tower/ChangeThemes.h"
#include "tower/MeshClipFunctions.h"
#include "tower/Theme.h"
#include "ui/UI.h"

namespace {
constexpr float kFrame = 1.0f / 60;

// The real game scene started by --autoplay at a few levels, with the
// packaged tables and content.
class GameSceneTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { GameSceneHarness::Prepare(GetParam(), 3); }
  // Loads the scene; the level starts through the bot or through the UI's play action.
  void Load(bool autoplay) {
    if (autoplay) AutoPlay::Install();
    ASSERT_TRUE(GameSceneHarness::Load());
    base = Base::Instance();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->platforms.size(), 1u) << "nothing is built before play starts";
    Engine::Tick(kFrame);
    if (!autoplay) UI::Instance()->GamePlay();
    for (int i = 0; i < 2; ++i) Engine::Tick(kFrame);
  }
  void TearDown() override { GameSceneHarness::Reset(); }
  Base* base = nullptr;
};

TEST_P(GameSceneTest, AutoplayBuildsTheLevelsTowerInItsThemeWithTheColumnCutAtTheFinish) {
  Load(true);
  const CSV& table = Config::Instance().basedata();
  const int row = Config::LevelRow(GetParam());
  int total = 0;
  for (int k = 1; k <= 10; ++k) total += table.getInt(row, "degree" + std::to_string(k));
  const int L = GetParam();
  if (L >= 51) total += std::min(50, (L - 50) / 5);
  if (L >= 151) total += std::min(30, (L - 150) / 10);
  EXPECT_EQ(RunOutcome::layers, total) << "generated levels of the packaged table";
  ASSERT_EQ(static_cast<int>(base->platforms.size()), total + 2);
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
  const float finishY = base->currentYOffset;
  ASSERT_EQ(column->childCount(), static_cast<int>(std::ceil(std::fabs(finishY / 15))) + 5);
  GameObject* last = column->GetChild(column->childCount() - 1)->gameObject();
  ASSERT_NE(last->GetComponent<MeshClipFunctions>(), nullptr);
  const Mesh* mesh = last->GetComponent<MeshFilter>()->mesh();
  float lowest = 1e9f;
  for (int index : mesh->triangles())
    lowest = std::min(lowest, last->transform()->TransformPoint(mesh->vertices()[index]).y);
  EXPECT_NEAR(lowest, finishY, 1e-3f) << "the column ends flush with the finish";
}

TEST_P(GameSceneTest, ADragAcrossTheScreenTurnsTheTowerAboutOneFullTurn) {
  Load(false);
  mc* ball = mc::Instance();
  ASSERT_NE(ball, nullptr);
  ASSERT_TRUE(ball->isGameStarted);
  const float before = base->currentAngle;
  ScriptedInput::Drag(40, 300, 680, 300, 32);
  for (int i = 0; i < 36; ++i) Engine::Tick(kFrame);
  if (!ball->isActive) GTEST_SKIP() << "the ball's attempt ended during the drag";
  EXPECT_NEAR(base->currentAngle - before, -320, 1) << "640 of 720 pixels, dragged to the right";
}

INSTANTIATE_TEST_SUITE_P(Levels, GameSceneTest, ::testing::Values(0, 50, 250));
}  // namespace
