#pragma once
#include <SDL.h>

#include <memory>

#include "platform/render/GraphicsContext.h"

// An SDL window with a GL context (OpenGL ES 3.0, else desktop GL 3.3 core).
// The picture keeps the phone's 9:16 shape: it fills the window's height or
// width and the rest is black, so any window size shows the whole game.
class WindowContext final : public GraphicsContext {
 public:
  // Opens a resizable window sized from the 720×1280 reference to fit the
  // display; null (logged) when there is no display or no GL.
  static std::unique_ptr<WindowContext> Create(const char* title, bool vsync);
  ~WindowContext() override;

  void MakeCurrent() override;
  int width() const override { return int(area_.width); }
  int height() const override { return int(area_.height); }
  Rect windowArea() const override { return area_; }
  void Present(const RenderTarget& frame) override;
  bool isES() const override { return es_; }
  void HandleEvent(const SDL_Event& e) override;
  bool vsync() const override { return vsync_; }

  // The picture's place in a drawable of that size (centred, 9:16).
  static Rect FitPhoneAspect(int drawableWidth, int drawableHeight);

 private:
  WindowContext() = default;
  void UpdateArea();
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool es_ = true;
  bool vsync_ = false;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  Rect area_;
};
