#include "bot/AutoPlay.h"

#include "bot/AutoPlayer.h"
#include "scenes/GameScene.h"
#include "tower/Base.h"
#include "ui/UI.h"

void AutoPlay::Install() {
  GameScene::SetBuildHook([] {
    GameObject* bot = GameObject::Create("AutoPlay");
    bot->AddComponent<AutoPlay>();
    bot->AddComponent<AutoPlayer>();
  });
}

void AutoPlay::Uninstall() {
  GameScene::SetBuildHook(nullptr);
  seekHazard = false;
}

void AutoPlay::Update() {
  if (started) return;
  started = true;
  Base* base = Base::Instance();
  if (!base || base->platforms.size() > 1) return;
  if (UI* ui = UI::Instance())
    ui->GamePlay();
  else
    base->StartGame();
}
