#include <gtest/gtest.h>

#include "core/Config.h"
#include "core/RunOutcome.h"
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
#include "play/AutoPlay.h"
#include "play/mc.h"
#include "scenes/GameScenes.h"
#include "tower/Base.h"
#include "ui/Loading.h"

namespace {
constexpr float kFrame = 1.0f / 60;

class StartPromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    Resources::SetSearchPaths({TORVEL_DATA_DIR, TORVEL_GEN_DIR});
    Config::Reset();
    Time::SetFixedDeltaTime(kFrame);
    Random::InitState(5);
    RunOutcome::Reset();
    mc::stat = mc::WAITTING;
    Loading::stageNo = 0;
    GameScenes::Register();
    InputSystem::Install();
    PhysicsWorld::Install();
    Input::SetScreenSize(720, 1280);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Game"));
  }
  void TearDown() override {
    ScriptedInput::Clear();
    Engine::Shutdown();
    SceneManager::Reset();
    PlayerPrefs::Close();
    Config::Reset();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Tick(kFrame);
  }
  static void Tap() {
    ScriptedInput::Press(360, 640);
    Frames(2);
    ScriptedInput::Release();
    Frames(2);
  }
};

TEST_F(StartPromptTest, ATapStartsTheLevelAndATapAfterTheEndReloadsTheScene) {
  Frames(30);
  ASSERT_NE(GameObject::Find("Prompt"), nullptr) << "the prompt shows before play";
  EXPECT_EQ(Base::Instance()->platforms.size(), 1u) << "no tower before the tap";
  Tap();
  EXPECT_GT(Base::Instance()->platforms.size(), 2u) << "the tap built the tower";
  EXPECT_EQ(GameObject::Find("Prompt"), nullptr) << "the prompt hides in play";

  // End the attempt as a failure would, then continue.
  RunOutcome::Report(RunOutcome::Result::Fail);
  Frames(2);
  ASSERT_NE(GameObject::Find("Prompt"), nullptr) << "the prompt asks to continue";
  Ref<Base> before = Base::Instance();
  Tap();
  EXPECT_TRUE(before) << "a tap right at the end does not skip it";
  Frames(60);
  Tap();
  EXPECT_FALSE(before) << "the game scene was reloaded";
  ASSERT_NE(Base::Instance(), nullptr);
  EXPECT_NE(GameObject::Find("Prompt"), nullptr) << "the reloaded scene waits for a tap again";
}
}  // namespace
