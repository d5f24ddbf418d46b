/*
 * Builds the song buttons from the stored names and keeps the list's look, filters and size up to
 * date. Each button is named after its song number, and that name is what links it to its stored
 * title, its unlock flags and its file. Start calls InstantiateButtonList once the panel is
 * chosen; CreateButtonForSounds then appends one button at a time and is used again for imports.
 * Locks, prices and coin unlocks are laid over the finished buttons in that order.
 */
#include "core/PrefKeys.h"
#include "music/AudioManager.h"
#include "music/AudioManagerInternal.h"
#include "music/GetLink.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "services/Debug.h"
#include "services/LocalizedText.h"
#include "ui/CDRotate.h"

using namespace AudioManagerInternal;

// The order of the loaded clips becomes the numbering: the first name is song 1. CoinPrice and the
// saved unlocks go by these numbers, so a change in the order moves them to other songs.
std::vector<std::string> AudioManager::ShippedSongNames() {
  std::vector<std::string> names;
  for (const auto& clip : AudioClip::LoadAll("Songs", AudioClip::LoadType::Streaming)) names.push_back(clip->name());
  return names;
}

int AudioManager::ResourceSongCount() { return PlayerPrefs::GetInt(PrefKeys::ResourceSongCount); }

// The names are written once; a stored list that lost its count or a name is written again from the
// shipped songs, so the list never shows a gap.
void AudioManager::InstantiateButtonList() {
  const int stored = ResourceSongCount();
  // A count of zero fails at once; otherwise the scan stops at the first empty name. With 31
  // stored and name 7 empty, it ends at 7 and the names are all written again.
  bool whole = stored > 0;
  for (int n = 1; whole && n <= stored; ++n) whole = !PlayerPrefs::GetString(std::to_string(n)).empty();
  if (!whole) {
    if (PlayerPrefs::HasKey(PrefKeys::ResourceSongCount))
      Debug::LogWarningOnce("AudioManager.names",
                            "AudioManager: the stored song names are incomplete; the shipped names are stored again");
    if (Text* t = status3.get()) t->SetText("Array Create hui");
    const std::vector<std::string> names = ShippedSongNames();
    PlayerPrefs::SetInt(PrefKeys::ResourceSongCount, static_cast<int>(names.size()));
    for (std::size_t k = 0; k < names.size(); ++k) PlayerPrefs::SetString(std::to_string(k + 1), names[k]);
  }
  // Read again because the branch above may just have stored a new count.
  const int count = ResourceSongCount();
  // CreateButtonForSounds numbers from the last button in the panel, so j matches the new button
  // when the panel starts empty.
  for (int j = 1; j <= count; ++j) {
    if (Text* t = status2.get()) t->SetText("i  hy:" + std::to_string(j));
    CreateButtonForSounds();
    // Song 1 is free from the start: it can be played and chosen, with no video button or lock
    // caption.
    if (GameObject* first = Button(1)) {
      Show(first, kPlay, true);
      Show(first, kChoose, true);
      Show(first, kVideo, false);
      Show(first, kLockCaption, false);
    }
    // An unlock earned by video is restored here; the price tags are not touched.
    if (PlayerPrefs::GetInt("Unlock" + std::to_string(j)) == 1) ShowUnlocked(Button(j), false);
  }
  // Imported songs keep their buttons across restarts: every stored number past the shipped ones.
  for (int n = count + 1; PlayerPrefs::HasKey(std::to_string(n)); ++n) CreateButtonForSounds();
  if (Text* t = status1.get()) t->SetText("Start Time Hy :" + std::to_string(Time::time() - startTime_));
  // Songs with a price swap the video button for a coin tag: 10 gets the 500 tag, 6 the 750 tag,
  // and a price of 0 skips the song.
  for (int j = 1; j <= count; ++j) {
    const int price = CoinPrice(j);
    GameObject* button = Button(j);
    if (!price || !button) continue;
    Show(button, kVideo, false);
    Show(button, price == 500 ? kPrice500 : kPrice750, true);
    if (GameObject* caption = Child(button, kLockCaption)) {
      // The caption follows the language when it is a localized label; the key's English is the caption.
      if (auto* localized = caption->GetComponent<LocalizedText>()) {
        // The key is set before UpdateText, which refreshes the label from it.
        localized->textID = "SONG_COINS";
        localized->UpdateText();
      } else if (Text* t = caption->GetComponent<Text>()) {
        t->SetText("Use Coins to Unlock");
      }
    }
  }
  if (Text* t = status2.get()) t->SetText("ay hun end hua ay");
  // Runs after the prices, because it hides the tags that the loop above has just shown on songs
  // already paid for.
  for (int j = 1; j <= count; ++j)
    if (PlayerPrefs::GetInt("CoinUnlock" + std::to_string(j)) == 1) ShowUnlocked(Button(j), true);
  if (Text* t = status3.get()) t->SetText("End Time Hy :" + std::to_string(Time::time() - startTime_));
  ResizePanel();
}

