#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/Rect.h"

class EdgeFilter;

// Where a frame is drawn. The scene goes into a drawing framebuffer (4×
// multisampled, or single-sampled), which Resolve turns into the plain,
// texture-backed picture that overlays draw on and that screenshots and
// windows read: a multisampled one by averaging its samples, a single-sampled
// one through the edge filter when it has one, else by drawing the picture
// itself. The UI, smooth by its own geometry, lands after the resolve, so it
// pays for no samples and no filter.
class RenderTarget final {
 public:
  // Needs a current GL context; samples are capped at what the GL offers
  // (logged once when fewer than asked). edgeFilter applies to single-sampled targets.
  RenderTarget(int width, int height, int samples, bool edgeFilter = false);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }
  // True when the picture goes through the edge filter.
  bool filtered() const { return filter_ != nullptr; }
  // True when the framebuffers are complete.
  bool ok() const { return ok_; }
  // Binds the drawing framebuffer (with depth) for the scene.
  void BindForDrawing() const;
  // Turns what was drawn into the picture and leaves the picture's framebuffer bound; the edge
  // filter smooths along the given edges (see EdgeFilter::Apply).
  void Resolve(const std::vector<glm::vec3>& edgePoints = {}, const std::vector<std::uint32_t>& edgeLines = {}) const;
  // Binds the picture's framebuffer (overlays).
  void BindPicture() const;
  // Copies the picture into the window's framebuffer at an area, black around it.
  void BlitToWindow(int windowWidth, int windowHeight, const Rect& area) const;
  // RGBA8 pixels of the picture, rows bottom to top.
  std::vector<std::uint8_t> ReadPixels() const;

 private:
  int width_, height_, samples_ = 0;
  // The drawing framebuffer: its own colour when multisampled or filtered, else the picture's.
  unsigned drawFbo_ = 0, drawColor_ = 0, depthRb_ = 0;
  unsigned pictureFbo_ = 0, pictureTex_ = 0;
  std::unique_ptr<EdgeFilter> filter_;
  bool ok_ = false;
};
