#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;

// A frame-rate overlay: counts frames over fpsMeasuringDelta seconds and
// shows "FPS: 60.00, 16.67 ms" in orange near the top middle of the screen,
// on a canvas of its own drawn over everything else.
class Fps : public ComponentOf<Fps> {
 public:
  static inline Ref<Fps> instance;

  float fpsMeasuringDelta = 2;
  float timePassed = 0;
  int m_FrameCount = 0;
  float m_FPS = 0;
  float m_FrameTime = 0;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void DeclareReferences(References& refs) override;

  // The overlay's label (made at Start).
  Text* label() const { return label_.get(); }

 private:
  void MakeOverlay();

  Ref<Text> label_;
};
