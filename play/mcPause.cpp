#include "platform/core/Time.h"
#include "platform/store/PlayerPrefs.h"
#include "play/mc.h"
#include "play/mcInternal.h"
#include "services/AdsManager.h"
#include "services/Debug.h"

using namespace mcInternal;

void mc::Pause() {
  Show(gameScenePanel, false);
  Show(coinBtn, false);
  Show(topBanner, false);
  Show(pausePanel, true);
  Time::SetTimeScale(0);
}

// A paused game is often left for good (the phone locked, the battery flat).
void mc::PauseGame() {
  PlayerPrefs::Checkpoint();
  Pause();
  AdsManager::Instance()->ShowInterstitail();
}

// A player who comes back must find the pause screen to resume from: without
// one the round keeps running rather than freezing with no way out. The save
// is checkpointed in every state: in the background the game may never run again.
void mc::OnApplicationPause(bool paused) {
  if (paused) PlayerPrefs::Checkpoint();
  if (!paused || stat != PLAYING) return;
  if (!pausePanel) {
    Debug::LogWarning("mc: focus lost but the scene has no pause screen; the round keeps running");
    return;
  }
  Pause();
}

void mc::ResumeGame() {
  Show(gameScenePanel, true);
  Show(topBanner, true);
  Show(coinBtn, true);
  Show(pausePanel, false);
  Time::SetTimeScale(1);
}
