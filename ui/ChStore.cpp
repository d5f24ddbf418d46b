/*
 * Runs the character store on top of PlayerPrefs, which holds the coins, the selected character
 * and one ownership mark per character. Start draws the buttons from those values. A press on a
 * locked character sets chNum and then price, and Purchased works on that pair, so both must be
 * set before it runs. A purchase ends in SelectPlayer, the same path a press on an owned character
 * takes. Update polls for the back key, for the request to close the song list and for the coin
 * total.
 */
#include "ui/ChStore.h"

#include "core/PrefKeys.h"
#include "core/Saturating.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/References.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/Debug.h"
#include "services/LanguageLocalizationManager.h"

namespace {
// Ignores a null object and leaves one alone that is already in the wanted state, so callers need
// no checks of their own.
void Show(GameObject* object, bool show) {
  if (object && object->activeSelf() != show) object->SetActive(show);
}

void Show(const Ref<GameObject>& object, bool show) { Show(object.get(), show); }

// The box a label sits in: the status box of chText, the price box of buyPrice.
GameObject* BoxOf(const Ref<Text>& label) {
  // A missing label or one without a parent gives null, which Show ignores.
  Transform* parent = label ? label->transform()->parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}

// Gives null for an index outside the list, so a list shorter than kCharacters leaves those
// characters without a widget instead of reading past its end.
template <class T>
T* Entry(const std::vector<Ref<T>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

void SetClickable(Button* button, bool on) {
  if (button) button->SetInteractable(on);
}

// The highlight is the first child of the character's button; DeclareReferences declares that
// child for this reason.
GameObject* Highlight(Button* button) {
  if (!button || button->transform()->childCount() == 0) return nullptr;
  return button->transform()->GetChild(0)->gameObject();
}
}  // namespace

// Buttons and Invoke find operations by these strings. OnExit relies on "LoadHomee" being spelled
// the same here.
ChStore::ChStore() {
  RegisterOperation("Purchased", &ChStore::Purchased);
  RegisterOperation("WatchVideoToGetCoins", &ChStore::WatchVideoToGetCoins);
  RegisterOperation("AddCoinAfterWatchingVideo", &ChStore::AddCoinAfterWatchingVideo);
  RegisterOperation("OnAddCoins", &ChStore::OnAddCoins);
  RegisterOperation("CloseAddCoins", &ChStore::CloseAddCoins);
  RegisterOperation("OnPlay", &ChStore::OnPlay);
  RegisterOperation("OnExit", &ChStore::OnExit);
  RegisterOperation("LoadHomee", &ChStore::LoadHomee);
  RegisterOperation("OnButtonPress", &ChStore::OnButtonPress);
}

// Clears the state that belongs to the class and not to one store, so a leftover close request or
// song list hook does not reach the next run.
void ChStore::ResetClassState() {
  chClose = false;
  CharacterNumber = 0;
  songList = {};
}

// Falls back to the free character for a number out of range, such as -1 or kCharacters itself.
// The stored value is left as it is, and the warning's key contains the value, so each bad value
// is logged separately.
int ChStore::SelectedCharacter() {
  const int stored = PlayerPrefs::GetInt(PrefKeys::Player1, kFreeCharacter);
  if (stored >= 0 && stored < kCharacters) return stored;
  Debug::LogWarningOnce("ChStore.Player1:" + std::to_string(stored),
                        "ChStore: stored \"Player1\" " + std::to_string(stored) + " names none of the " +
                            std::to_string(kCharacters) + " characters; showing character " +
                            std::to_string(kFreeCharacter));
  return kFreeCharacter;
}

// Appends the number to the selection key: character 3 has its ownership under "Player13", while
// "Player1" alone holds the selection.
std::string ChStore::OwnedKey(int character) { return std::string(PrefKeys::Player1) + std::to_string(character); }

// The free character is owned without a stored mark; for the others only the value 1 counts.
bool ChStore::Owns(int character) {
  return character == kFreeCharacter || PlayerPrefs::GetInt(OwnedKey(character)) == 1;
}

// The video may end after the player has left the store: the facade then pays the coins itself.
void ChStore::Awake() {
  AdsManager::RegisterRewardTarget(AdsManager::kCoinsReward, this, [this] { AddCoinAfterWatchingVideo(); });
}

// The registered handler captures this, so it has to be withdrawn before the store is gone.
void ChStore::OnDestroy() { AdsManager::UnregisterRewardTarget(AdsManager::kCoinsReward, this); }

void ChStore::DeclareReferences(References& refs) {
  constexpr auto R = References::kRequired, O = References::kOptional;
  refs.Field("Characters", Characters, R);
  for (const Ref<Button>& button : Characters)
    if (button) refs.ChildAt("Characters", button->gameObject(), 0);
  refs.Field("Lock", Lock, R);
  refs.Field("Select", Select, R);
  refs.Field("totalCash", totalCash, R);
  refs.Field("buyPrice", buyPrice, R);
  refs.Field("chText", chText, R);
  refs.Field("activeBtn", activeBtn, R);
  refs.Field("buyBtn", buyBtn, R);
  refs.Field("purchasePnael", purchasePnael, R);
  refs.Field("noVideo", noVideo, O);
  refs.Field("coin", coin, O);
  refs.Field("sound", sound, O);
}

// Guards the public entry points that take a character number; the operation name goes into the
// log line to show which call was refused.
bool ChStore::InRange(int character, const char* operation) const {
  if (character >= 0 && character < kCharacters) return true;
  Debug::LogWarning(std::string("ChStore.") + operation + ": no character " + std::to_string(character));
  return false;
}

// Writes the defaults only where a key is missing, so an existing save is kept. A first run has 0
// coins and the free character selected, and Char is 1 to match.
void ChStore::Start() {
  if (!PlayerPrefs::HasKey(PrefKeys::TotalCash)) PlayerPrefs::SetInt(PrefKeys::TotalCash, 0);
  if (!PlayerPrefs::HasKey(PrefKeys::Player1)) PlayerPrefs::SetInt(PrefKeys::Player1, kFreeCharacter);
  if (!PlayerPrefs::HasKey(PrefKeys::Char)) PlayerPrefs::SetInt(PrefKeys::Char, 1);
  // Owned characters get a clickable button and no lock; the others get the reverse, so the lock
  // overlay takes the press.
  for (int i = 0; i < kCharacters; ++i) {
    const bool owned = Owns(i);
    SetClickable(Entry(Characters, i), owned);
    Show(Entry(Lock, i), !owned);
    Show(Entry(Select, i), false);
  }
  ShowPriceBox(false);
  Show(buyBtn, false);
  Show(activeBtn, true);
  // Char is 1 while the free character is selected and 0 otherwise, as SelectPlayer stores it; it
  // picks the word in the status box.
  SetStatus(PlayerPrefs::GetInt(PrefKeys::Char) == 1);
  ShowSelectMarker();
}

void ChStore::Update() {
  // The hooks in songList may be unset, so each is tested before it is called.
  if (Input::GetKeyDown(KeyCode::Escape) && songList.isOpen && songList.isOpen()) {
    if (songList.closeAtHome) songList.closeAtHome();
    SceneManager::LoadScene(kHomeScene);
  }
  // The flag is cleared before the call so one request closes the list once. With no hook set, the
  // request is dropped.
  if (chClose) {
    chClose = false;
    if (songList.CloseList) songList.CloseList();
  }
  // Purchases and video rewards change only the stored total, so the label is compared with it
  // here each frame and rewritten when it differs.
  if (Text* label = totalCash.get()) {
    std::string cash = std::to_string(PlayerPrefs::GetInt(PrefKeys::TotalCash));
    if (label->text() != cash) label->SetText(std::move(cash));
  }
}

// Remembers the character for Purchased and moves the highlight to it. All highlights go off
// first, so only one is lit; a bad number changes nothing.
void ChStore::CharacterLockNumber(int n) {
  if (!InRange(n, "CharacterLockNumber")) return;
  chNum = n;
  for (int i = 0; i < kCharacters; ++i) Show(Highlight(Entry(Characters, i)), false);
  Show(Highlight(Entry(Characters, n)), true);
}

// Offers the character last given to CharacterLockNumber: the price box and buy button replace the
// status box and active button.
void ChStore::CharacterLock(int chPrice) {
  price = chPrice;
  ShowPriceBox(true);
  if (buyPrice) buyPrice->SetText(std::to_string(price));
  Show(activeBtn, false);
  ShowStatusBox(false);
  Show(buyBtn, true);
}

void ChStore::Purchased() {
  const int cash = PlayerPrefs::GetInt(PrefKeys::TotalCash);
  // Having exactly the price is enough: 300 coins buy a character at 300 and leave 0. With 299 the
  // coin panel opens and nothing is stored or charged.
  if (cash < price) {
    Show(purchasePnael, true);
    return;
  }
  Show(activeBtn, true);
  ShowStatusBox(true);
  SetStatus(false);
  Show(buyBtn, false);
  CharacterNumber = chNum;
  // From here on the sale counts: the coins are taken, the lock is removed and the ownership mark
  // is stored before the character is selected.
  PlayerPrefs::SetInt(PrefKeys::TotalCash, Saturating::Sub(cash, price));
  Show(Entry(Lock, CharacterNumber), false);
  ShowPriceBox(false);
  SetClickable(Entry(Characters, CharacterNumber), true);
  PlayerPrefs::SetInt(OwnedKey(CharacterNumber), 1);
  HideHighlight(chNum);
  SelectPlayer(CharacterNumber);
}

// Stores the selection and puts the store back into its state without an offer. Ownership is not
// checked here; callers reach it through a button that is clickable only when owned, or after a
// purchase.
void ChStore::SelectPlayer(int playnum) {
  if (!InRange(playnum, "SelectPlayer")) return;
  ShowPriceBox(false);
  CharacterNumber = playnum;
  PlayerPrefs::SetInt(PrefKeys::Player1, playnum);
  Show(activeBtn, true);
  HideHighlight(chNum);
  ShowStatusBox(true);
  SetStatus(false);
  PlayerPrefs::SetInt(PrefKeys::Char, 0);
  Show(buyBtn, false);
  ShowSelectMarker();
  // Corrects the status word and Char set above, since the free character was never purchased.
  if (playnum == kFreeCharacter) {
    SetStatus(true);
    PlayerPrefs::SetInt(PrefKeys::Char, 1);
  }
}

void ChStore::WatchVideoToGetCoins() {
  AdsManager* ads = AdsManager::Instance();
  // The reward kind is set before the video is requested, so it is in place when the reward is
  // due.
  ads->rewardNumber = AdsManager::kCoinsReward;
  // Without a video the press would do nothing at all: the panel says why.
  Show(noVideo, !ads->ShowRewardBasedVideo());
}

// The saturating sum stops at the integer limit, so a huge total does not wrap round to a negative
// one.
void ChStore::AddCoinAfterWatchingVideo() {
  PlayerPrefs::SetInt(PrefKeys::TotalCash,
                      Saturating::Add(PlayerPrefs::GetInt(PrefKeys::TotalCash), AdsManager::kVideoCoins));
  PlaySound(coin);
}

void ChStore::OnAddCoins() {
  Show(noVideo, false);
  Show(purchasePnael, true);
}

void ChStore::CloseAddCoins() { Show(purchasePnael, false); }

// The list is opened only if both hooks are set and the first one answers true; the scene changes
// either way, from build index 2 to 3 for example.
void ChStore::OnPlay() {
  if (songList.skipedAudio && songList.skipedAudio() && songList.OpenList) songList.OpenList();
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex + 1);
}

