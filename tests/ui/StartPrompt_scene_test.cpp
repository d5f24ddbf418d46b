/*
 * Plays the real game scene through the harness to check the prompt shown before a level. A tap
 * hides the prompt and builds the tower; once a result is reported, further taps must neither
 * bring the prompt back nor reload the scene.
 */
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
    // A failed load ends the test here, before its body can use a scene that is not there.
    ASSERT_TRUE(GameSceneHarness::Load());
  }
  void TearDown() override { GameSceneHarness::Reset(); }
  // Press and release each get two frames, so the game sees the finger go down and come up.
  static void Tap() {
    ScriptedInput::Press(360, 640);
    Frames(2);
    ScriptedInput::Release();
    Frames(2);
  }
};

TEST_F(StartPromptTest, ATapStartsTheLevelAndTheEndIsLeftToTheOutcomeScreens) {
  Frames(30);
  ASSERT_NE(GameObject::Find("Prompt"), nullptr) << "the prompt shows before play";
  EXPECT_EQ(Base::Instance()->platforms.size(), 1u) << "no tower before the tap";
  Tap();
  EXPECT_GT(Base::Instance()->platforms.size(), 2u) << "the tap built the tower";
  EXPECT_EQ(GameObject::Find("Prompt"), nullptr) << "the prompt hides in play";

  // After the end a tap anywhere but on a screen's button leaves the scene as it is.
  RunOutcome::Report(RunOutcome::Result::Fail);
  Frames(60);
  EXPECT_EQ(GameObject::Find("Prompt"), nullptr) << "the prompt does not come back to offer a continue";
  // The handle turns false once its object is destroyed. Asking for Base::Instance() again after
  // the tap could return a new Base and hide a reload.
  Ref<Base> before = Base::Instance();
  Tap();
  Frames(60);
  EXPECT_TRUE(before) << "the prompt no longer reloads the scene";
}
}  // namespace
