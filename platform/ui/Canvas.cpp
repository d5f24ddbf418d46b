/*
 * Keeps a process-wide list of canvases that have been enabled and sizes root rectangles to the
 * screen. OnEnable lists a canvas once, under a fresh order number. RootCanvases filters and sorts
 * that list on each call, so disabled and nested canvases may stay listed without being returned.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace {
std::vector<Ref<Canvas>>& Registry() {
  static std::vector<Ref<Canvas>> list;
  return list;
}
unsigned long g_enableCounter = 0;
}  // namespace

void Canvas::OnEnable() {
  enableOrder_ = ++g_enableCounter;
  auto& list = Registry();
  // Dead canvases are pruned here rather than in OnDisable so a destroyed
  // tree never leaves a dangling entry, whatever order teardown runs in.
  std::erase_if(list, [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
  list.emplace_back(this);
  if (!rectTransform())
    Log::WarningOnce("canvas-no-rect:" + name(), "canvas '" + name() + "' has no RectTransform; it draws nothing");
  // The -1 sizes match no screen, so the next FitToScreen lays the rectangle out again even at an
  // unchanged size and scale.
  fittedWidth_ = fittedHeight_ = -1;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Disabled canvases above are ignored, so a nested canvas counts as a root while the ones over it
// are off.
bool Canvas::isRootCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

void Canvas::FitToScreen(int width, int height) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const auto* scaler = GetComponent<CanvasScaler>();
  const float s = scaler && scaler->enabled() ? scaler->ScaleFor(width, height) : 1.0f;
  if (width == fittedWidth_ && height == fittedHeight_ && s == scale_) return;
  fittedWidth_ = width;
  fittedHeight_ = height;
  scale_ = s;
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetLocalScale({s, s, 1});
  rt->SetAnchoredPosition({width * 0.5f, height * 0.5f});
  // Size times scale covers the screen: 1080 pixels at scale 1.5 give 720 units, centred on pixel
  // 540.
  rt->SetSizeDelta({width / s, height / s});
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::erase_if(Registry(), [](const Ref<Canvas>& c) { return !c; });
  std::vector<Canvas*> out;
  for (const auto& r : Registry()) {
    Canvas* c = r.get();
    if (c && c->isActiveAndEnabled() && c->rectTransform() && c->isRootCanvas()) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
    return a->enableOrder_ < b->enableOrder_;
  });
  return out;
}
