#include "platform/render/RenderSystem.h"

#include <epoxy/gl.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/render/WindowContext.h"

RenderSystem* RenderSystem::Install(const Options& options, bool fallbackToOffscreen) {
  std::unique_ptr<RenderSystem> sys(new RenderSystem());
  sys->samples_ = options.samples;
  sys->edgeFilter_ = options.edgeFilter;
  Mode mode = options.mode;
  if (mode == Mode::Window) {
    sys->context_ = WindowContext::Create(options.title, options.vsync);
    if (!sys->context_) {
      mode = fallbackToOffscreen ? Mode::Offscreen : Mode::Null;
      Log::Warning(fallbackToOffscreen ? "no window: drawing offscreen instead" : "no window: running without drawing");
    }
  }
  if (mode == Mode::Offscreen) {
    sys->context_ = OffscreenContext::Create(options.width, options.height);
    if (!sys->context_) {
      mode = Mode::Null;
      Log::Warning("no offscreen GL: running without drawing");
    }
  }
  sys->mode_ = mode;
  if (sys->context_) {
    sys->renderer_ = std::make_unique<GLRenderer>(sys->context_->isES());
    sys->EnsureTarget();
  } else {
    Screen::SetSize(options.width, options.height, Rect{0, 0, float(options.width), float(options.height)});
  }
  RenderSystem* raw = sys.get();
  Engine::AddSystem(std::move(sys));
  return raw;
}

RenderSystem::~RenderSystem() {
  if (context_) {
    context_->MakeCurrent();
    target_.reset();
    renderer_.reset();
    context_.reset();
  }
}

bool RenderSystem::vsync() const { return context_ && context_->vsync(); }

void RenderSystem::EnsureTarget() {
  const int w = context_->width(), h = context_->height();
  Screen::SetSize(w, h, context_->windowArea());
  if (target_ && target_->width() == w && target_->height() == h) return;
  target_ = std::make_unique<RenderTarget>(w, h, samples_, edgeFilter_);
  drewFrame_ = false;
}

void RenderSystem::Render() {
  if (!context_) return;
  // A queued load replaces the scene at the end of this frame, so its picture now would be one nobody
  // should see: black for a scene without a camera that only passes the player on, or whatever the old
  // scene changed on its way out. The last frame stays on screen (and in the target) until the next
  // scene draws its own.
  if (SceneManager::loadPending()) return;
  context_->MakeCurrent();
  EnsureTarget();
  if (!target_->ok()) return;
  target_->BindForDrawing();
  renderer_->SetCollectEdges(target_->filtered());
  // A kept backdrop is copied into the frame, which a multisampled target does not take.
  renderer_->SetKeepBackdrops(target_->samples() == 0);
  renderer_->DrawFrame(target_->width(), target_->height());
  // The software GL starts drawing the scene on its own threads at a flush; what the overlays
  // work out on the CPU meanwhile costs the frame nothing. The resolve waits for the scene.
  glFlush();
  for (auto& prepare : preparations_) prepare(target_->width(), target_->height());
  // Overlays land on the resolved picture, so the window and screenshots both show them.
  target_->Resolve(renderer_->edgePoints(), renderer_->edgeLines());
  for (auto& pass : overlays_) pass(target_->width(), target_->height());
  drewFrame_ = true;
  if (mode_ == Mode::Window) {
    context_->Present(*target_);
  } else {
    // Nothing else ends an offscreen frame: left alone, llvmpipe queues every frame's commands until
    // the picture is read, and a long screenshot run grows by megabytes a frame. A flush bounds it only
    // at the frames still in flight (about 390 MB at level 300); waiting for each frame keeps it flat.
    glFinish();
  }
  ++presented_;
}

void RenderSystem::OnSceneUnloading() { RenderSettings::Reset(); }

void RenderSystem::AddOverlayPass(std::function<void(int, int)> pass, std::function<void(int, int)> prepare) {
  overlays_.push_back(std::move(pass));
  if (prepare) preparations_.push_back(std::move(prepare));
}

void RenderSystem::HandleEvent(const SDL_Event& event) {
  if (context_) context_->HandleEvent(event);
}

std::vector<std::uint8_t> RenderSystem::ReadPixels(int* width, int* height) const {
  if (!context_ || !target_ || !drewFrame_) return {};
  context_->MakeCurrent();
  if (width) *width = target_->width();
  if (height) *height = target_->height();
  return target_->ReadPixels();
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) const {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px = ReadPixels(&w, &h);
  if (px.empty()) {
    Log::Error("no frame was drawn, so there is no screenshot for '" + file.string() + "'");
    return false;
  }
  // The picture is opaque whatever blending left in the alpha channel.
  for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  return Texture2D::SavePNG(file, w, h, px);
}

int RenderSystem::lastDrawCalls() const { return renderer_ ? renderer_->stats().drawCalls : 0; }

int RenderSystem::lastBackdropsDrawn() const { return renderer_ ? renderer_->stats().backdropsDrawn : 0; }

int RenderSystem::lastEdges() const {
  return renderer_ && target_ && target_->filtered() ? renderer_->stats().edges : 0;
}

void RenderSystem::Finish() const {
  if (!context_) return;
  context_->MakeCurrent();
  glFinish();
}
