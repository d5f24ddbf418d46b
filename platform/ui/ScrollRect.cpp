/*
 * Moves a content rectangle inside a viewport by drag, glide, spring or scroll bar. The drag
 * handlers place the content directly, and LateUpdate does the rest once per frame: it takes over
 * moved bars, springs or glides the content, measures the drag speed and writes the bars back.
 * Offset is the shared test for the ends, giving the shift that would bring the content back in
 * range. Bounds are compared in viewport space, but movement is applied to the content's anchored
 * position. The order inside LateUpdate matters, since the next frame compares against the
 * position and bar values stored at its end.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/References.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace {
// Pulling past an end moves the content less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result approaches viewSize but never passes it: a pull of 100 in a view of 200 gives (1 -
  // 1 / 1.275) * 200, about 43.
  return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step reached or passed the target from either side; landing exactly on it with
  // zero speed prevents an overshoot. The division needs dt above 0, which LateUpdate checks.
  if ((target - current > 0) == (out > target)) {
    out = target;
    speed = (out - target) / dt;
  }
  return out;
}
}  // namespace

void ScrollRect::DeclareReferences(References& refs) {
  refs.Field("content", content_, References::kRequired);
  refs.Field("viewport", viewport_, References::kOptional);
  refs.Field("horizontalScrollbar", hBar_, References::kOptional);
  refs.Field("verticalScrollbar", vBar_, References::kOptional);
  onValueChanged_.DeclareReferences(refs, "onValueChanged");
}

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

Rect ScrollRect::ContentBounds() const {
  const RectTransform* view = viewport();
  const RectTransform* c = content_.get();
  if (!view || !c) return Rect{};
  glm::vec2 corners[4];
  c->GetWorldCorners(corners);
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const auto& p : corners) {
    const glm::vec2 l = view->ScreenToLocal(p);
    lo = glm::min(lo, l);
    hi = glm::max(hi, l);
  }
  // Content smaller than the view is treated as view-sized around its pivot,
  // so it rests at its anchored place instead of sliding to an end.
  const Rect v = view->rect();
  const glm::vec2 viewSize{v.width, v.height};
  const glm::vec2 size = hi - lo;
  const glm::vec2 pivot = c->pivot();
  for (int a = 0; a < 2; ++a) {
    // Content 60 wide in a view of 100 with pivot 0.5 grows by 20 on each side; with pivot 0 it
    // grows only at the high end.
    if (size[a] < viewSize[a]) {
      const float grow = viewSize[a] - size[a];
      lo[a] -= grow * pivot[a];
      hi[a] += grow * (1 - pivot[a]);
    }
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 ScrollRect::Offset(const glm::vec2& delta) const {
  glm::vec2 offset(0);
  if (movement_ == MovementType::Unrestricted) return offset;
  const RectTransform* view = viewport();
  if (!view || !content_) return offset;
  const Rect v = view->rect();
  const Rect b = ContentBounds();
  const bool axes[2] = {horizontal_, vertical_};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    const float lo = (a ? b.yMin() : b.xMin()) + delta[a], hi = (a ? b.yMax() : b.xMax()) + delta[a];
    // With the view at 0..100 and content at 0..300, a delta of 20 leaves a gap at the low end and
    // gives -20; a delta of -250 puts the high end at 50 and gives 50. The bounds are at least
    // view-sized, so both ends cannot gap at once.
    const float minOffset = (a ? v.yMin() : v.xMin()) - lo;
    const float maxOffset = (a ? v.yMax() : v.xMax()) - hi;
    if (minOffset < -0.001f)
      offset[a] = minOffset;
    else if (maxOffset > 0.001f)
      offset[a] = maxOffset;
  }
  return offset;
}

void ScrollRect::SetContentPosition(const glm::vec2& p) {
  RectTransform* c = content_.get();
  if (!c) return;
  glm::vec2 next = c->anchoredPosition();
  // An axis that is switched off keeps its present position, whatever the caller asks for.
  if (horizontal_) next.x = p.x;
  if (vertical_) next.y = p.y;
  if (next == c->anchoredPosition()) return;
  c->SetAnchoredPosition(next);
  onValueChanged_.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  RectTransform* view = viewport();
  if (!view || !content_) return;
  dragging_ = true;
  // Grabbing the content stops a running glide. prevPosition_ is reset too, so the first speed
  // sample covers only the drag.
  velocity_ = glm::vec2(0);
  pointerStart_ = view->ScreenToLocal(e.position);
  contentStart_ = content_->anchoredPosition();
  prevPosition_ = contentStart_;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  RectTransform* view = viewport();
  if (!dragging_ || !view || !content_) return;
  // Worked out from the start of the drag rather than the last event, so the rubber resistance
  // does not build up from event to event.
  glm::vec2 position = contentStart_ + (view->ScreenToLocal(e.position) - pointerStart_);
  const glm::vec2 offset = Offset(position - content_->anchoredPosition());
  // This puts the content exactly at its end, which is all Clamped needs. Elastic then gives part
  // of the pull back: an offset of -100 in a view of 200 leaves the content about 43 past the end.
  position += offset;
  if (movement_ == MovementType::Elastic) {
    const Rect v = view->rect();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, v.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, v.height);
  }
  SetContentPosition(position);
}

// velocity_ is kept, so LateUpdate carries on with the speed measured during the drag.
void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = glm::vec2(0);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.get();
  if (!c) return;
  // A bar moved by the player or by game code since the last frame leads.
  if (hBar_ && hBar_->value() != hBarValue_ && hBarValue_ >= 0) SetHorizontalNormalizedPosition(hBar_->value());
  // The stored values are -1 until the first SyncScrollbars, so a bar's initial value does not
  // scroll the content.
  if (vBar_ && vBar_->value() != vBarValue_ && vBarValue_ >= 0) SetVerticalNormalizedPosition(vBar_->value());

  const float dt = Time::unscaledDeltaTime();
  // A frame without elapsed time skips the motion, which divides by dt, but still records the
  // position and updates the bars.
  if (dt > 0) {
    const glm::vec2 offset = Offset(glm::vec2(0));
    if (!dragging_ && (offset != glm::vec2(0) || velocity_ != glm::vec2(0))) {
      glm::vec2 position = c->anchoredPosition();
      for (int a = 0; a < 2; ++a) {
        // Past an end the spring takes over from the glide, starting with the glide's speed so the
        // handover is smooth.
        if (movement_ == MovementType::Elastic && offset[a] != 0) {
          float speed = velocity_[a];
          position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity_, dt);
          if (std::abs(speed) < 1) speed = 0;
          velocity_[a] = speed;
        } else if (inertia_) {
          // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed
          // of 1000 is 135 after one second, however many frames that took.
          velocity_[a] *= std::pow(deceleration_, dt);
          if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
          position[a] += velocity_[a] * dt;
        } else {
          velocity_[a] = 0;
        }
      }
      if (movement_ == MovementType::Clamped) {
        // Corrects the new position before it is applied, so listeners never see the glide
        // overshoot, and ends the glide on the axis that hit its end.
        const glm::vec2 o = Offset(position - c->anchoredPosition());
        position += o;
        for (int a = 0; a < 2; ++a)
          if (o[a] != 0) velocity_[a] = 0;
      }
      SetContentPosition(position);
    }
    if (dragging_ && inertia_) {
      const glm::vec2 now = (c->anchoredPosition() - prevPosition_) / dt;
      // Blends in the newest speed by 10 * dt, so 0.02 s weighs 0.2 and 0.1 s or more replaces the
      // old value. Holding still before release therefore lets the speed fade.
      velocity_ = glm::mix(velocity_, now, std::min(1.0f, dt * 10));
    }
  }
  prevPosition_ = c->anchoredPosition();
  SyncScrollbars();
}

glm::vec2 ScrollRect::normalizedPosition() {
  const RectTransform* view = viewport();
  if (!view || !content_) return glm::vec2(0);
  const Rect v = view->rect();
  const Rect b = ContentBounds();
  glm::vec2 out(0);
  const float spanX = b.width - v.width, spanY = b.height - v.height;
  // Content 300 wide with its left edge 50 before that of a 100 wide view gives 50 / 200 = 0.25.
  // Without room to scroll the division is skipped and the result is 0 or 1.
  out.x = spanX > 0.001f ? (v.xMin() - b.xMin()) / spanX : (v.xMin() > b.xMin() ? 1.0f : 0.0f);
  out.y = spanY > 0.001f ? (v.yMin() - b.yMin()) / spanY : (v.yMin() > b.yMin() ? 1.0f : 0.0f);
  return out;
}

void ScrollRect::SetNormalizedPosition(const glm::vec2& p) {
  SetHorizontalNormalizedPosition(p.x);
  SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }

void ScrollRect::SetNormalizedAxis(int a, float value) {
  RectTransform* view = viewport();
  RectTransform* c = content_.get();
  if (!view || !c) return;
  const Rect v = view->rect();
  const Rect b = ContentBounds();
  const float span = a ? b.height - v.height : b.width - v.width;
  // The inverse of normalizedPosition: 0.25 of a span of 200 puts the content's low edge 50 before
  // the view's. The value is not clamped, and the horizontal and vertical switches are not
  // consulted.
  const float target = (a ? v.yMin() : v.xMin()) - value * span;
  glm::vec2 pos = c->anchoredPosition();
  pos[a] += target - (a ? b.yMin() : b.xMin());
  // Tiny differences are ignored, so rounding does not cause moves and events.
  if (std::abs(pos[a] - c->anchoredPosition()[a]) > 0.01f) {
    c->SetAnchoredPosition(pos);
    onValueChanged_.Invoke(normalizedPosition());
  }
}

void ScrollRect::SyncScrollbars() {
  const RectTransform* view = viewport();
  if (!view || !content_) return;
  const Rect v = view->rect();
  const Rect b = ContentBounds();
  const glm::vec2 n = normalizedPosition();
  if (Scrollbar* h = hBar_.get()) {
    h->SetSize(b.width > 0 ? std::clamp(v.width / b.width, 0.0f, 1.0f) : 1);
    h->SetValueWithoutNotify(n.x);
    // Read back because the bar clamps: a pull past the end may give -0.1 but is stored as 0.
    // Keeping the raw number would look like a moved bar next frame.
    hBarValue_ = h->value();
  }
  if (Scrollbar* s = vBar_.get()) {
    s->SetSize(b.height > 0 ? std::clamp(v.height / b.height, 0.0f, 1.0f) : 1);
    s->SetValueWithoutNotify(n.y);
    vBarValue_ = s->value();
  }
}
