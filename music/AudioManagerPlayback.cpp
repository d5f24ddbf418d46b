/*
 * Plays, pauses and stops songs and keeps the list's marks in step with the source. A press on a
 * song button arrives with the button itself, whose name is the song number; PlaySelectedSong
 * turns that number into a clip and starts it. The last chosen button is remembered in
 * lastselectedsound, which is how a second press is told from a new choice and how pausing finds
 * the marks to change. Leaving the list loads the next scene and closes the overlay shortly
 * afterwards.
 */
#include "core/PrefKeys.h"
#include "music/AudioManager.h"
#include "music/AudioManagerInternal.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "services/Debug.h"
#include "services/LanguageLocalizationManager.h"

using namespace AudioManagerInternal;

void AudioManager::PlaySound(GameObject* button) {
  if (!button) return;
  AudioSource* source = adSource.get();
  // A press on the chosen song toggles it: if song 5 is playing it pauses and shows the stopped
  // mark, and the next press resumes it from there. The state is read before the marks change.
  if (lastselectedsound.get() == button) {
    const bool playing = source && source->isPlaying();
    MarkPlaying(button, !playing);
    if (source) playing ? source->Pause() : source->UnPause();
    return;
  }
  // The old button is unmarked while lastselectedsound still points to it; the field is
  // overwritten further down.
  if (GameObject* previous = lastselectedsound.get()) {
    MarkPlaying(previous, false);
    if (source) source->Stop();
  }
  sound_no = Number(button);
  PlaySelectedSong(sound_no);
  MarkPlaying(button, true);
  lastselectedsound = button;
  // Songs 1 to 31 have a disc of their own, so 31 looks for "Cd/31" and 32 for "Cd/cd". If the
  // sprite is not found, the previous picture stays.
  if (Image* disc = cdImage.get())
    if (auto sprite = SpriteAtlas::Find(sound_no <= kPicturedSongs ? "Cd/" + std::to_string(sound_no) : "Cd/cd"))
      disc->SetSprite(sprite);
}

// Shipped songs stream from the resources, imported ones from the data folder. A file that is gone
// plays nothing; the list says so on the button.
void AudioManager::PlaySelectedSong(int songNumber) {
  const std::string name = PlayerPrefs::GetString(std::to_string(songNumber));
  // With 31 shipped songs, number 31 is loaded by its stored name, while number 32 is read from
  // Songs/32.mp3 in the data folder. An imported song's display name therefore plays no part in
  // finding its file.
  if (songNumber <= ResourceSongCount()) {
    tempClip = AudioClip::Load("Songs/" + name, AudioClip::LoadType::Streaming);
  } else {
    const auto file = Resources::persistentDataPath() / "Songs" / (std::to_string(songNumber) + ".mp3");
    tempClip = AudioClip::LoadFromFile("file://" + file.string(), AudioClip::LoadType::Streaming);
  }
  // Returns before the source is touched, so it keeps its earlier clip. The warning key holds the
  // number, which gives one warning per song.
  if (!tempClip || tempClip->loadState() != AudioClip::LoadState::Loaded) {
    Debug::LogWarningOnce("AudioManager.missing:" + std::to_string(songNumber),
                          "AudioManager: song " + std::to_string(songNumber) + " (" + name + ") has no playable file");
    if (GameObject* label = Child(Button(songNumber), kName))
      if (Text* t = label->GetComponent<Text>())
        t->SetText(LanguageLocalizationManager::TextOr("SONG_MISSING", "XXX (missing)", name));
    return;
  }
  if (AudioSource* source = adSource.get()) {
    source->SetClip(tempClip);
    source->Play();
  }
  Debug::Log("AudioManager: playing song " + std::to_string(songNumber) + " (" + name + ")");
}

// Unlike PlaySound, this starts the song from the beginning even when it is the one already
// chosen.
void AudioManager::PlaySongAndLoadLevel(GameObject* button) {
  if (!button) return;
  StopAudioManager();
  if (lastselectedsound && lastselectedsound.get() != button) MarkPlaying(lastselectedsound.get(), false);
  sound_no = Number(button);
  PlaySelectedSong(sound_no);
  MarkPlaying(button, true);
  lastselectedsound = button;
  if (SceneManager::GetActiveScene().buildIndex == kGameScene) {
    CloseList();
  } else {
    // Coming through the store (skipedAudio true) leads to scene 3, otherwise to scene 2. The
    // player outlives the load, so the delayed close is still pending in the new scene.
    SceneManager::LoadScene(skipedAudio ? kLevelScene : kStoreScene);
    Invoke("CloseList", kCloseDelay);
  }
}

void AudioManager::Skip() {
  if (SceneManager::GetActiveScene().buildIndex == kGameScene) {
    CloseList();
  } else {
    SceneManager::LoadScene(skipedAudio ? kLevelScene : kStoreScene);
    Invoke("CloseList", kCloseDelay);
  }
  // The song is paused, not stopped, and stays the chosen one, so pressing its button resumes it.
  PauseAudioManager();
}

void AudioManager::PauseAudioManager() {
  if (AudioSource* source = adSource.get()) source->Pause();
  if (GameObject* button = lastselectedsound.get()) {
    Show(button, kPlaying, false);
    Show(button, kStopped, true);
    SetSpinning(button, false);
  }
}

void AudioManager::UnPauseAudioManager() {
  if (AudioSource* source = adSource.get()) source->UnPause();
}

// Leaves the marks and the chosen button alone; PlaySongAndLoadLevel updates them itself.
void AudioManager::StopAudioManager() {
  if (AudioSource* source = adSource.get()) source->Stop();
}

// Stored under admute, apart from the MusicOn setting that Awake reads.
void AudioManager::MuteAudioManager() {
  if (AudioSource* source = adSource.get()) source->SetMute(true);
  PlayerPrefs::SetInt(PrefKeys::admute, 1);
}

void AudioManager::UnMuteAudioManager() {
  if (AudioSource* source = adSource.get()) source->SetMute(false);
  PlayerPrefs::SetInt(PrefKeys::admute, 0);
}

// A paused song counts as completed as well, and so does a player without a source.
bool AudioManager::IsSoundCompleted() const {
  const AudioSource* source = adSource.get();
  return !source || !source->isPlaying();
}

void AudioManager::Textplay() {
  GameObject* panel = soundPanel.get();
  if (!panel || panel->transform()->childCount() == 0) return;
  // Child returns null when the object has fewer than eight children, so a different layout is
  // left unchanged.
  if (GameObject* caption = Child(panel->transform()->GetChild(0)->gameObject(), kLockCaption))
    if (Text* t = caption->GetComponent<Text>()) t->SetText("Ready To Play");
}
