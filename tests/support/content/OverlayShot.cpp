/*
 * Draws the game's UI layers into an offscreen picture for tests to examine. Open creates the GL
 * context and readies the scene services, and Draw then makes a new render target on each call, so
 * pictures do not build on one another.
 */
#include "support/OverlayShot.h"

#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/core/Application.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UiSystem.h"
#include "support/GameSceneHarness.h"

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

std::unique_ptr<OverlayShot> OverlayShot::Open() {
  std::unique_ptr<OverlayShot> shot(new OverlayShot);
  shot->context_ = OffscreenContext::Create(kWidth, kHeight);
  // Leaves before the locale, screen size and harness are touched.
  if (!shot->context_) return nullptr;
  Application::SetSystemLocale("en");
  Screen::SetSize(kWidth, kHeight, Rect{0, 0, kWidth, kHeight});
  GameSceneHarness::Prepare(1, 3);
  shot->system_ = UiSystem::Install();
  return shot;
}

// Defined here because unique_ptr needs the complete OffscreenContext to delete it, and the header
// only declares that class.
OverlayShot::~OverlayShot() = default;

std::vector<std::uint8_t> OverlayShot::Draw(const char* shotVariable) {
  RenderTarget target(kWidth, kHeight, 4);
  if (!target.ok()) return {};
  target.BindForDrawing();
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  system_->DrawOverlay(kWidth, kHeight);
  target.Resolve();
  std::vector<std::uint8_t> px = target.ReadPixels();
  if (const char* out = std::getenv(shotVariable)) Texture2D::SavePNG(out, kWidth, kHeight, px);
  return px;
}
