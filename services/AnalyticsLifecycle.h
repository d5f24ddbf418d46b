#pragma once
#include "platform/core/GameObject.h"

// The analytics SDK's own lifecycle component: it holds tracking while the
// application is paused and resumes it with the application. The game
// records no analytics events through it.
class AnalyticsLifecycle : public ComponentOf<AnalyticsLifecycle> {
 public:
  void OnApplicationPause(bool paused) override;
};
