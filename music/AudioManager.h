#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"

class AudioClip;
class AudioSource;
class GetLink;
class Image;
class InputField;
class ScrollRect;
class Text;

// The song player: one per process, kept across scene loads, with the song
// list as an overlay that the menus open and close as the player moves
// between scenes. Its object keeps the list's shape: the player's first child
// is the list root (its image shows only while the list is open), whose first
// child holds the two button panels (portrait, landscape); the list is open
// while that holder is. Songs 1 … R ship with the game, later numbers are the
// player's own; each number's display name is stored under its decimal text.
class AudioManager : public ComponentOf<AudioManager> {
 public:
  // Children of a song button, by index.
  enum ButtonChild {
    kIcon = 0,
    kDisc = 1,
    kPlaying = 2,
    kStopped = 3,
    kName = 4,
    kPlay = 5,
    kVideo = 6,
    kLockCaption = 7,
    kChoose = 8,
    kPrice500 = 10,
    kPrice750 = 11,
    kLockedDisc = 12,
    kButtonChildren = 13
  };

  // The surviving player.
  static inline Ref<AudioManager> instance;
  // The player went to the store from the home menu, so the list has not been shown yet.
  static inline bool skipedAudio = false;

  // The music source on the same object.
  Ref<AudioSource> adSource;
  // One song button; copied for every song.
  Ref<GameObject> songButton;
  // The holder of the list's panels, the list root's image.
  Ref<GameObject> soundPanel;
  Ref<Image> listImage;
  // The button holders of the portrait and landscape layouts.
  Ref<GameObject> portraitPanel;
  Ref<GameObject> landscapePanel;
  Ref<InputField> searchField;
  Ref<GameObject> exitBtn;
  Ref<GameObject> listBtn;
  Ref<Image> cdImage;
  Ref<GameObject> SkipBtn;
  Ref<GameObject> coins;
  Ref<Text> coinstxt;
  Ref<ScrollRect> scrollView;
  // The import dialog that a file dropped on the window goes through.
  Ref<GetLink> importDialog;
  // Build-progress texts, English diagnostics.
  Ref<Text> status1;
  Ref<Text> status2;
  Ref<Text> status3;

  bool isPotratait = true;
  int panelNo = 0;
  // The button of the song that plays or is paused, and its number (0: none yet).
  Ref<GameObject> lastselectedsound;
  int sound_no = 0;
  Ref<GameObject> soundToUnlock;
  std::shared_ptr<AudioClip> tempClip;

  AudioManager();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void DeclareReferences(References& refs) override;

  // The surviving player: the known one, else the one in the loaded scenes, kept from then on; null when none.
  static AudioManager* Instance();
  // Whether the list is open: the first child of the first child of the player's object is active.
  static bool IsListOpen();
  // The shipped songs in list order, as the clip loader returns them.
  static std::vector<std::string> ShippedSongNames();
  // Coins song n costs, 0 when it is free or unlocked by a video.
  static int CoinPrice(int songNumber);

  void OpenList();
  void CloseList();
  // Plays the button's song, or pauses / resumes it when it is the one already chosen.
  void PlaySound(GameObject* button);
  // Starts the button's song and moves on as Skip does (in the game scene the list only closes).
  void PlaySongAndLoadLevel(GameObject* button);
  // Leaves the list without a song: in the game scene it only closes; elsewhere it goes on to the
  // level chooser (3) when the player came through the store, else to the store (2), and closes
  // the list once there.
  void Skip();
  void PauseAudioManager();
  void UnPauseAudioManager();
  void StopAudioManager();
  // Mute and unmute the music and store "admute" = 1 / 0.
  void MuteAudioManager();
  void UnMuteAudioManager();
  // True when no music is playing.
  bool IsSoundCompleted() const;
  void WatchVideoToUnlockSong(GameObject* button);
  void UnlockSongAfterWatchingVideo();
  void CoinToUnlockSong(GameObject* button);
  void UnlockSongAfterGettingCoin();
  void OwnSongsList();
  void AllSongsList();
  void SearchSongList(std::string_view word);
  void Textplay();
  void ActivateListButton();
  void DeActivateListButton();
  void ListButtonPopUp();
  void ListButtonStopPopUp();
  // A file dropped on the window while the list is open: imported as the next song and played at once;
  // a refused file leaves the import dialog open with its path and the reason. Ignored while the list
  // is closed.
  void ImportDroppedFile(std::string_view path);
  // Appends the button one past the last, when a name is stored for it.
  void CreateButtonForSounds();
  void UnlockSong() {}
  void Home() {}
  void Cancel() {}
  void Purchasepnlfun() {}
  void backpressto_purchasepnl() {}

  // The buttons of the active panel, in list order.
  std::vector<GameObject*> Buttons() const;
  // The button of song n, or null.
  GameObject* Button(int songNumber) const;
  // Number of shipped songs as stored.
  static int ResourceSongCount();

  // Puts the class-wide fields back to their values at start-up.
  static void ResetClassState();

 private:
  void ShowList(bool open);
  void InstantiateButtonList();
  void PlaySelectedSong(int songNumber);
  void WireButton(GameObject* button);
  void SetSpinning(GameObject* button, bool on);
  void MarkPlaying(GameObject* button, bool playing);
  void ShowUnlocked(GameObject* button, bool coinTags);
  void ResizePanel();
  GameObject* ActivePanel() const;
  float startTime_ = 0;
  Input::ListenerId dropListener_ = 0;
};