// Falls back to the portrait panel when the landscape one is not set. The result is null if there
// is no portrait panel either, and callers check for that.
GameObject* AudioManager::ActivePanel() const {
  GameObject* panel = (panelNo == 0 ? portraitPanel : landscapePanel).get();
  return panel ? panel : portraitPanel.get();
}

// Hidden buttons are included. Filters rely on this to bring them back, and numbering relies on it
// to find the true last song.
std::vector<GameObject*> AudioManager::Buttons() const {
  std::vector<GameObject*> out;
  GameObject* panel = ActivePanel();
  if (!panel) return out;
  for (int i = 0; i < panel->transform()->childCount(); ++i)
    out.push_back(panel->transform()->GetChild(i)->gameObject());
  return out;
}

// Compares the number in the object's name, not the position in the panel.
GameObject* AudioManager::Button(int songNumber) const {
  for (GameObject* b : Buttons())
    if (Number(b) == songNumber) return b;
  return nullptr;
}

void AudioManager::ImportDroppedFile(std::string_view path) {
  if (!soundPanel || !soundPanel->activeInHierarchy()) {
    Debug::Log("AudioManager: a file dropped while the song list is closed is not imported");
    return;
  }
  GetLink* dialog = importDialog.get();
  if (!dialog) return;
  // The dialog has the new button created before it returns, so the button can be looked up right
  // after. A refused file gives 0 and leaves the current song playing.
  const int number = dialog->ImportDropped(path);
  if (number <= 0) return;
  PlaySound(Button(number));
  // The new song is the last one: scrolled into view, so the player sees what plays.
  if (ScrollRect* scroll = scrollView.get()) scroll->SetNormalizedPosition({0, 0});
}

void AudioManager::CreateButtonForSounds() {
  GameObject* panel = ActivePanel();
  if (!panel || !songButton) return;
  const std::vector<GameObject*> buttons = Buttons();
  // An empty panel starts at 1; after a button named "31" the next is 32. If no name is stored
  // under "32", nothing is created.
  const int number = buttons.empty() ? 1 : Number(buttons.back()) + 1;
  const std::string key = std::to_string(number);
  if (!PlayerPrefs::HasKey(key)) return;
  const std::string name = PlayerPrefs::GetString(key);
  GameObject* button = Instantiate(songButton.get(), panel->transform());
  button->SetName(key);
  if (GameObject* label = Child(button, kName))
    if (Text* t = label->GetComponent<Text>()) t->SetText(name);
  // Song 1 keeps the template's icon. Songs 2 to 31 look for a picture under their name, later
  // ones share "Cd/Z", and a sprite that is not found leaves the template's icon in place.
  if (number > 1)
    if (GameObject* icon = Child(button, kIcon))
      if (Image* image = icon->GetComponent<Image>())
        if (auto sprite = SpriteAtlas::Find(number <= kPicturedSongs ? "C/" + name : std::string("Cd/Z")))
          image->SetSprite(sprite);
  // The player's own songs have nothing to unlock.
  if (number > ResourceSongCount()) ShowUnlocked(button, true);
  // The disc stands still until MarkPlaying starts it.
  SetSpinning(button, false);
  WireButton(button);
  button->SetActive(true);
  ResizePanel();
}

