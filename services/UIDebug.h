#pragma once
#include "core/SceneGlobalObject.h"
#include "platform/core/Ref.h"

class Image;
class UIFPS;
class UILogger;

// The debug overlay, made on first use from the template "UIDebug" and kept
// across scene loads: a frame-rate label ("FPS") and a log panel ("Log") that
// also carries the "LogUI" label Debug mirrors its lines into.
class UIDebug : public SceneGlobalObject<UIDebug> {
 public:
  Ref<UIFPS> _fps;
  Ref<UILogger> _logger;

  // Names of the log panel and the frame-rate label under the overlay.
  static constexpr const char* kLogPanel = "Log";
  static constexpr const char* kFpsLabel = "FPS";

  // Registers the object template "UIDebug" that GetInstance builds from.
  static void RegisterTemplate();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void DeclareReferences(References& refs) override;

 private:
  // The log panel's backdrop, shown only while the panel has lines.
  Ref<Image> backdrop_;
};
