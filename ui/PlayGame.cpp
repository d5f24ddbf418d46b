/*
 * Registers three button operations that share one click through Sound's instance; StartGame then
 * loads a scene relative to the active one, so it depends on the build order.
 */
#include "ui/PlayGame.h"

#include "platform/core/SceneManager.h"
#include "ui/Sound.h"

PlayGame::PlayGame() {
  RegisterOperation("StartGame", &PlayGame::StartGame);
  RegisterOperation("Settings", &PlayGame::Settings);
  RegisterOperation("Quit", &PlayGame::Quit);
}

void PlayGame::Click() {
  if (Sound* s = Sound::instance.get()) s->OnButtonPress();
}

void PlayGame::StartGame() {
  Click();
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex + 1);
}

void PlayGame::Settings() { Click(); }

void PlayGame::Quit() { Click(); }
