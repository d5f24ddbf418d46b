#include "ui/StartPrompt.h"

#include <cmath>

#include "platform/core/Time.h"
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
  if (mc* ball = mc::Instance(); ball && ball->isGameStarted) {
    // A won level started the next one at once.
    started_ = true;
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
  if (started_) return;
  // Once the level is under way (whoever started it) a tap is no start: on the
  // win screen it would build the level again under the payout.
  if (mc* ball = mc::Instance(); ball && ball->isGameStarted) {
    if (GameObject* l = label.get()) l->SetActive(false);
    started_ = true;
    return;
  }
  if (!Input::GetMouseButtonDown(0) || Input::IsPointerOverUI()) return;
  if (UI* ui = FindObjectOfType<UI>()) ui->GamePlay();
  if (GameObject* l = label.get()) l->SetActive(false);
  started_ = true;
}
