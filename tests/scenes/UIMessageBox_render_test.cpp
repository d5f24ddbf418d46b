#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiSystem.h"
#include "scenes/MessageBoxContent.h"
#include "services/LanguageLocalizationManager.h"
#include "support/OffscreenGl.h"
#include "support/PixelCount.h"
#include "ui/UI.h"

namespace {
// Draws the UI over a white screen; saves it when the variable names a file.
std::vector<std::uint8_t> Draw(RenderTarget& target, UiSystem& system, const char* shotVariable) {
  target.BindForDrawing();
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  system.DrawOverlay(720, 1280);
  target.Resolve();
  std::vector<std::uint8_t> px = target.ReadPixels();
  EXPECT_EQ(px.size(), 720u * 1280u * 4u);
  if (const char* out = std::getenv(shotVariable)) Texture2D::SavePNG(out, 720, 1280, px);
  return px;
}

class UIMessageBoxRender : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    Resources::SetSearchPaths({TORVEL_DATA_DIR, TORVEL_GEN_DIR});
    SpriteAtlas::Reset();
    Application::SetSystemLocale("en");
    LanguageLocalizationManager::RegisterTemplate();
    Screen::SetSize(720, 1280, Rect{0, 0, 720, 1280});
  }
  void TearDown() override {
    Engine::Shutdown();
    Resources::ClearBuiltTemplates();
    SpriteAtlas::Reset();
    Screen::Reset();
    PlayerPrefs::Close();
  }
};

TEST_F(UIMessageBoxRender, AnOpenQuestionShowsItsCardTextAndBothButtonsAt720x1280) {
  auto context = OffscreenContext::Create(720, 1280);
  if (!context) TORVEL_SKIP_OR_FAIL_WITHOUT_GL();
  RenderTarget target(720, 1280, 4);
  ASSERT_TRUE(target.ok());
  UiSystem* system = UiSystem::Install();
  UI* ui = GameObject::Create("UI")->AddComponent<UI>();
  MessageBoxContent::Build(*ui);
  ASSERT_FALSE(ui->messagebox->activeSelf());
  ASSERT_FALSE(ui->icons.empty());
  ui->MessageBoxYes_No("You unlocked a new skin! Wear it now?", "New skin", nullptr, nullptr, 2);
  for (int i = 0; i < 3; ++i) Engine::Tick(1.0f / 60);
  const std::vector<std::uint8_t> px = Draw(target, *system, "TORVEL_UI_SHOT");

  // The shade darkens the white screen around the card.
  EXPECT_GT(CountNear(px, 0, 0, 720, 300, Colors::FromBytes(0x5d, 0x59, 0x67), 30), 720 * 300 / 2);
  // The card (600 x 470 about 40 above the centre) is mostly its own colour.
  EXPECT_GT(CountNear(px, 80, 460, 640, 900, Colors::FromBytes(0x3d, 0x2c, 0x7a), 12), 60000);
  // White body text in the card's middle, gold title in its band.
  EXPECT_GT(CountNear(px, 100, 600, 620, 760, Colors::white, 40), 800);
  EXPECT_GT(CountNear(px, 100, 850, 620, 920, Colors::FromBytes(0xff, 0xd5, 0x4a), 40), 150);
  // Yes in green on the left, No in pink on the right, along the card's foot.
  EXPECT_GT(CountNear(px, 140, 440, 340, 520, Colors::FromBytes(0x2e, 0xc4, 0x6b), 20), 5000);
  EXPECT_GT(CountNear(px, 380, 440, 580, 520, Colors::FromBytes(0xff, 0x4f, 0x7b), 20), 5000);

  // The plain box: one green close control in the middle, no No button.
  ui->CloseMessageBox(0);
  ui->MessageBox("Not enough spirit!", "");
  Engine::Tick(1.0f / 60);
  const std::vector<std::uint8_t> plain = Draw(target, *system, "TORVEL_UI_SHOT_PLAIN");
  EXPECT_GT(CountNear(plain, 250, 440, 470, 520, Colors::FromBytes(0x2e, 0xc4, 0x6b), 20), 8000);
  EXPECT_EQ(CountNear(plain, 380, 440, 700, 520, Colors::FromBytes(0xff, 0x4f, 0x7b), 20), 0);
  EXPECT_GT(CountNear(plain, 100, 600, 620, 760, Colors::white, 40), 400);
}
}  // namespace
