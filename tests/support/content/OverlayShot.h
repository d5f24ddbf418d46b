#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class OffscreenContext;
class UiSystem;

// The real game scene (level 1, seed 3, English) readied for the render tests
// that count the pixels of its screens, and its UI layers drawn offscreen over
// a white 720x1280 screen. The test loads the scene (GameSceneHarness::Load)
// and undoes it all with GameSceneHarness::Reset and Screen::Reset.
class OverlayShot {
 public:
  // Null when this machine has no offscreen GL.
  static std::unique_ptr<OverlayShot> Open();
  ~OverlayShot();

  // The UI layers as they stand, bottom row first; saved as PNG when the variable names a file.
  std::vector<std::uint8_t> Draw(const char* shotVariable);

 private:
  OverlayShot() = default;
  std::unique_ptr<OffscreenContext> context_;
  UiSystem* system_ = nullptr;
};
