/*
 * Checks that Handheld::Vibrate logs and returns false both without a haptic device and in
 * headless runs, and that only the former starts SDL's haptic subsystem.
 */
#include "platform/device/Handheld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace {
class HandheldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wasHeadless_ = Application::isHeadless();
    hapticsWereUp_ = SDL_WasInit(SDL_INIT_HAPTIC) != 0;
    Log::Clear();
  }
  void TearDown() override {
    Application::SetHeadless(wasHeadless_);
    // Haptics are shut down only if the test started them.
    if (!hapticsWereUp_ && SDL_WasInit(SDL_INIT_HAPTIC)) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  bool wasHeadless_ = false;
  bool hapticsWereUp_ = false;
};

TEST_F(HandheldTest, WithoutAHapticDeviceVibrateLogsAndReportsNoRumble) {
  Application::SetHeadless(false);
  const bool rumbled = Handheld::Vibrate();
  ASSERT_TRUE(SDL_WasInit(SDL_INIT_HAPTIC)) << SDL_GetError();
  // The skip follows the start-up check, so that check also runs on machines with a device.
  if (SDL_NumHaptics() > 0) GTEST_SKIP() << "this machine has a haptic device";
  EXPECT_FALSE(rumbled);
  EXPECT_TRUE(Log::Contains("vibrate"));

  // SDL may shut haptics down between two impacts; the next call starts it again.
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  EXPECT_FALSE(Handheld::Vibrate());
  EXPECT_TRUE(SDL_WasInit(SDL_INIT_HAPTIC));
}

TEST_F(HandheldTest, HeadlessRunsOnlyLogAndLeaveSdlAlone) {
  Application::SetHeadless(true);
  EXPECT_FALSE(Handheld::Vibrate());
  EXPECT_TRUE(Log::Contains("vibrate"));
  // Compared with the state before the test, since haptics may already have been running.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_HAPTIC) != 0, hapticsWereUp_);
}
}  // namespace
