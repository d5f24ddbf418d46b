#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class AudioSource;
class Image;

// The song player: one per process, kept across scene loads, with the song
// list as an overlay that the menus open and close as the player moves
// between scenes. The list's songs are not in the game yet; until they are,
// the overlay is one line and a Skip button, and Skip moves the player on as
// choosing a song will. Its object keeps the list's shape: the player's first
// child is the list root (its image shows only while the list is open),
// whose first child holds the panels; the list is open while that holder is.
class AudioManager : public ComponentOf<AudioManager> {
 public:
  // The surviving player.
  static inline Ref<AudioManager> instance;
  // The player went to the store from the home menu, so the list has not been shown yet.
  static inline bool skipedAudio = false;

  // The music source on the same object.
  Ref<AudioSource> adSource;
  // The holder of the list's panels, the list root's image, the Skip button.
  Ref<GameObject> soundPanel;
  Ref<Image> listImage;
  Ref<GameObject> SkipBtn;

  AudioManager();
  void Awake() override;
  void OnDestroy() override;
  void DeclareReferences(References& refs) override;

  // The surviving player: the known one, else the one in the loaded scenes, kept from then on; null when none.
  static AudioManager* Instance();
  // Whether the list is open: the first child of the first child of the player's object is active.
  static bool IsListOpen();

  void OpenList();
  void CloseList();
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

  // Puts the class-wide fields back to their values at start-up.
  static void ResetClassState();

 private:
  void ShowList(bool open);
};
