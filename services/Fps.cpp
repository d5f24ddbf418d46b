#include "services/Fps.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/References.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/PerformanceRecoder.h"

namespace {
// Above every scene canvas: a diagnostic must stay readable.
constexpr int kOverlayOrder = 32000;
}  // namespace

// The overlay makes its own label at Start when none is set.
void Fps::DeclareReferences(References& refs) { refs.Field("label", label_, References::kOptional); }

void Fps::Start() {
  timePassed = 0;
  instance = this;
  PerformanceRecoder::Clear();
  if (!label_) MakeOverlay();
}

// The label sits in screen pixels, like a GUI label: a canvas without a
// scaler makes one unit one pixel, and anchoring at the top middle keeps its
// left edge at half the screen width minus 40 whatever the screen size.
void Fps::MakeOverlay() {
  GameObject* canvasObject = GameObject::CreateWith<RectTransform>("FpsOverlay", transform());
  canvasObject->AddComponent<Canvas>()->SetSortingOrder(kOverlayOrder);
  GameObject* labelObject = GameObject::CreateWith<RectTransform>("FpsLabel", canvasObject->transform());
  auto* rect = static_cast<RectTransform*>(labelObject->transform());
  rect->SetAnchors({0.5f, 1}, {0.5f, 1});
  rect->SetPivot({0, 1});
  rect->SetSizeDelta({200, 200});
  rect->SetAnchoredPosition({-40, 0});
  Text* text = labelObject->AddComponent<Text>();
  text->SetFontSize(40);
  text->SetColor({1, 0.5f, 0, 1});
  text->SetRaycastTarget(false);
  label_ = text;
}

void Fps::Update() {
  ++m_FrameCount;
  // Real frame time: the meter must keep counting while the game is paused.
  timePassed += Time::unscaledDeltaTime();
  if (timePassed > fpsMeasuringDelta) {
    m_FPS = float(m_FrameCount) / timePassed;
    m_FrameTime = 1000.0f / m_FPS;
    timePassed = 0;
    m_FrameCount = 0;
  }
}

void Fps::LateUpdate() {
  Text* text = label_.get();
  if (!text) return;
  char line[64];
  std::snprintf(line, sizeof line, "FPS: %.2f, %.2f ms", m_FPS, m_FrameTime);
  text->SetText(line);
}
