/*
 * Snaps a scroll bar to evenly spaced pages, one per child of this object. Each Update rebuilds
 * the page values, then either copies the held bar's value into scroll_pos or eases the bar
 * towards the page around it, and last rescales the children. NextList and PreviousList shift
 * scroll_pos and leave moving the bar to Update.
 */
#include "ui/SwipeSlider.h"

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/References.h"
#include "platform/input/Input.h"
#include "platform/ui/Scrollbar.h"

namespace {
constexpr float kEase = 0.1f;
constexpr float kShrunk = 0.8f;

bool InZone(float value, float page, float distance) {
  return value < page + distance / 2 && value > page - distance / 2;
}
}  // namespace

SwipeSlider::SwipeSlider() {
  RegisterOperation("NextList", &SwipeSlider::NextList);
  RegisterOperation("PreviousList", &SwipeSlider::PreviousList);
}

void SwipeSlider::DeclareReferences(References& refs) { refs.Field("scrollbar", scrollbar, References::kRequired); }

void SwipeSlider::Start() { step = 1; }

void SwipeSlider::Update() {
  Scrollbar* bar = scrollbar.get();
  const int n = transform()->childCount();
  if (!bar || n == 0) return;
  // A single page owns the whole bar; 1 / (n - 1) would divide by zero.
  const float distance = n > 1 ? 1.0f / float(n - 1) : 2.0f;
  pos.resize(std::size_t(n));
  for (int i = 0; i < n; ++i) pos[std::size_t(i)] = distance * float(i);

  if (Input::GetMouseButton(0)) {
    const float value = bar->value();
    if (scroll_pos < value) {
      if (value < 0.95f) step += 1;
    } else if (value > 0.05f) {
      step -= 1;
    }
    scroll_pos = value;
  } else {
    // One page matches at most; a bar at 0.3 heading for page 0.5 moves to 0.32 this frame.
    for (float page : pos)
      if (InZone(scroll_pos, page, distance)) bar->SetValue(glm::mix(bar->value(), page, kEase));
  }
  EaseScales(distance);
}

// Indexes pos by child, so Update must size it first.
void SwipeSlider::EaseScales(float distance) {
  const int n = transform()->childCount();
  for (int i = 0; i < n; ++i) {
    if (!InZone(scroll_pos, pos[std::size_t(i)], distance)) continue;
    for (int j = 0; j < n; ++j) {
      Transform* child = transform()->GetChild(j);
      const glm::vec2 target(j == i ? 1.0f : kShrunk);
      const glm::vec2 scale = glm::mix(glm::vec2(child->localScale()), target, kEase);
      child->SetLocalScale({scale, 0});
    }
  }
}

void SwipeSlider::NextList() {
  Scrollbar* bar = scrollbar.get();
  if (!bar || bar->value() >= 0.95f) return;
  step += 1;
  // Lost if the pointer is held at the next Update, which overwrites it with the bar's value.
  scroll_pos += bar->size();
}

void SwipeSlider::PreviousList() {
  Scrollbar* bar = scrollbar.get();
  if (!bar || bar->value() <= 0.05f) return;
  step -= 1;
  scroll_pos -= bar->size();
}
