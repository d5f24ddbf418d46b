/*
 * Brings up an OpenGL ES 3 context on Mesa's surfaceless EGL platform, with no window behind it.
 * Create works through display, initialisation, API, config and context in that order; where it
 * gives up, it logs the EGL error, undoes the earlier steps and returns null. The finished object
 * owns the display connection and the context, and its destructor releases both.
 */
#include "platform/render/OffscreenContext.h"

// libEGL directly: libepoxy cannot resolve EGL 1.5 entry points before a display exists.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <string>

#include "platform/core/Log.h"

namespace {
// eglGetError reports on the latest EGL call of this thread, so this has to run before clean-up
// such as eglTerminate.
std::string EglError(const char* what) {
  char buf[64];
  std::snprintf(buf, sizeof buf, " (EGL error 0x%04x)", eglGetError());
  return std::string(what) + buf;
}
}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height) {
  EGLDisplay dpy = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (dpy == EGL_NO_DISPLAY) {
    Log::Warning(EglError("offscreen rendering: no surfaceless EGL display"));
    return nullptr;
  }
  EGLint major = 0, minor = 0;
  if (!eglInitialize(dpy, &major, &minor)) {
    Log::Warning(EglError("offscreen rendering: EGL does not start"));
    return nullptr;
  }
  // eglCreateContext makes a context for whichever API is bound at that moment.
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    Log::Warning(EglError("offscreen rendering: EGL has no OpenGL ES"));
    eglTerminate(dpy);
    return nullptr;
  }
  const EGLint attribs[] = {EGL_RENDERABLE_TYPE,
                            EGL_OPENGL_ES3_BIT,
                            EGL_SURFACE_TYPE,
                            EGL_PBUFFER_BIT,
                            EGL_RED_SIZE,
                            8,
                            EGL_GREEN_SIZE,
                            8,
                            EGL_BLUE_SIZE,
                            8,
                            EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // Finding no config is not fatal: the context is then requested with EGL_NO_CONFIG_KHR, which
  // leaves the decision to the driver.
  if (!eglChooseConfig(dpy, attribs, &config, 1, &count) || count < 1) config = nullptr;
  const EGLint ctxAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  EGLContext ctx = eglCreateContext(dpy, config ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, ctxAttribs);
  if (ctx == EGL_NO_CONTEXT) {
    Log::Warning(EglError("offscreen rendering: no OpenGL ES 3 context"));
    eglTerminate(dpy);
    return nullptr;
  }
  if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
    Log::Warning(EglError("offscreen rendering: the context cannot be made current"));
    eglDestroyContext(dpy, ctx);
    eglTerminate(dpy);
    return nullptr;
  }
  std::unique_ptr<OffscreenContext> c(new OffscreenContext());
  c->display_ = dpy;
  c->context_ = ctx;
  // The size is only reported through width() and height(); no EGL surface is made with it.
  c->width_ = width;
  c->height_ = height;
  return c;
}

OffscreenContext::~OffscreenContext() {
  // EGL puts off destroying a context that is still current, so it is released first.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display_, context_);
  eglTerminate(display_);
}

void OffscreenContext::MakeCurrent() { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_); }
