/*
 * Hooks the bot into the building of game scenes and starts the level once per scene, through the
 * start gate if there is one and directly if not.
 */
#include "bot/AutoPlay.h"

#include "bot/AutoPlayer.h"
#include "bot/MenuWalker.h"
#include "music/AudioManager.h"
#include "progression/startGameWithAnimation.h"
#include "scenes/GameScene.h"
#include "services/Debug.h"
#include "tower/Base.h"
#include "ui/UI.h"

void AutoPlay::Install() {
  GameScene::SetBuildHook([] {
    GameObject* bot = GameObject::Create("AutoPlay");
    bot->AddComponent<AutoPlay>();
    bot->AddComponent<AutoPlayer>();
  });
  MenuWalker::Install();
}

void AutoPlay::Uninstall() {
  GameScene::SetBuildHook(nullptr);
  MenuWalker::Uninstall();
  seekHazard = false;
}

void AutoPlay::Update() {
  // A song list open over the game scene covers the start button; the walker closes it first.
  if (started || AudioManager::IsListOpen()) return;
  // Set before the checks below, so there is one attempt only, even when no Base exists.
  started = true;
  Base* base = Base::Instance();
  // More than one platform means the level is already built, and starting it again would be wrong.
  if (!base || base->platforms.size() > 1) return;
  GameObject* holder = GameObject::Find(startGameWithAnimation::kObjectName);
  if (auto* gate = holder ? holder->GetComponent<startGameWithAnimation>() : nullptr) {
    gate->StartAnimation(0);
    return;
  }
  Debug::LogWarning("AutoPlay: no start gate in the scene; the level starts without it");
  if (UI* ui = UI::Instance())
    ui->GamePlay();
  else
    base->StartGame();
}
