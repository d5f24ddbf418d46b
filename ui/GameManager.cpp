#include "ui/GameManager.h"

#include <string>

#include "core/PrefKeys.h"
#include "music/AudioManager.h"
#include "platform/core/References.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "play/NowSkinIndex.h"
#include "play/mc.h"
#include "tower/Base.h"
#include "ui/ChStore.h"

GameManager::GameManager() { RegisterOperation("OnExit", &GameManager::OnExit); }

void GameManager::DeclareReferences(References& refs) { refs.Field("players", players, References::kOptional); }

void GameManager::Awake() { player = PlayerPrefs::GetInt(PrefKeys::Player1); }

void GameManager::Start() {
  // The store's reading of "Player1": a value that names no character shows the free one.
  const int shown = ChStore::SelectedCharacter();
  for (std::size_t i = 0; i < players.size(); ++i)
    if (GameObject* model = players[i].get()) model->SetActive(static_cast<int>(i) == shown);
}

// A won level leaves go2Next set for the reload that plays the next one; leaving instead must not
// carry it over, or the next game scene would start play at once, past the start gate and its
// spirit charge. The pause screen leaves the time scale at 0, which would hold every delayed
// step of the menus.
void GameManager::OnExit() {
  LeaveGameScene(kHomeScene);
  if (AudioManager* songs = AudioManager::Instance()) songs->PauseAudioManager();
}

void GameManager::LeaveGameScene(int buildIndex) {
  if (Base* base = FindObjectOfType<Base>(true)) Destroy(base->gameObject());
  if (mc* ball = FindObjectOfType<mc>(true)) Destroy(ball->gameObject());
  if (NowSkinIndex* index = FindObjectOfType<NowSkinIndex>(true)) Destroy(index->gameObject());
  mc::go2Next = false;
  mc::stat = mc::WAITTING;
  Time::SetTimeScale(1);
  SceneManager::LoadScene(buildIndex);
}
