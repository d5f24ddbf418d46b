/*
 * Runs the home menu by showing and hiding panels and by keeping the sound, vibration and music
 * settings in PlayerPrefs. Start reads the stored settings, fills in a default for a missing one
 * and sets each pair of switch objects to match; after that the switch handlers change the pair
 * and the stored value together, so the two stay in step. Play and OnStore leave the scene through
 * a delayed Invoke of Next and LoadStore, while Update polls the back key and the class-wide close
 * flag.
 */
#include "ui/MainMenu.h"

#include "core/AppLinks.h"
#include "core/PrefKeys.h"
#include "music/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/References.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Browser.h"
#include "platform/device/Handheld.h"
#include "platform/input/Input.h"
#include "platform/store/PlayerPrefs.h"
#include "services/AdsManager.h"
#include "ui/SocialNetworks.h"
#include "ui/UiShow.h"

using UiShow::Show;
using UiShow::Shown;

namespace {
// Build index of the store; Store::Store1 loads the same index, so a change in the build order
// touches both.
constexpr int kStoreScene = 2;

// A key the menu finds missing gets its default stored; returns the stored value.
int StoredOrDefault(std::string_view key, int fallback) {
  // Storing the default matters for later reads that pass no fallback: once Start has run on a
  // fresh install soundsOn holds 1, and Click finds that 1 with its plain GetInt.
  if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, fallback);
  return PlayerPrefs::GetInt(key, fallback);
}
}  // namespace

MainMenu::MainMenu() {
  // Next and LoadStore are also named as strings in the Invoke calls of Play and OnStore, so those
  // strings must change together with the names here.
  RegisterOperation("OnConfigSound", &MainMenu::OnConfigSound);
  RegisterOperation("OffConfigSound", &MainMenu::OffConfigSound);
  RegisterOperation("OnConfigVibrate", &MainMenu::OnConfigVibrate);
  RegisterOperation("OffConfigVibrate", &MainMenu::OffConfigVibrate);
  RegisterOperation("OnMusicPlay", &MainMenu::OnMusicPlay);
  RegisterOperation("OnMusicPause", &MainMenu::OnMusicPause);
  RegisterOperation("Play", &MainMenu::Play);
  RegisterOperation("Next", &MainMenu::Next);
  RegisterOperation("OnStore", &MainMenu::OnStore);
  RegisterOperation("LoadStore", &MainMenu::LoadStore);
  RegisterOperation("GotoSetting", &MainMenu::GotoSetting);
  RegisterOperation("OnMain", &MainMenu::OnMain);
  RegisterOperation("onQuit", &MainMenu::onQuit);
  RegisterOperation("CloseQuit", &MainMenu::CloseQuit);
  RegisterOperation("Quit", &MainMenu::Quit);
  RegisterOperation("OnMore", &MainMenu::OnMore);
  RegisterOperation("OnRateUs", &MainMenu::OnRateUs);
  RegisterOperation("OnShare", &MainMenu::OnShare);
  RegisterOperation("OnButtonPress", &MainMenu::OnButtonPress);
}

void MainMenu::DeclareReferences(References& refs) {
  constexpr auto R = References::kRequired;
  refs.Field("mainMenu", mainMenu, R);
  refs.Field("settingPanel", settingPanel, R);
  refs.Field("quitPanel", quitPanel, R);
  refs.Field("Looading", Looading, R);
  refs.Field("onSound", onSound, R);
  refs.Field("offSound", offSound, R);
  refs.Field("onVibrate", onVibrate, R);
  refs.Field("offVibrate", offVibrate, R);
  refs.Field("onMusic", onMusic, R);
  refs.Field("offMusic", offMusic, R);
  refs.Field("sound", sound, References::kOptional);
}

// The home menu is where a player lands between games, so what the game scene left behind goes here.
void MainMenu::Start() {
  Resources::UnloadUnusedAssets();
  Show(mainMenu, true);
  const bool soundOn = StoredOrDefault(PrefKeys::soundsOn, 1) == 1;
  Show(onSound, !soundOn);
  Show(offSound, soundOn);
  // Any non-zero value counts as on here, while sound and music need exactly 1. The handlers below
  // store only 0 or 1, for which both tests agree.
  const bool vibrateOn = StoredOrDefault(PrefKeys::vibrateOn, 0) != 0;
  Show(onVibrate, !vibrateOn);
  Show(offVibrate, vibrateOn);
  const bool musicOn = StoredOrDefault(PrefKeys::MusicOn, 1) == 1;
  Show(onMusic, musicOn);
  Show(offMusic, !musicOn);
  AdsManager::Instance()->showBanner();
}

