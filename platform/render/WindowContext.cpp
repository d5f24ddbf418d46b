/*
 * Opens an SDL window with an OpenGL context and shows finished frames in a centred 9:16 area of
 * it. Create builds the window and context, makes the context current and computes the area
 * through UpdateArea. HandleEvent recomputes it when the window's size changes, and Present blits
 * into the area last computed, so window events must reach HandleEvent for the picture to follow a
 * resize.
 */
#include "platform/render/WindowContext.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/RenderTarget.h"

namespace {
constexpr int kReferenceWidth = 720, kReferenceHeight = 1280;

void SetContextAttributes(bool es) {
  // Clears what the previous attempt set, so the desktop GL try starts from SDL's defaults.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Multisampling happens in our own framebuffer; the window's needs no depth or samples.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}
}  // namespace

Rect WindowContext::FitPhoneAspect(int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  int pw = w, ph = h;
  // Cross-multiplied to compare the two shapes without division. A 1920×1080 drawable is too wide:
  // the height stays 1080, the width becomes 607 and x is 656. A 1080×2400 one is too tall: the
  // height becomes 1920 and y is 240.
  if (w * kReferenceHeight > h * kReferenceWidth) {
    pw = std::max(1, h * kReferenceWidth / kReferenceHeight);
  } else {
    ph = std::max(1, w * kReferenceHeight / kReferenceWidth);
  }
  return Rect{float((w - pw) / 2), float((h - ph) / 2), float(pw), float(ph)};
}

std::unique_ptr<WindowContext> WindowContext::Create(const char* title, bool vsync) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Warning(std::string("no display for a window: ") + SDL_GetError());
    return nullptr;
  }
  // Fit the reference size into the display's usable area, keeping its shape.
  int w = kReferenceWidth, h = kReferenceHeight;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // The 1.0 cap means the window is never enlarged past the reference; a usable area of
    // 1920×1040 gives scale 0.8125 and a 585×1040 window.
    const float scale = std::min({1.0f, usable.w / float(kReferenceWidth), usable.h / float(kReferenceHeight)});
    w = std::max(1, int(kReferenceWidth * scale));
    h = std::max(1, int(kReferenceHeight * scale));
  }
  std::unique_ptr<WindowContext> c(new WindowContext());
  for (bool es : {true, false}) {
    // SDL reads these attributes when it creates the window, so each attempt needs a new window,
    // not just a new context.
    SetContextAttributes(es);
    c->window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!c->window_) continue;
    c->context_ = SDL_GL_CreateContext(c->window_);
    if (c->context_) {
      c->es_ = es;
      break;
    }
    SDL_DestroyWindow(c->window_);
    c->window_ = nullptr;
  }
  if (!c->context_) {
    Log::Warning(std::string("no OpenGL ES 3.0 or GL 3.3 context for a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_MakeCurrent(c->window_, c->context_);
  // The swap interval applies to the current context, hence after SDL_GL_MakeCurrent. vsync_
  // records whether the request was accepted, not just made.
  c->vsync_ = vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!vsync) SDL_GL_SetSwapInterval(0);
  c->UpdateArea();
  Log::Info(std::string("window with ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return c;
}

WindowContext::~WindowContext() {
  // The context goes before the window it was created for, and the video subsystem last.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowContext::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void WindowContext::UpdateArea() {
  // Measured in pixels, which on a high-DPI display can outnumber the window's own units.
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  area_ = FitPhoneAspect(drawableWidth_, drawableHeight_);
}

void WindowContext::HandleEvent(const SDL_Event& e) {
  if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(window_) &&
      (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
    UpdateArea();
}

void WindowContext::Present(const RenderTarget& frame) {
  frame.BlitToWindow(drawableWidth_, drawableHeight_, area_);
  SDL_GL_SwapWindow(window_);
}
