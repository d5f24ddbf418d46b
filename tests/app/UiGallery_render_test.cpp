/*
 * Checks the UI gallery by counting pixels of expected colours, not by comparing against a stored
 * picture. One test builds the scene in this process, ticks the engine, draws the overlay into an
 * offscreen target and reads the bytes back; the other runs the game binary and loads the
 * screenshot it wrote. Both use a 720 by 1280 picture whose rows count from the bottom, so a
 * distance from the top is written as 1280 minus it.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiSystem.h"
#include "scenes/UiGalleryScene.h"
#include "support/GameBinary.h"
#include "support/OffscreenGl.h"
#include "support/PixelCount.h"

namespace fs = std::filesystem;

namespace {
class UiGalleryRender : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::SetSearchPaths({TORVEL_DATA_DIR, TORVEL_GEN_DIR});
    SpriteAtlas::Reset();
  }
  void TearDown() override {
    Engine::Shutdown();
    SpriteAtlas::Reset();
  }
};
}  // namespace

TEST_F(UiGalleryRender, TheOverlayDrawsReadableTextInEveryLanguageAndTheIcons) {
  auto context = OffscreenContext::Create(720, 1280);
  // Needs to come before the render target and the clear, which work on a current GL context.
  if (!context) TORVEL_SKIP_OR_FAIL_WITHOUT_GL();
  RenderTarget target(720, 1280, 4);
  ASSERT_TRUE(target.ok());
  UiSystem* ui = UiSystem::Install();
  UiGalleryScene::Build();
  for (int i = 0; i < 3; ++i) Engine::Tick(1.0f / 60);
  target.BindForDrawing();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ui->DrawOverlay(720, 1280);
  target.Resolve();
  const std::vector<std::uint8_t> px = target.ReadPixels();
  // Four bytes a pixel, 3,686,400 in all; the counts below index into this buffer, so a wrong size
  // ends the test here.
  ASSERT_EQ(px.size(), 720u * 1280u * 4u);
  // Written ahead of the colour checks, so the picture is there to look at when one of them fails.
  if (const char* out = std::getenv("TORVEL_UI_SHOT")) Texture2D::SavePNG(out, 720, 1280, px);
  EXPECT_GT(ui->lastDrawCalls(), 0);
  EXPECT_LT(ui->lastDrawCalls(), 20);

  // The backdrop covers the screen.
  EXPECT_GT(CountNear(px, 0, 0, 720, 1280, Colors::FromBytes(0x2b, 0x1b, 0x5e), 6), 720 * 1280 / 8);
  // The coin icon of the currency row (top-left, 110..180 from the top) is gold.
  EXPECT_GT(CountNear(px, 30, 1280 - 180, 100, 1280 - 110, Colors::FromBytes(0xff, 0xc8, 0x40), 40), 200);
  // Each language's card (60 apart from 510 below the top) carries white sample text.
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    // Row 0 spans 714 to 770 and row 8 spans 234 to 290, which leaves 4 pixels between
    // neighbouring cards.
    const int top = 1280 - 510 - i * 60, bottom = top - 56;
    EXPECT_GT(CountNear(px, 190, bottom, 660, top, Colors::white, 40), 150);
    // The language name in gold.
    EXPECT_GT(CountNear(px, 40, bottom, 170, top, Colors::FromBytes(0xff, 0xd5, 0x4a), 40), 40);
  }
}

TEST_F(UiGalleryRender, TheGameBinaryDrawsTheGalleryIntoItsScreenshot) {
  ScratchDir scratch("ui");
  const fs::path& dir = scratch.path();
  const fs::path shot = dir / "ui.png";
  ASSERT_EQ(GameBinary::Run("--headless --scene ui-gallery --frames 30 --data-dir " + (dir / "data").string() +
                            " --screenshot " + shot.string())
                .status,
            0);
  auto picture = Texture2D::Load(shot);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width(), 720);
  ASSERT_EQ(picture->height(), 1280);
  // The screenshot holds what the renderer draws; the UI reaches it through
  // the renderer's overlay pass once it has one.
  int gold = 0;
  for (int y = 1280 - 180; y < 1280 - 110; ++y)
    for (int x = 30; x < 100; ++x) {
      const Color c = picture->GetPixel(x, y);
      // The icon's gold, ff c8 40, is about 1.0, 0.78, 0.25 and passes; white fails on blue.
      if (c.r > 0.85f && c.g > 0.6f && c.b < 0.45f) ++gold;
    }
  int backdrop = 0;
  // Every eighth pixel both ways gives 90 by 160, or 14,400 samples, so the threshold of 1000 is
  // about 7 percent of them.
  for (int y = 0; y < 1280; y += 8)
    for (int x = 0; x < 720; x += 8) {
      const Color c = picture->GetPixel(x, y);
      if (std::abs(c.r - 0x2b / 255.0f) < 0.03f && std::abs(c.b - 0x5e / 255.0f) < 0.03f) ++backdrop;
    }
  EXPECT_GT(backdrop, 1000);
  EXPECT_GT(gold, 200);
}
