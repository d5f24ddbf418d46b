#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;

// A frame-rate label: once per update interval of real time it shows the
// mean rate over the frames of that interval and the interval's share per
// frame, "FPS: 59.98, 16.67 ms".
class UIFPS : public ComponentOf<UIFPS> {
 public:
  Ref<Text> _text;
  float _updateInterval = 1;
  double _lastFrameTime = 0;
  // Sum of the per-frame rates (time scale / frame seconds) since the last display.
  float _accumultatedTime = 0;
  float _maxTime = 0;
  float _stepTime = 0;
  // Seconds until the next display.
  float _leftTime = 0;
  int _frames = 60;

  void Awake() override;
  void Update() override;
  void DeclareReferences(References& refs) override;
};
