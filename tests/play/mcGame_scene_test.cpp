#include <gtest/gtest.h>

#include "core/Config.h"
#include "core/RunOutcome.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PlayerPrefs.h"
#include "play/mc.h"
#include "scenes/GameScenes.h"
#include "tower/Base.h"
#include "ui/UI.h"

namespace {
constexpr float kFrame = 1.0f / 60;

// The real game scene: the tower built by Base, the ball of the scene content,
// real physics, and a finger that keeps swiping the tower round.
class McGameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    Resources::SetSearchPaths({TORVEL_DATA_DIR, TORVEL_GEN_DIR});
    Config::Reset();
    Time::SetFixedDeltaTime(kFrame);
    Random::InitState(11);
    RunOutcome::Reset();
    mc::stat = mc::WAITTING;
    mc::score = 0;
    GameScenes::Register();
    InputSystem::Install();
    PhysicsWorld::Install();
    Input::SetScreenSize(720, 1280);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Game"));
    for (int i = 0; i < 3; ++i) Engine::Tick(kFrame);
    UI::Instance()->GamePlay();
    Engine::Tick(kFrame);
  }
  void TearDown() override {
    ScriptedInput::Clear();
    Engine::Shutdown();
    SceneManager::Reset();
    PlayerPrefs::Close();
    Clock::Release();
    Config::Reset();
    mc::stat = mc::WAITTING;
    mc::score = 0;
    Base::currentLevel = 0;
  }
};

TEST_F(McGameSceneTest, SwipingTheTowerDropsTheBallThroughLayersUntilTheAttemptEnds) {
  ASSERT_EQ(mc::stat, mc::PLAYING);
  ASSERT_GT(RunOutcome::layers, 2);
  // Swipes of changing length and pace, so the gaps come under the ball at varying moments of its bounce.
  int frames = 0;
  for (int swipe = 0; frames < 60 * 90 && RunOutcome::endedAttempts == 0; ++frames) {
    if (ScriptedInput::idle()) {
      ++swipe;
      ScriptedInput::Drag(200, 640, 200 + static_cast<float>(40 + swipe * 37 % 160), 640, 10 + swipe * 7 % 25);
    }
    Engine::Tick(kFrame);
  }
  EXPECT_GT(RunOutcome::passed, 0);
  EXPECT_GT(mc::score, 0);
  EXPECT_EQ(RunOutcome::endedAttempts, 1) << "after " << frames << " frames, passed " << RunOutcome::passed;
}
}  // namespace