// Listeners added in code do not survive a copy, so every new button is wired here.
void AudioManager::WireButton(GameObject* button) {
  Ref<GameObject> self(button);
  // Inside this class Button means the member function, hence ::Button for the widget type. A part
  // the template lacks is skipped.
  auto wire = [&](int index, void (AudioManager::*op)(GameObject*)) {
    GameObject* child = Child(button, index);
    ::Button* control = child ? child->GetComponentInChildren<::Button>(true) : nullptr;
    // The listener keeps a handle to the song button and looks it up at the press, so a button
    // that is gone does nothing.
    if (control)
      control->onClick().AddListener([this, self, op] {
        if (GameObject* b = self.get()) (this->*op)(b);
      });
  };
  wire(kPlay, &AudioManager::PlaySound);
  wire(kChoose, &AudioManager::PlaySongAndLoadLevel);
  wire(kVideo, &AudioManager::WatchVideoToUnlockSong);
  // Both tags lead to the same operation, which finds the price by looking at which tag is shown.
  wire(kPrice500, &AudioManager::CoinToUnlockSong);
  wire(kPrice750, &AudioManager::CoinToUnlockSong);
}

// The width stays and the height follows the grid, so this is called after buttons are added,
// shown or hidden.
void AudioManager::ResizePanel() {
  GameObject* panel = ActivePanel();
  if (!panel) return;
  auto* grid = panel->GetComponent<GridLayoutGroup>();
  auto* rect = panel->GetComponent<RectTransform>();
  if (grid && rect) rect->SetSizeDelta({rect->sizeDelta().x, grid->preferredHeight()});
}

// Both discs are switched, since either may be the visible one depending on the lock.
void AudioManager::SetSpinning(GameObject* button, bool on) {
  for (int index : {static_cast<int>(kDisc), static_cast<int>(kLockedDisc)})
    if (GameObject* disc = Child(button, index))
      if (CDRotate* spin = disc->GetComponent<CDRotate>()) spin->SetEnabled(on);
}

void AudioManager::MarkPlaying(GameObject* button, bool playing) {
  Show(button, kPlaying, playing);
  Show(button, kStopped, !playing);
  SetSpinning(button, playing);
}

// Pass true for coinTags when the price tags must go too, as for coin unlocks and imported songs;
// a video unlock passes false. A null button is ignored, so the result of Button(n) can be passed
// directly.
void AudioManager::ShowUnlocked(GameObject* button, bool coinTags) {
  if (!button) return;
  for (int index : {kPlay, kChoose, kDisc}) Show(button, index, true);
  for (int index : {kVideo, kLockCaption, kLockedDisc}) Show(button, index, false);
  if (coinTags) {
    Show(button, kPrice500, false);
    Show(button, kPrice750, false);
  }
}

void AudioManager::OwnSongsList() {
  const int shipped = ResourceSongCount();
  // With 31 shipped songs, button 31 is hidden and 32 is shown.
  for (GameObject* b : Buttons()) b->SetActive(Number(b) > shipped);
  ResizePanel();
}

void AudioManager::AllSongsList() {
  for (GameObject* b : Buttons()) b->SetActive(true);
  ResizePanel();
}

// Matches part of the title as displayed, ignoring case, so "LOVE" finds "My Lovely Song". An
// empty word shows every button again. The search covers the whole panel, including songs that
// OwnSongsList had hidden.
void AudioManager::SearchSongList(std::string_view word) {
  const std::string needle = Lower(word);
  for (GameObject* b : Buttons()) {
    GameObject* label = Child(b, kName);
    const Text* t = label ? label->GetComponent<Text>() : nullptr;
    b->SetActive(needle.empty() || (t && Lower(t->text()).find(needle) != std::string::npos));
  }
  ResizePanel();
}
