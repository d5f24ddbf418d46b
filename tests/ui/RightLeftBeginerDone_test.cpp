/*
 * Checks the beginner's hint: it stays up while nobody touches the screen, and the first touch
 * hides it and records that in the preferences. Touches are scripted and seen by the hint on the
 * next tick.
 */
#include "ui/RightLeftBeginerDone.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/store/PlayerPrefs.h"

namespace {
class RightLeftBeginerDoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    InputSystem::Install();
  }
  // Scripted and live input are cleared as well, so a press still held does not reach the next
  // test.
  void TearDown() override {
    ScriptedInput::Clear();
    Input::Reset();
    Engine::Shutdown();
    PlayerPrefs::Close();
  }
};

TEST_F(RightLeftBeginerDoneTest, FirstTouchHidesTheHintAndStoresIsFirstPlayZero) {
  GameObject* hint = GameObject::Create("RightLeftHint");
  hint->AddComponent<RightLeftBeginerDone>();
  for (int i = 0; i < 10; ++i) Engine::Tick(1.0f / 60);
  EXPECT_TRUE(hint->activeSelf()) << "no touch yet";
  EXPECT_FALSE(PlayerPrefs::HasKey("isFirstPlay"));

  ScriptedInput::Press(300, 600);
  Engine::Tick(1.0f / 60);
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_TRUE(PlayerPrefs::HasKey("isFirstPlay"));
  // The fallback -1 tells a stored 0 from a missing key.
  EXPECT_EQ(PlayerPrefs::GetInt("isFirstPlay", -1), 0);
}
}  // namespace
