/*
 * Passes the application's pause and resume signals on to the analytics session.
 */
#include "services/AnalyticsLifecycle.h"

#include "platform/ads/AnalyticsSession.h"

void AnalyticsLifecycle::OnApplicationPause(bool paused) {
  if (paused)
    AnalyticsSession::Suspend();
  else
    AnalyticsSession::Resume();
}
