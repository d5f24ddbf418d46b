#pragma once
#include <SDL_events.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"

class GraphicsContext;
class GLRenderer;
class RenderTarget;

// The engine's renderer: draws every frame through a back end. Window: an
// SDL window with a GL context. Offscreen: surfaceless EGL (llvmpipe when
// there is no GPU) for headless screenshots. Null: draws nothing (headless
// runs without a screenshot). Each frame the scene is drawn into the target,
// resolved into its picture (samples averaged, or the edge filter run), and
// the overlays (the UI) drawn on the picture, which the window shows and
// screenshots read. A frame that ends in a scene load draws nothing and keeps
// the last picture.
class RenderSystem final : public EngineSystem {
 public:
  // Back ends, best first.
  enum class Mode { Window, Offscreen, Null };

  // What to ask for at start-up.
  struct Options {
    Mode mode = Mode::Window;
    // Picture size of the offscreen back end (the window fits its display).
    int width = 720, height = 1280;
    // Multisampling of the drawing target (capped by the GL). None by default: on a software GL
    // 4× samples cost more than the rest of the frame, where the edge filter costs a few percent.
    int samples = 0;
    // Smooths polygon edges after the scene is drawn (EdgeFilter) when the target is not multisampled.
    bool edgeFilter = true;
    bool vsync = true;
    const char* title = "Torvel";
  };

  // Adds the renderer to the engine. A back end that cannot start falls back
  // (window → offscreen when fallbackToOffscreen, else null; offscreen → null)
  // with a log line saying why. Returns the installed system.
  static RenderSystem* Install(const Options& options, bool fallbackToOffscreen = true);
  ~RenderSystem() override;

  // The back end in use.
  Mode mode() const { return mode_; }
  // True when swaps wait for the display (window back end with vsync).
  bool vsync() const;

  void Render() override;
  void OnSceneUnloading() override;
  // Forward of window events (resize, close) from the input system.
  void HandleEvent(const SDL_Event& event);

  // RGBA8 pixels of the last drawn frame, rows bottom to top; empty when
  // nothing has been drawn (null back end or no frame yet).
  std::vector<std::uint8_t> ReadPixels(int* width = nullptr, int* height = nullptr) const;
  // Writes the last frame as PNG; false (logged) when there is none or the file cannot be written.
  bool SaveScreenshot(const std::filesystem::path& file) const;
  // Frames handed to the screen so far (window), or drawn offscreen; 0 for the null back end.
  long presentedFrames() const { return presented_; }
  // Draw calls of the last frame (tests, benchmarks).
  int lastDrawCalls() const;
  // Edges the edge filter smoothed in the last frame (tests, benchmarks).
  int lastEdges() const;
  // Backdrop pictures drawn anew in the last frame, 0 while the kept ones held (tests, benchmarks).
  int lastBackdropsDrawn() const;
  // Waits until the GL has finished every frame given to it (benchmarks time whole frames).
  void Finish() const;
  // Adds a pass drawn after the 3D scene into the same target (the UI), with the target size, and
  // optionally its preparation, run on the CPU while the GL is still drawing the scene.
  void AddOverlayPass(std::function<void(int width, int height)> pass,
                      std::function<void(int width, int height)> prepare = {});

 private:
  RenderSystem() = default;
  void EnsureTarget();
  Mode mode_ = Mode::Null;
  int samples_ = 0;
  bool edgeFilter_ = true;
  bool drewFrame_ = false;
  long presented_ = 0;
  std::unique_ptr<GraphicsContext> context_;
  std::unique_ptr<GLRenderer> renderer_;
  std::unique_ptr<RenderTarget> target_;
  std::vector<std::function<void(int, int)>> overlays_, preparations_;
};
