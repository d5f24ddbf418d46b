#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/Rect.h"

// Where a frame is drawn: a multisampled framebuffer, resolved after each
// frame into a plain texture-backed one that screenshots and windows read.
class RenderTarget final {
 public:
  // Needs a current GL context; samples are capped at what the GL offers.
  RenderTarget(int width, int height, int samples);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }
  // True when both framebuffers are complete.
  bool ok() const { return ok_; }
  // Binds the multisampled framebuffer for drawing.
  void BindForDrawing() const;
  // Resolves the samples into the plain framebuffer.
  void Resolve() const;
  // Copies the resolved picture into the window's framebuffer at an area, black around it.
  void BlitToWindow(int windowWidth, int windowHeight, const Rect& area) const;
  // RGBA8 pixels of the resolved picture, rows bottom to top.
  std::vector<std::uint8_t> ReadPixels() const;

 private:
  int width_, height_, samples_ = 0;
  unsigned msaaFbo_ = 0, colorRb_ = 0, depthRb_ = 0;
  unsigned resolveFbo_ = 0, resolveTex_ = 0;
  bool ok_ = false;
};
