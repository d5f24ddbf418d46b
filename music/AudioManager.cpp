#include "music/AudioManager.h"

#include "core/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/References.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"

namespace {
// The game scene, where choosing or skipping only closes the list.
constexpr int kGameScene = 4;
constexpr int kStoreScene = 2;
constexpr int kLevelScene = 3;
// The list closes this long after the next scene is asked for, once that scene runs.
constexpr float kCloseDelay = 0.02f;
}  // namespace

AudioManager::AudioManager() {
  RegisterOperation("OpenList", &AudioManager::OpenList);
  RegisterOperation("CloseList", &AudioManager::CloseList);
  RegisterOperation("Skip", &AudioManager::Skip);
  RegisterOperation("PauseAudioManager", &AudioManager::PauseAudioManager);
  RegisterOperation("UnPauseAudioManager", &AudioManager::UnPauseAudioManager);
  RegisterOperation("StopAudioManager", &AudioManager::StopAudioManager);
  RegisterOperation("MuteAudioManager", &AudioManager::MuteAudioManager);
  RegisterOperation("UnMuteAudioManager", &AudioManager::UnMuteAudioManager);
}

void AudioManager::DeclareReferences(References& refs) {
  refs.Field("adSource", adSource, References::kRequired);
  refs.Field("soundPanel", soundPanel, References::kRequired);
  refs.Field("listImage", listImage, References::kOptional);
  refs.Field("SkipBtn", SkipBtn, References::kOptional);
}

// A scene built with its own player while one survives from earlier: the first keeps playing, the copy goes.
void AudioManager::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  if (transform()->parent()) transform()->SetParent(nullptr, true);
  DontDestroyOnLoad(gameObject());
  if (!adSource) adSource = GetComponent<AudioSource>();
  if (adSource) adSource->SetMute(PlayerPrefs::GetInt(PrefKeys::MusicOn, 1) != 1);
}

void AudioManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

AudioManager* AudioManager::Instance() {
  if (instance) return instance.get();
  if (AudioManager* found = FindObjectOfType<AudioManager>(true)) {
    instance = found;
    if (found->transform()->parent()) found->transform()->SetParent(nullptr, true);
    DontDestroyOnLoad(found->gameObject());
    return found;
  }
  return nullptr;
}

bool AudioManager::IsListOpen() {
  AudioManager* player = Instance();
  if (!player) return false;
  Transform* root = player->transform();
  if (root->childCount() == 0) return false;
  Transform* list = root->GetChild(0);
  return list->childCount() > 0 && list->GetChild(0)->gameObject()->activeInHierarchy();
}

void AudioManager::ShowList(bool open) {
  if (GameObject* panel = soundPanel.get()) panel->SetActive(open);
  if (GameObject* skip = SkipBtn.get()) skip->SetActive(open);
  if (Image* image = listImage.get()) image->SetEnabled(open);
}

void AudioManager::OpenList() { ShowList(true); }

void AudioManager::CloseList() { ShowList(false); }

void AudioManager::Skip() {
  if (SceneManager::GetActiveScene().buildIndex == kGameScene) {
    CloseList();
  } else {
    SceneManager::LoadScene(skipedAudio ? kLevelScene : kStoreScene);
    Invoke("CloseList", kCloseDelay);
  }
  PauseAudioManager();
}

void AudioManager::PauseAudioManager() {
  if (AudioSource* source = adSource.get()) source->Pause();
}

void AudioManager::UnPauseAudioManager() {
  if (AudioSource* source = adSource.get()) source->UnPause();
}

void AudioManager::StopAudioManager() {
  if (AudioSource* source = adSource.get()) source->Stop();
}

void AudioManager::MuteAudioManager() {
  if (AudioSource* source = adSource.get()) source->SetMute(true);
  PlayerPrefs::SetInt(PrefKeys::admute, 1);
}

void AudioManager::UnMuteAudioManager() {
  if (AudioSource* source = adSource.get()) source->SetMute(false);
  PlayerPrefs::SetInt(PrefKeys::admute, 0);
}

bool AudioManager::IsSoundCompleted() const {
  const AudioSource* source = adSource.get();
  return !source || !source->isPlaying();
}

void AudioManager::ResetClassState() {
  instance = nullptr;
  skipedAudio = false;
}
