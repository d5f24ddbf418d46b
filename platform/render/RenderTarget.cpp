/*
 * Builds the framebuffers a frame passes through and moves its pixels between them. The scene is
 * drawn into one framebuffer, brought over to a texture-backed picture, and the picture is then
 * blitted to the window or read back. With neither samples nor a filter both roles fall to the
 * same framebuffer, and Resolve merely binds it. A frame calls BindForDrawing, Resolve, the
 * overlays and then BlitToWindow or ReadPixels, all with the GL context that made the objects
 * current.
 */
#include "platform/render/RenderTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/EdgeFilter.h"

namespace {
// The texture has a single level, so the minifying filter must be one without mipmaps; GL's
// default would leave it incomplete for sampling.
unsigned ColorTexture(int width, int height) {
  unsigned tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  return tex;
}

// Tests whichever framebuffer is bound, so call it while the one just assembled still is.
bool Complete() { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }
}  // namespace

RenderTarget::RenderTarget(int width, int height, int samples, bool edgeFilter)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Asking for 8 where the GL offers 4 gives 4 and the warning below; a negative request becomes
  // 0.
  samples_ = std::clamp(samples, 0, std::max(0, int(maxSamples)));
  if (samples_ < samples)
    Log::WarningOnce("render-samples", "the GL offers " + std::to_string(samples_) + " samples where " +
                                           std::to_string(samples) + " were asked for; edges are drawn with " +
                                           (samples_ > 0 ? "fewer samples" : "no multisampling"));

  pictureTex_ = ColorTexture(width_, height_);
  glGenFramebuffers(1, &pictureFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, pictureFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pictureTex_, 0);
  bool complete = Complete();

  // A filter that fails to start is dropped, and everything below then behaves as if none had been
  // asked for.
  if (samples_ == 0 && edgeFilter) {
    filter_ = std::make_unique<EdgeFilter>();
    if (!filter_->ok()) filter_.reset();
  }
  glGenRenderbuffers(1, &depthRb_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
  // Zero samples gives plain single-sampled storage, so one call serves both cases. The count must
  // match the colour attachment's or the framebuffer is incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width_, height_);
  if (samples_ > 0 || filter_) {
    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    if (samples_ > 0) {
      glGenRenderbuffers(1, &drawColor_);
      glBindRenderbuffer(GL_RENDERBUFFER, drawColor_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor_);
    } else {
      // drawColor_ names a texture here but a renderbuffer in the branch above; the destructor
      // tells them apart by samples_.
      drawColor_ = ColorTexture(width_, height_);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, drawColor_, 0);
    }
  } else {
    drawFbo_ = pictureFbo_;
  }
  // Attaches to the framebuffer bound at this point, so both branches above must arrive with the
  // drawing one bound.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
  complete = complete && Complete();
  if (filter_) {
    // The filter's lines are depth tested against the scene the picture was made of.
    glBindFramebuffer(GL_FRAMEBUFFER, pictureFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    complete = complete && Complete();
  }
  ok_ = complete;
  if (!ok_) Log::Error("the frame buffers for drawing are incomplete; frames stay blank");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderTarget::~RenderTarget() {
  filter_.reset();
  // The names are equal when the scene is drawn straight into the picture; the next line then
  // deletes the shared framebuffer.
  if (drawFbo_ != pictureFbo_) glDeleteFramebuffers(1, &drawFbo_);
  glDeleteFramebuffers(1, &pictureFbo_);
  glDeleteRenderbuffers(1, &depthRb_);
  if (samples_ > 0)
    glDeleteRenderbuffers(1, &drawColor_);
  else if (drawColor_)
    glDeleteTextures(1, &drawColor_);
  glDeleteTextures(1, &pictureTex_);
}

void RenderTarget::BindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::Resolve(const std::vector<glm::vec3>& edgePoints,
                           const std::vector<std::uint32_t>& edgeLines) const {
  // When neither holds, the scene is already in the picture and there is nothing to copy. A
  // multisampled source is averaged by the blit, which requires source and destination rectangles
  // of equal size.
  if (samples_ > 0 || filter_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, pictureFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  if (filter_) {
    // The copy above is the picture; the filter redraws only the bands along the edges.
    glBindFramebuffer(GL_FRAMEBUFFER, pictureFbo_);
    // The filter is given the scene's own texture while the picture is bound for drawing, since GL
    // leaves sampling a texture that is being drawn into undefined.
    filter_->Apply(drawColor_, width_, height_, edgePoints, edgeLines);
  }
  BindPicture();
}

void RenderTarget::BindPicture() const {
  glBindFramebuffer(GL_FRAMEBUFFER, pictureFbo_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::BlitToWindow(int windowWidth, int windowHeight, const Rect& area) const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  const int x0 = int(area.x), y0 = int(area.y), x1 = x0 + int(area.width), y1 = y0 + int(area.height);
  // Only the bars beside a letterboxed picture are cleared: a clear of the whole window costs a
  // pass over every pixel that the picture then covers anyway.
  glEnable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  auto bar = [](int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    glScissor(x, y, w, h);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  // The side bars take the full height and the other two only the span between them, so no pixel
  // is cleared twice. A 450×800 area at x 275 in a 1000×800 window gives two bars 275 wide; the
  // bottom and top ones have height 0 and are skipped.
  bar(0, 0, x0, windowHeight);
  bar(x1, 0, windowWidth - x1, windowHeight);
  bar(x0, 0, x1 - x0, y0);
  bar(x0, y1, x1 - x0, windowHeight - y1);
  // Blits obey the scissor too, so leaving it on would clip the picture to the last bar.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFbo_);
  // Unscaled, nearest sampling copies pixels as they are and costs less than filtering.
  const bool unscaled = x1 - x0 == width_ && y1 - y0 == height_;
  glBlitFramebuffer(0, 0, width_, height_, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, unscaled ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> RenderTarget::ReadPixels() const {
  // Widening the first factor makes the whole product std::size_t; 720×1280 needs 3,686,400 bytes.
  std::vector<std::uint8_t> px(std::size_t(width_) * height_ * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, pictureFbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return px;
}
