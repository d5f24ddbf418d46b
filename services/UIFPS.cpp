#include "services/UIFPS.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/References.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

// Unset, Awake takes the Text beside it or makes one.
void UIFPS::DeclareReferences(References& refs) { refs.Field("_text", _text, References::kOptional); }

void UIFPS::Awake() {
  _text = GetComponent<Text>();
  if (!_text) {
    Text* t = gameObject()->AddComponent<Text>();
    t->SetFont("Arial");
    t->SetFontSize(40);
    t->SetAlignment(TextAnchor::MiddleLeft);
    t->SetColor({0, 1, 0, 1});
    t->SetBold(true);
    t->SetHorizontalOverflow(Text::HorizontalWrap::Overflow);
    t->SetRaycastTarget(false);
    t->SetText("FPS: 99, 99 ms");
    _text = t;
  }
  // Counting from now, not from start-up, so a label made late does not
  // report the whole run as its first frame.
  _lastFrameTime = Time::realtimeSinceStartup();
}

void UIFPS::Update() {
  _stepTime = float(Time::realtimeSinceStartup() - _lastFrameTime);
  _lastFrameTime = Time::realtimeSinceStartup();
  // Two updates at one moment carry no rate (and would divide by zero).
  if (_stepTime <= 0) return;
  _leftTime -= _stepTime;
  _accumultatedTime += Time::timeScale() / _stepTime;
  ++_frames;
  _maxTime = std::max(_maxTime, _stepTime);
  if (_leftTime > 0) return;
  char line[64];
  std::snprintf(line, sizeof line, "FPS: %.2f, %.2f ms", _accumultatedTime / float(_frames),
                _updateInterval / float(_frames) * 1000.0f);
  if (Text* t = _text.get()) t->SetText(line);
  _accumultatedTime = 0;
  _maxTime = 0;
  _leftTime = _updateInterval;
  _frames = 0;
}
