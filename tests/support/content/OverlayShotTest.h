#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Screen.h"
#include "support/GameSceneHarness.h"
#include "support/OffscreenGl.h"
#include "support/OverlayShot.h"

// Render tests of the game scene's screens: the real scene loaded, `frames`
// frames run, and its UI layers drawn offscreen over white (OverlayShot).
// Skipped where the machine has no offscreen GL, failed there when TORVEL_REQUIRE_GL is set.
class OverlayShotTest : public ::testing::Test {
 protected:
  explicit OverlayShotTest(int frames) : frames_(frames) {}
  void SetUp() override {
    shot_ = OverlayShot::Open();
    if (!shot_) TORVEL_SKIP_OR_FAIL_WITHOUT_GL();
    ASSERT_TRUE(GameSceneHarness::Load());
    GameSceneHarness::Frames(frames_);
  }
  void TearDown() override {
    GameSceneHarness::Reset();
    Screen::Reset();
  }
  // The picture, bottom row first; saved as PNG when the variable names a file.
  std::vector<std::uint8_t> Draw(const char* shotVariable) {
    std::vector<std::uint8_t> px = shot_->Draw(shotVariable);
    EXPECT_EQ(px.size(), 720u * 1280u * 4u);
    return px;
  }

 private:
  std::unique_ptr<OverlayShot> shot_;
  int frames_;
};
