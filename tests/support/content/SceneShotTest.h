#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/core/Application.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UiSystem.h"
#include "support/GameSceneHarness.h"
#include "support/OffscreenGl.h"

// Render tests of whole scenes as a player sees them: the game's own renderer
// draws every frame offscreen at 720x1280 in English, the 3D scene and the UI
// over it. Skipped where the machine has no offscreen GL, failed there when
// TORVEL_REQUIRE_GL is set; a fixture that adds to SetUp checks IsSkipped().
class SceneShotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::SetSystemLocale("en");
    GameSceneHarness::Prepare(0, 3);
    Screen::SetSize(720, 1280, Rect{0, 0, 720, 1280});
    RenderSystem::Options o;
    o.mode = RenderSystem::Mode::Offscreen;
    renderer_ = RenderSystem::Install(o, false);
    if (renderer_->mode() != RenderSystem::Mode::Offscreen) TORVEL_SKIP_OR_FAIL_WITHOUT_GL();
    UiSystem::Install();
  }
  void TearDown() override {
    GameSceneHarness::Reset();
    Screen::Reset();
  }
  // One more frame, then its picture, bottom row first; saved as PNG when the variable names a file.
  std::vector<std::uint8_t> Shot(const char* variable) {
    GameSceneHarness::Frames(1);
    std::vector<std::uint8_t> px = renderer_->ReadPixels();
    if (const char* out = std::getenv(variable)) Texture2D::SavePNG(out, 720, 1280, px);
    EXPECT_EQ(px.size(), 720u * 1280u * 4u);
    return px;
  }
  RenderSystem* renderer_ = nullptr;
};
