#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UiSystem.h"
#include "play/mc.h"
#include "support/GameSceneHarness.h"
#include "support/PixelCount.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::Frames;

const Color kGreen = Colors::FromBytes(0x2e, 0xc4, 0x6b);

// The game scene's screens drawn over a white screen at 720x1280; saved when the variable names a file.
class OutcomeScreensRender : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = OffscreenContext::Create(720, 1280);
    if (!context_) GTEST_SKIP() << "no offscreen GL on this machine";
    Application::SetSystemLocale("en");
    Application::SetSystemLanguage("en");
    Screen::SetSize(720, 1280, Rect{0, 0, 720, 1280});
    GameSceneHarness::Prepare(1, 3);
    system_ = UiSystem::Install();
    ASSERT_TRUE(GameSceneHarness::Load());
    Frames(2);
    UI::Instance()->GamePlay();
    Frames(2);
  }
  void TearDown() override {
    GameSceneHarness::Reset();
    Screen::Reset();
  }
  std::vector<std::uint8_t> Draw(const char* shotVariable) {
    RenderTarget target(720, 1280, 4);
    EXPECT_TRUE(target.ok());
    target.BindForDrawing();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    system_->DrawOverlay(720, 1280);
    target.Resolve();
    std::vector<std::uint8_t> px = target.ReadPixels();
    if (const char* out = std::getenv(shotVariable)) Texture2D::SavePNG(out, 720, 1280, px);
    return px;
  }

  std::unique_ptr<OffscreenContext> context_;
  UiSystem* system_ = nullptr;
};

TEST_F(OutcomeScreensRender, TheFailScreenShowsItsTitleScoresAndABigRetryButton) {
  mc::score = 42;
  mc::Instance()->Fail();
  Frames(3);
  const std::vector<std::uint8_t> px = Draw("TORVEL_FAIL_SHOT");
  // The card (620 x 640, 60 above the centre) in its own colour.
  EXPECT_GT(CountNear(px, 60, 400, 660, 1000, Colors::FromBytes(0x3d, 0x2c, 0x7a), 12), 150000);
  // The pink title in the card's top band, white numbers in the two score boxes.
  EXPECT_GT(CountNear(px, 60, 900, 660, 980, Colors::FromBytes(0xff, 0x4f, 0x7b), 40), 300);
  EXPECT_GT(CountNear(px, 100, 710, 620, 790, Colors::white, 40), 300);
  // Retry in green across the card's foot.
  EXPECT_GT(CountNear(px, 150, 440, 570, 540, kGreen, 20), 25000);
}

TEST_F(OutcomeScreensRender, TheFirstWinScreenShowsTheCoinsAndContinueButNoDoublingOffer) {
  mc::Instance()->Win();
  Frames(3);
  const std::vector<std::uint8_t> px = Draw("TORVEL_WIN_SHOT");
  EXPECT_GT(CountNear(px, 60, 420, 660, 980, Colors::FromBytes(0x3d, 0x2c, 0x7a), 12), 130000);
  // Gold title, white coin line, green Continue.
  EXPECT_GT(CountNear(px, 60, 880, 660, 960, Colors::FromBytes(0xff, 0xd5, 0x4a), 40), 300);
  EXPECT_GT(CountNear(px, 120, 730, 600, 820, Colors::white, 40), 300);
  EXPECT_GT(CountNear(px, 150, 460, 570, 560, kGreen, 20), 25000);
  EXPECT_EQ(CountNear(px, 150, 590, 570, 690, Colors::FromBytes(0x3b, 0x8b, 0xf0), 20), 0) << "no video, no offer";
}
}  // namespace
