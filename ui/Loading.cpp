/*
 * Schedules the scene change and, in the start-up scene, the ad panel, while Update fills the bar
 * alongside. elapsed_ is reset in Start together with the delays, so bar and load count from the
 * same moment.
 */
#include "ui/Loading.h"

#include <algorithm>

#include "core/PrefKeys.h"
#include "platform/core/References.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"

namespace {
constexpr int kStartUpScene = 0;
}

Loading::Loading() {
  RegisterOperation("ShowAdPanel", &Loading::ShowAdPanel);
  RegisterOperation("LoadNextScene", &Loading::LoadNextScene);
}

void Loading::DeclareReferences(References& refs) {
  refs.Field("adPanel", adPanel, References::kOptional);
  refs.Field("progressBar", progressBar, References::kOptional);
}

void Loading::Start() {
  elapsed_ = 0;
  if (GameObject* panel = adPanel.get()) panel->SetActive(false);
  // The panel comes at 3 seconds and the next scene at 7.8, so it is up for at most 4.8 seconds.
  if (SceneManager::GetActiveScene().buildIndex == kStartUpScene) Invoke("ShowAdPanel", kAdPanelSeconds);
  Invoke("LoadNextScene", kNextSceneSeconds);
}

// Scaled time, as the delayed load counts it, so the bar is full when the next scene comes.
void Loading::Update() {
  elapsed_ += Time::deltaTime();
  // After 3.9 seconds the fill is 3.9 / 7.8 = 0.5. The clamp holds it at 1 if a frame runs past
  // the end.
  if (Image* bar = progressBar.get()) bar->SetFillAmount(std::clamp(elapsed_ / kNextSceneSeconds, 0.0f, 1.0f));
}

void Loading::ShowAdPanel() {
  // Any stored value other than 0 leaves the panel hidden, as Start set it.
  if (PlayerPrefs::GetInt(PrefKeys::NoAds) != 0) return;
  if (GameObject* panel = adPanel.get()) panel->SetActive(true);
}

void Loading::LoadNextScene() { SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex + 1); }
