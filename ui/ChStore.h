#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class AudioSource;
class Button;
class Text;

// The character store of the store scene: seven characters, character 1 free
// and always owned, the others bought with the menus' coin total "TotalCash"
// and then selectable. The selection is stored under "Player1" and the
// ownership of character i under "Player1" + i; the game scene shows the
// selected character riding with the ball.
class ChStore : public ComponentOf<ChStore> {
 public:
  static constexpr int kCharacters = 7;
  // The character every player owns, and the one a new save has selected.
  static constexpr int kFreeCharacter = 1;
  // Build index of the home scene.
  static constexpr int kHomeScene = 1;
  // Seconds between the exit press and the home scene's load (the click is heard first).
  static constexpr float kExitDelay = 0.2f;

  // Class-wide, they outlive scene loads. chClose is set by the level chooser
  // so the store closes the song list once it runs; CharacterNumber is the
  // character last selected or bought.
  static inline bool chClose = false;
  static inline int CharacterNumber = 0;

  // The song list and the home menu's request to close it belong to the scene
  // flow, which plugs in how the store reaches them. Unplugged, the list
  // counts as closed and the store never opens it.
  struct SongList {
    // skipedAudio of AudioManager: the player came in through the home menu's store button.
    std::function<bool()> skipedAudio;
    // Whether the list shows now.
    std::function<bool()> isOpen;
    std::function<void()> OpenList;
    std::function<void()> CloseList;
    // Sets close of MainMenu, so the home scene closes the list once it runs.
    std::function<void()> closeAtHome;
  };
  static inline SongList songList;

  // Puts the class-wide fields back to their values at start-up.
  static void ResetClassState();

  // The selected character as the game scene shows it: the stored "Player1",
  // the free character while the store has never written it, and the free
  // character (logged once) when the stored value names none of the seven.
  static int SelectedCharacter();
  // "Player1" + character: the key that says the character is owned.
  static std::string OwnedKey(int character);
  // The free character, or a stored ownership flag of 1.
  static bool Owns(int character);

  // The seven character buttons; each one's first child is its highlight.
  std::vector<Ref<Button>> Characters;
  // The lock overlay and the "selected" marker of each character.
  std::vector<Ref<GameObject>> Lock;
  std::vector<Ref<GameObject>> Select;
  Ref<Text> totalCash;
  // Their parents are the price box and the status box.
  Ref<Text> buyPrice;
  Ref<Text> chText;
  Ref<GameObject> activeBtn;
  Ref<GameObject> buyBtn;
  // The add-coins panel, and its note that no video can play now.
  Ref<GameObject> purchasePnael;
  Ref<GameObject> noVideo;
  Ref<AudioSource> coin;
  Ref<AudioSource> sound;

  // Price of the highlighted character, and the highlighted character.
  int price = 0;
  int chNum = 0;

  ChStore();
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void DeclareReferences(References& refs) override;

  // Highlights character n.
  void CharacterLockNumber(int n);
  // Offers the highlighted, locked character for chPrice coins.
  void CharacterLock(int chPrice);
  // Buys the highlighted character when "TotalCash" covers its price, else opens the add-coins panel.
  void Purchased();
  // Selects an owned character.
  void SelectPlayer(int playnum);
  // Asks the ad facade for the coin video (reward kind 2).
  void WatchVideoToGetCoins();
  // The coin video's payout: "TotalCash" + 15.
  void AddCoinAfterWatchingVideo();
  void OnAddCoins();
  void CloseAddCoins();
  // Opens the song list when the player came through the store button, and goes on to the next scene.
  void OnPlay();
  // Back to the home scene after kExitDelay.
  void OnExit();
  void LoadHomee();
  void OnButtonPress();

 private:
  bool InRange(int character, const char* operation) const;
  void ShowSelectMarker();
  void HideHighlight(int character);
  void SetStatus(bool free);
  void ShowPriceBox(bool show);
  void ShowStatusBox(bool show);
  void PlaySound(const Ref<AudioSource>& source) const;
};