void ChStore::OnExit() { Invoke("LoadHomee", kExitDelay); }

void ChStore::LoadHomee() { SceneManager::LoadScene(kHomeScene); }

void ChStore::OnButtonPress() { PlaySound(sound); }

// A stored "Player1" outside the seven still marks a character: the one the game scene shows.
void ChStore::ShowSelectMarker() {
  const int selected = SelectedCharacter();
  for (int i = 0; i < kCharacters; ++i) Show(Entry(Select, i), i == selected);
}

void ChStore::HideHighlight(int character) { Show(Highlight(Entry(Characters, character)), false); }

void ChStore::SetStatus(bool free) {
  if (chText)
    chText->SetText(free ? LanguageLocalizationManager::TextOr("STORE_FREE", "Free")
                         : LanguageLocalizationManager::TextOr("STORE_PURCHASED", "Purchased"));
}

void ChStore::ShowPriceBox(bool show) { Show(BoxOf(buyPrice), show); }

void ChStore::ShowStatusBox(bool show) { Show(BoxOf(chText), show); }

// Stays silent when the source is not set or the stored sound switch is not 1.
void ChStore::PlaySound(const Ref<AudioSource>& source) const {
  if (AudioSource* s = source.get(); s && PlayerPrefs::GetInt(PrefKeys::soundsOn) == 1) s->Play();
}
