/*
 * Turns the primary mouse button into press, drag, release and click calls on UI components. On
 * button down, Process raycasts through the root canvases, climbs from the hit graphic to a press
 * handler and a drag handler, and keeps both in one static State. Later frames act on that State,
 * not on what now lies under the pointer, until the release clears it. The selected component
 * outlives the release and changes on a later press or a Reset.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace {
struct State {
  Ref<Component> press, drag, selected;
  bool taken = false, dragging = false, eligible = false;
  glm::vec2 pressPos{0}, lastPos{0};
  float threshold = 10;
};

State& S() {
  static State s;
  return s;
}

// Without overlap the size is clamped to zero, so out never gets a negative width or height; the
// result tells whether the overlap has any area.
bool Intersect(const Rect& a, const Rect& b, Rect& out) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  out = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  return x1 > x0 && y1 > y0;
}

// Depth first, an object before its children, which gives drawing order. An inactive object hides
// its whole subtree. The clip passed to fn points into a stack frame of this walk, so a callback
// must copy the rectangle to keep it.
void Visit(Transform* t, const Rect* clip, const std::function<void(Graphic&, const Rect*)>& fn) {
  GameObject* go = t->gameObject();
  if (!go->activeSelf()) return;
  Rect own;
  if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled()) {
    if (auto* rt = dynamic_cast<RectTransform*>(t)) {
      const Rect r = rt->worldRect();
      if (clip)
        Intersect(*clip, r, own);
      else
        own = r;
      clip = &own;
    }
  }
  for (const auto& c : go->components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) fn(*g, clip);
  for (Transform* child : t->children()) Visit(child, clip, fn);
}

// First component from the graphic up that takes presses (or drags).
Component* HandlerFor(const Graphic* hit, bool wantDrag) {
  if (!hit) return nullptr;
  for (Transform* t = hit->transform(); t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get());
          h && c->enabled() && (wantDrag ? h->HandlesDrag() : h->HandlesPress()))
        return c.get();
  return nullptr;
}

PointerHandler* AsHandler(const Ref<Component>& r) { return dynamic_cast<PointerHandler*>(r.get()); }
}  // namespace

void EventSystem::ForEachGraphic(const std::function<void(Graphic&, const Rect*)>& visit) {
  for (Canvas* c : Canvas::RootCanvases()) Visit(c->transform(), nullptr, visit);
}

Graphic* EventSystem::RaycastTop(const glm::vec2& p) {
  Graphic* top = nullptr;
  ForEachGraphic([&](Graphic& g, const Rect* clip) {
    if (!g.raycastTarget()) return;
    if (clip && !(p.x >= clip->xMin() && p.x <= clip->xMax() && p.y >= clip->yMin() && p.y <= clip->yMax())) return;
    // Later graphics draw on top, so the last hit wins and the walk cannot stop at the first.
    if (g.HitTest(p)) top = &g;
  });
  return top;
}

void EventSystem::Process() {
  State& s = S();
  const glm::vec2 pos(Input::mousePosition());
  PointerEventData ev;
  ev.position = pos;
  ev.pressPosition = s.pressPos;
  ev.delta = pos - s.lastPos;

  if (Input::GetMouseButtonDown(0)) {
    Graphic* hit = RaycastTop(pos);
    // Any hit graphic takes the press, even when nothing above it handles presses or drags; both
    // handlers are then null.
    s.taken = hit != nullptr;
    s.press = HandlerFor(hit, false);
    s.drag = HandlerFor(hit, true);
    s.dragging = false;
    s.eligible = true;
    s.pressPos = s.lastPos = pos;
    ev.pressPosition = pos;
    ev.delta = glm::vec2(0);
    // Focus moves to what was pressed; the element that had it lets go first.
    if (s.selected.get() != s.press.get()) {
      Ref<Component> old = s.selected;
      // The new focus is stored before OnDeselect runs, so a callback asking for currentSelected
      // already sees it.
      s.selected = s.press;
      if (auto* h = AsHandler(old)) h->OnDeselect();
    }
    if (auto* h = AsHandler(s.press)) h->OnPointerDown(ev);
  } else if (s.taken && Input::GetMouseButton(0)) {
    if (!s.dragging) {
      // At the default threshold of 10, a move of (6, 8) from the press point has length 10 and
      // begins the drag. OnDrag follows from the next frame on.
      if (s.drag && glm::length(pos - s.pressPos) >= s.threshold) {
        s.dragging = true;
        if (auto* h = AsHandler(s.drag)) h->OnBeginDrag(ev);
        // A separate drag handler takes the pointer over: the pressed component gets its release
        // now and no click later. A component that handles both keeps the press and stays
        // eligible.
        if (s.press.get() != s.drag.get()) {
          s.eligible = false;
          if (auto* h = AsHandler(s.press)) h->OnPointerUp(ev);
          s.press = nullptr;
        }
      }
    } else if (ev.delta != glm::vec2(0)) {
      if (auto* h = AsHandler(s.drag)) h->OnDrag(ev);
    }
  }
  if (s.taken) Input::SetPointerOverUI(true);
  // Not an else branch, so a press and release read in the same frame still complete a click.
  if (s.taken && Input::GetMouseButtonUp(0)) {
    Ref<Component> press = s.press, drag = s.drag;
    const bool dragging = s.dragging, eligible = s.eligible;
    // The state is cleared before the callbacks run on local copies, so they find no press in
    // progress and may call Reset.
    s.press = s.drag = nullptr;
    s.taken = s.dragging = false;
    if (auto* h = AsHandler(press)) {
      h->OnPointerUp(ev);
      // A click needs a fresh raycast at the release point to lead to the same component. The
      // second test of press covers an OnPointerUp that destroyed it.
      if (eligible && press && HandlerFor(RaycastTop(pos), false) == press.get()) h->OnPointerClick(ev);
    }
    if (dragging)
      if (auto* h = AsHandler(drag)) h->OnEndDrag(ev);
  }
  s.lastPos = pos;
}

bool EventSystem::pointerTaken() { return S().taken; }
Component* EventSystem::currentSelected() { return S().selected.get(); }
float EventSystem::dragThreshold() { return S().threshold; }
void EventSystem::SetDragThreshold(float px) { S().threshold = std::max(0.0f, px); }

void EventSystem::Reset() {
  // The threshold is a setting rather than pointer state, so it survives the reset.
  const float threshold = S().threshold;
  S() = State{};
  S().threshold = threshold;
}
