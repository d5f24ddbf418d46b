#include <gtest/gtest.h>

#include "core/RunOutcome.h"
#include "platform/core/GameObject.h"
#include "platform/input/ScriptedInput.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"

namespace {
using GameSceneHarness::Frames;

class StartPromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSceneHarness::Prepare(0, 5);
    ASSERT_TRUE(GameSceneHarness::Load());
  }
  void TearDown() override { GameSceneHarness::Reset(); }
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
