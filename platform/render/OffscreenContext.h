#pragma once
#include <memory>

#include "platform/render/GraphicsContext.h"

// A surfaceless EGL context (Mesa llvmpipe when there is no GPU): frames are
// drawn into framebuffer objects only, for headless screenshots and tests.
class OffscreenContext final : public GraphicsContext {
 public:
  // Opens EGL and a GLES 3 context; null (logged) when the machine has none.
  static std::unique_ptr<OffscreenContext> Create(int width, int height);
  ~OffscreenContext() override;

  void MakeCurrent() override;
  int width() const override { return width_; }
  int height() const override { return height_; }
  void Present(const RenderTarget&) override {}
  bool isES() const override { return true; }

 private:
  OffscreenContext() = default;
  void* display_ = nullptr;
  void* context_ = nullptr;
  int width_ = 0, height_ = 0;
};
