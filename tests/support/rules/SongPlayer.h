#pragma once
#include "music/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

// A song player shaped as the list expects, its list closed: its first child the list root,
// whose first child holds the panels.
inline AudioManager* MakeSongPlayer() {
  GameObject* root = GameObject::Create("AudioManager");
  root->SetActive(false);
  auto* player = root->AddComponent<AudioManager>();
  player->adSource = root->AddComponent<AudioSource>();
  GameObject* list = GameObject::Create("SongList", root->transform());
  player->soundPanel = GameObject::Create("Panels", list->transform());
  player->soundPanel->SetActive(false);
  root->SetActive(true);
  return player;
}
