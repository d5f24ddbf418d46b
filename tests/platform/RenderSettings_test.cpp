/*
 * Checks, in the Null render mode, that a newly loaded scene starts from the default ambient
 * light, and that frames run without giving a picture while Screen keeps the requested size.
 * Settings, scenes and screen are reached through static calls, so the fixture resets them after
 * each test to keep one test's values out of the next.
 */
#include "platform/render/RenderSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "support/ScratchDir.h"

namespace {
class RenderSettingsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Engine::Shutdown();
    SceneManager::Reset();
    RenderSettings::Reset();
    Screen::Reset();
  }
};
}  // namespace

TEST_F(RenderSettingsTest, EachSceneStartsFromTheDefaultAmbientLight) {
  RenderSystem::Options o;
  o.mode = RenderSystem::Mode::Null;
  RenderSystem* rs = RenderSystem::Install(o);
  EXPECT_EQ(rs->mode(), RenderSystem::Mode::Null);
  // Starts outside the 0 to 1 range, so the last check fails if scene b's builder never runs.
  Color seenByB{-1};
  SceneManager::AddNamedScene("a", [] { RenderSettings::SetAmbientLight(Color(1, 0, 0, 1)); });
  // Read inside the builder: the default must be back before scene b is built, although scene a
  // left red.
  SceneManager::AddNamedScene("b", [&] { seenByB = RenderSettings::ambientLight(); });
  ASSERT_TRUE(SceneManager::LoadSceneNow("a"));
  EXPECT_EQ(RenderSettings::ambientLight(), Color(1, 0, 0, 1));
  ASSERT_TRUE(SceneManager::LoadSceneNow("b"));
  EXPECT_EQ(seenByB, RenderSettings::kDefaultAmbient);
}

TEST_F(RenderSettingsTest, NullBackEndRunsFramesHasNoPictureAndKeepsTheScreenSize) {
  RenderSystem::Options o;
  o.mode = RenderSystem::Mode::Null;
  o.width = 360;
  o.height = 640;
  RenderSystem* rs = RenderSystem::Install(o);
  Engine::Tick(1.0f / 60);
  EXPECT_TRUE(rs->ReadPixels().empty());
  ScratchDir scratch("null-shot");
  const std::filesystem::path shot = scratch.path() / "never-written.png";
  EXPECT_FALSE(rs->SaveScreenshot(shot));
  EXPECT_FALSE(std::filesystem::exists(shot));
  EXPECT_EQ(Screen::width(), 360);
  EXPECT_EQ(Screen::height(), 640);
}
