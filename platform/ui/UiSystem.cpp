/*
 * Connects the UI to the frame at two points: PollInput fits the canvases and processes events,
 * and two callbacks registered with the render system build and draw the list. The prepare
 * callback fills list_ and sets prepared_; the draw callback consumes that flag and builds the
 * list itself when it was not set. Both callbacks look the system up through Engine on each call
 * instead of holding a pointer to it.
 */
#include "platform/ui/UiSystem.h"

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiRenderer.h"

UiSystem* UiSystem::Install() {
  if (auto* existing = Engine::GetSystem<UiSystem>()) return existing;
  InputSystem::Install();
  std::unique_ptr<UiSystem> sys(new UiSystem());
  UiSystem* raw = sys.get();
  Engine::AddSystem(std::move(sys));
  // The engine owns the system by now, so raw is only borrowed.
  raw->AttachOverlay();
  return raw;
}

UiSystem::~UiSystem() { EventSystem::Reset(); }

void UiSystem::AttachOverlay() {
  if (attached_) return;
  RenderSystem* rs = Engine::GetSystem<RenderSystem>();
  // Leaves attached_ false, so the next Render tries again until a render system outside Null mode
  // is there.
  if (!rs || rs->mode() == RenderSystem::Mode::Null) return;
  // The overlay pass runs after the 3D scene, before the frame is resolved,
  // so the UI lands in the window and in screenshots alike.
  rs->AddOverlayPass(
      [](int w, int h) {
        if (auto* ui = Engine::GetSystem<UiSystem>()) ui->DrawOverlay(w, h);
      },
      [](int w, int h) {
        if (auto* ui = Engine::GetSystem<UiSystem>()) ui->PrepareOverlay(w, h);
      });
  attached_ = true;
}

void UiSystem::FitCanvases(int width, int height) {
  for (Canvas* c : Canvas::RootCanvases()) c->FitToScreen(width, height);
}

void UiSystem::PollInput() {
  FitCanvases(Screen::width(), Screen::height());
  EventSystem::Process();
}

void UiSystem::Render() { AttachOverlay(); }

void UiSystem::OnSceneUnloading() { EventSystem::Reset(); }

const UiDrawList& UiSystem::BuildDrawList(int width, int height) {
  // Fitted again because the size of the pass may differ from the Screen size that PollInput used.
  FitCanvases(width, height);
  list_.Clear();
  EventSystem::ForEachGraphic([&](Graphic& g, const Rect* clip) {
    list_.SetClip(clip);
    g.Populate(list_);
  });
  list_.RemoveHidden();
  return list_;
}

void UiSystem::PrepareOverlay(int width, int height) {
  BuildDrawList(width, height);
  prepared_ = true;
}

void UiSystem::DrawOverlay(int width, int height) {
  const bool prepared = prepared_;
  // Cleared ahead of the early returns, so a list prepared for one frame is not taken for a later
  // one's.
  prepared_ = false;
  if (rendererFailed_) return;
  // The overlay pass runs inside the renderer's frame, after LateUpdate, so
  // the list shows where the widgets ended up this frame.
  if (!prepared) BuildDrawList(width, height);
  // Created on the first draw, when a GL context is current. A renderer that is not ok sets
  // rendererFailed_, and later calls return before trying again.
  if (!renderer_) {
    renderer_ = std::make_unique<UiRenderer>();
    if (!renderer_->ok()) {
      rendererFailed_ = true;
      return;
    }
  }
  renderer_->Draw(list_, width, height);
}

int UiSystem::lastDrawCalls() const { return renderer_ ? renderer_->lastDrawCalls() : 0; }