void MainMenu::Click() {
  // The stored value is read on every call, so in the sound handlers it matters whether Click
  // comes before or after the write.
  if (AudioSource* s = sound.get(); s && PlayerPrefs::GetInt(PrefKeys::soundsOn) == 1) s->Play();
}

// Switches sound off, whatever the name suggests. There is no Click, which would be silent anyway
// once soundsOn is 0.
void MainMenu::OnConfigSound() {
  Show(onSound, true);
  Show(offSound, false);
  PlayerPrefs::SetInt(PrefKeys::soundsOn, 0);
}

void MainMenu::OffConfigSound() {
  Show(onSound, false);
  Show(offSound, true);
  PlayerPrefs::SetInt(PrefKeys::soundsOn, 1);
  // Has to follow the write: while soundsOn is still 0, Click plays nothing.
  Click();
}

void MainMenu::OnConfigVibrate() {
  Click();
  Show(onVibrate, false);
  Show(offVibrate, true);
  PlayerPrefs::SetInt(PrefKeys::vibrateOn, 1);
  Handheld::Vibrate();
}

void MainMenu::OffConfigVibrate() {
  Show(onVibrate, true);
  Show(offVibrate, false);
  PlayerPrefs::SetInt(PrefKeys::vibrateOn, 0);
  Click();
}

// Switches music off: it stores 0 and mutes the player. Without an AudioManager only the icons and
// the stored value change.
void MainMenu::OnMusicPlay() {
  Show(onMusic, false);
  Show(offMusic, true);
  PlayerPrefs::SetInt(PrefKeys::MusicOn, 0);
  Click();
  if (AudioManager* player = AudioManager::Instance()) player->MuteAudioManager();
}

void MainMenu::OnMusicPause() {
  Show(onMusic, true);
  Show(offMusic, false);
  PlayerPrefs::SetInt(PrefKeys::MusicOn, 1);
  Click();
  if (AudioManager* player = AudioManager::Instance()) player->UnMuteAudioManager();
}

// The overlay covers the kPlaySeconds wait before Next runs. skipedAudio is cleared on this way
// out and set on the way to the store.
void MainMenu::Play() {
  Show(Looading, true);
  AudioManager::skipedAudio = false;
  Invoke("Next", kPlaySeconds);
}

void MainMenu::Next() {
  if (AudioManager* player = AudioManager::Instance()) player->OpenList();
  // The target is relative to the active scene: from build index 1 this loads index 2, so it
  // depends on the build order.
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex + 1);
}

void MainMenu::OnStore() {
  AudioManager::skipedAudio = true;
  Click();
  // The load is delayed so that the click has begun before this scene is replaced.
  Invoke("LoadStore", kStoreSeconds);
}

void MainMenu::LoadStore() { SceneManager::LoadScene(kStoreScene); }

void MainMenu::GotoSetting() {
  Show(mainMenu, false);
  Show(settingPanel, true);
}

void MainMenu::OnMain() {
  Click();
  Show(mainMenu, true);
  Show(settingPanel, false);
  AdsManager::Instance()->ShowInterstitail();
}

void MainMenu::onQuit() {
  Click();
  Show(quitPanel, true);
  Show(mainMenu, false);
  AdsManager::Instance()->ShowInterstitail();
}

void MainMenu::CloseQuit() {
  Click();
  Show(quitPanel, false);
  Show(mainMenu, true);
}

void MainMenu::Quit() { Application::Quit(); }

// Toggles the quit dialog. Opening it leaves mainMenu as it is, unlike onQuit; closing it shows
// mainMenu again, which is needed when onQuit had hidden it.
void MainMenu::BackKey() {
  Click();
  Show(quitPanel, !Shown(quitPanel));
  // Read again after the toggle, so this tests the new state: the ad belongs to opening the
  // dialog, not to closing it.
  if (Shown(quitPanel))
    AdsManager::Instance()->ShowInterstitail();
  else
    Show(mainMenu, true);
}

void MainMenu::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) BackKey();
  if (close) {
    // The flag is static and outlives the scene, so it is cleared here to make one request close
    // the list once. Without an AudioManager the request is simply dropped.
    close = false;
    if (AudioManager* player = AudioManager::Instance()) player->CloseList();
  }
}

void MainMenu::OnMore() {
  // The address is optional; when there is none the press opens nothing.
  if (auto address = AppLinks::MoreApps()) Browser::OpenURL(*address);
}

void MainMenu::OnRateUs() {
  if (auto address = AppLinks::StorePage()) Browser::OpenURL(*address);
}

void MainMenu::OnShare() {
  if (auto address = AppLinks::StorePage()) SocialNetworks::ShareURL(kShareTitle, *address);
}

void MainMenu::OnButtonPress() { Click(); }
