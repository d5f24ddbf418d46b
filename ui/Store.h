#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class AudioClip;
class AudioSource;
class Text;

// The older store of eighteen characters, with keys of its own: "Coins" (its
// balance, which nothing in the game adds to), "Player" (the selected
// character) and "Char" + i (character i owned; character 0 always is). No
// scene places it.
class Store : public ComponentOf<Store> {
 public:
  static constexpr int kCharacters = 18;
  // The button sound, a packaged clip.
  static constexpr const char* kButtonSound = "Btn/buttonsound";

  // The character objects, their prices, the balance and price labels.
  std::vector<Ref<GameObject>> Player;
  std::vector<int> price;
  Ref<Text> totalcoins;
  Ref<Text> pricetxt;
  Ref<GameObject> playbtn;
  Ref<GameObject> buybtn;
  Ref<GameObject> purchasepnl;
  Ref<GameObject> purchasetext;

  // "Char" + character: the key that says the character is owned.
  static std::string OwnedKey(int character);

  Store();
  void Start() override;
  void Update() override;
  void DeclareReferences(References& refs) override;

  // Shows character playnum alone, stores it as selected and offers it for sale when it is not owned.
  void SelectPlayer(int playnum);
  // Buys the selected character when "Coins" covers its price, else opens the purchase panel.
  void PurchaseCharacter();
  void Purchsepnl1();
  void backcross();
  // Load scenes 3, 2 and 1.
  void Play();
  void Store1();
  void Menu();
  // Plays "Btn/buttonsound" once at the stored "SoundVolume".
  void BtnpressSound();
  void RewardedCoins();

  // The source the button sound plays on; added when the store starts.
  AudioSource* audioSource() const { return source_.get(); }

 private:
  int PriceOf(int character) const;
  void ShowOnly(int character);
  void LoadAfterClick(int buildIndex);

  Ref<AudioSource> source_;
  std::shared_ptr<AudioClip> clip_;
};
