#pragma once
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/ui/UiDrawList.h"

class UiRenderer;

// The UI's place in the frame. At the start of the frame (after input) it
// fits every canvas to the screen and routes the pointer to the widgets; in
// the renderer's overlay pass (after the 3D scene) it builds the frame's draw
// list from the canvases and draws it.
class UiSystem final : public EngineSystem {
 public:
  // Adds the system once (after the input system, which it installs when
  // missing, so widgets see this frame's presses); returns it.
  static UiSystem* Install();
  ~UiSystem() override;

  void PollInput() override;
  void Render() override;
  void OnSceneUnloading() override;

  // Fits every root canvas to a screen of that size.
  static void FitCanvases(int width, int height);
  // Fills the draw list from the canvases for a screen of that size.
  const UiDrawList& BuildDrawList(int width, int height);
  // The list of the last build.
  const UiDrawList& drawList() const { return list_; }
  // Builds the list ahead of DrawOverlay, while the GL is busy with the scene.
  void PrepareOverlay(int width, int height);
  // Draws the list (built now unless prepared this frame) with GL into the bound framebuffer (a
  // context must be current).
  void DrawOverlay(int width, int height);
  // Draw calls of the last overlay.
  int lastDrawCalls() const;
  // True once the renderer runs the overlay pass.
  bool overlayAttached() const { return attached_; }

 private:
  UiSystem() = default;
  void AttachOverlay();

  UiDrawList list_;
  std::unique_ptr<UiRenderer> renderer_;
  bool rendererFailed_ = false;
  bool prepared_ = false;
  bool attached_ = false;
};
