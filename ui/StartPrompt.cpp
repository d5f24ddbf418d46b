#include "ui/StartPrompt.h"

#include <cmath>

#include "core/RunOutcome.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "play/AutoPlay.h"
#include "play/mc.h"
#include "services/LocalizedText.h"
#include "ui/UI.h"

void StartPrompt::Start() {
  if (AutoPlay::enabled) {
    // The bot starts the level itself.
    if (GameObject* l = label.get()) l->SetActive(false);
    SetEnabled(false);
    return;
  }
  attemptsSeen_ = RunOutcome::endedAttempts;
  if (mc* ball = mc::Instance(); ball && ball->isGameStarted) {
    // A won level started the next one at once.
    phase_ = Phase::Playing;
    if (GameObject* l = label.get()) l->SetActive(false);
    return;
  }
  Show("TAP_TO_START");
}

void StartPrompt::Show(const char* key) {
  if (LocalizedText* t = text.get()) {
    t->textID = key;
    t->UpdateText();
  }
  if (GameObject* l = label.get()) l->SetActive(true);
}

void StartPrompt::Update() {
  if (GameObject* l = label.get(); l && l->activeSelf()) {
    const float pulse = 1.0f + 0.06f * std::sin(static_cast<float>(Time::realtimeSinceStartup()) * 4.0f);
    l->transform()->SetLocalScale({pulse, pulse, 1});
  }
  switch (phase_) {
    case Phase::BeforeStart:
      if (!Input::GetMouseButtonDown(0)) return;
      if (UI* ui = FindObjectOfType<UI>()) ui->GamePlay();
      if (GameObject* l = label.get()) l->SetActive(false);
      phase_ = Phase::Playing;
      return;
    case Phase::Playing:
      if (RunOutcome::endedAttempts == attemptsSeen_) return;
      phase_ = Phase::Ended;
      endedFor_ = 0;
      Show("TAP_TO_CONTINUE");
      return;
    case Phase::Ended:
      endedFor_ += Time::unscaledDeltaTime();
      if (endedFor_ < kContinueDelay || !Input::GetMouseButtonDown(0)) return;
      SceneManager::LoadScene(SceneManager::GetActiveScene().name);
      return;
  }
}
