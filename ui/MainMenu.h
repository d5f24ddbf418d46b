#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class AudioSource;

// The home menu (scene 1): Play and the store, the settings panel with its
// sound, vibration and music switches, the quit dialog, and the links to the
// store page, the maker's other games and sharing. Each switch is a pair of
// objects of which one is shown: the one shown while a feature is on shows
// "on", and pressing it switches the feature off (for sound and vibration
// that is the "off…" object of the pair, for music the "on…" one).
class MainMenu : public ComponentOf<MainMenu> {
 public:
  // Seconds between Play and the song list over the next scene, and between the store button and the store.
  static constexpr float kPlaySeconds = 4.0f;
  static constexpr float kStoreSeconds = 0.3f;
  // Title of the shared store page.
  static constexpr const char* kShareTitle = "Torvel";

  // Set by the store scene: the song list is to close once this scene runs.
  static inline bool close = false;

  Ref<GameObject> mainMenu;
  Ref<GameObject> settingPanel;
  Ref<GameObject> quitPanel;
  // The loading overlay shown between Play and the next scene.
  Ref<GameObject> Looading;
  Ref<GameObject> onSound, offSound;
  Ref<GameObject> onVibrate, offVibrate;
  Ref<GameObject> onMusic, offMusic;
  Ref<AudioSource> sound;

  MainMenu();
  void Start() override;
  void Update() override;
  void DeclareReferences(References& refs) override;

  void OnConfigSound();
  void OffConfigSound();
  void OnConfigVibrate();
  void OffConfigVibrate();
  void OnMusicPlay();
  void OnMusicPause();
  void Play();
  void Next();
  void OnStore();
  void LoadStore();
  void GotoSetting();
  void OnMain();
  void onQuit();
  // The quit dialog's "No": back to the home panel.
  void CloseQuit();
  void Quit();
  void OnMore();
  void OnRateUs();
  void OnShare();
  void OnButtonPress();

  // Puts the class-wide fields back to their values at start-up.
  static void ResetClassState() { close = false; }

 private:
  void Click();
  void BackKey();
};
