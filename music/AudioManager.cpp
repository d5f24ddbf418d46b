#include "music/AudioManager.h"

#include <algorithm>
#include <cctype>

#include "core/PrefKeys.h"
#include "music/GetLink.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/References.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toast.h"
#include "services/AdsManager.h"
#include "services/Debug.h"
#include "services/LanguageLocalizationManager.h"
#include "services/LocalizedText.h"
#include "ui/ButtonPulse.h"
#include "ui/CDRotate.h"

namespace {
// The game scene, where choosing or skipping only closes the list.
constexpr int kGameScene = 4;
constexpr int kStoreScene = 2;
constexpr int kLevelScene = 3;
// The list closes this long after the next scene is asked for, once that scene runs.
constexpr float kCloseDelay = 0.02f;
// Shipped songs with their own pictures; later numbers share the generic ones.
constexpr int kPicturedSongs = 31;

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

GameObject* Child(GameObject* button, int index) {
  if (!button || index >= button->transform()->childCount()) return nullptr;
  return button->transform()->GetChild(index)->gameObject();
}

void Show(GameObject* button, int index, bool on) {
  if (GameObject* child = Child(button, index)) child->SetActive(on);
}

bool Shown(GameObject* button, int index) {
  GameObject* child = Child(button, index);
  return child && child->activeSelf();
}

int Number(const GameObject* button) { return button ? std::atoi(button->name().c_str()) : 0; }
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
  RegisterOperation("OwnSongsList", &AudioManager::OwnSongsList);
  RegisterOperation("AllSongsList", &AudioManager::AllSongsList);
  RegisterOperation("Textplay", &AudioManager::Textplay);
  RegisterOperation("ActivateListButton", &AudioManager::ActivateListButton);
  RegisterOperation("DeActivateListButton", &AudioManager::DeActivateListButton);
  RegisterOperation("ListButtonPopUp", &AudioManager::ListButtonPopUp);
  RegisterOperation("ListButtonStopPopUp", &AudioManager::ListButtonStopPopUp);
  RegisterOperation("UnlockSongAfterWatchingVideo", &AudioManager::UnlockSongAfterWatchingVideo);
  RegisterOperation("UnlockSongAfterGettingCoin", &AudioManager::UnlockSongAfterGettingCoin);
  RegisterOperation("UnlockSong", &AudioManager::UnlockSong);
  RegisterOperation("Home", &AudioManager::Home);
  RegisterOperation("Cancel", &AudioManager::Cancel);
  RegisterOperation("Purchasepnlfun", &AudioManager::Purchasepnlfun);
  RegisterOperation("backpressto_purchasepnl", &AudioManager::backpressto_purchasepnl);
}

void AudioManager::DeclareReferences(References& refs) {
  refs.Field("adSource", adSource, References::kRequired);
  refs.Field("soundPanel", soundPanel, References::kRequired);
  refs.Field("songButton", songButton, References::kOptional);
  refs.Field("listImage", listImage, References::kOptional);
  refs.Field("portraitPanel", portraitPanel, References::kOptional);
  refs.Field("landscapePanel", landscapePanel, References::kOptional);
  refs.Field("searchField", searchField, References::kOptional);
  refs.Field("exitBtn", exitBtn, References::kOptional);
  refs.Field("listBtn", listBtn, References::kOptional);
  refs.Field("cdImage", cdImage, References::kOptional);
  refs.Field("SkipBtn", SkipBtn, References::kOptional);
  refs.Field("coins", coins, References::kOptional);
  refs.Field("coinstxt", coinstxt, References::kOptional);
  refs.Field("scrollView", scrollView, References::kOptional);
  refs.Field("importDialog", importDialog, References::kOptional);
  refs.Field("status1", status1, References::kOptional);
  refs.Field("status2", status2, References::kOptional);
  refs.Field("status3", status3, References::kOptional);
  refs.Field("lastselectedsound", lastselectedsound, References::kOptional);
  refs.Field("soundToUnlock", soundToUnlock, References::kOptional);
}

// A scene built with its own player while one survives from earlier: the first keeps playing, the copy
// goes, and its status canvas with it since that lives on the same object.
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
  AdsManager::RegisterRewardTarget(
      AdsManager::kSongReward, this, [this] { UnlockSongAfterWatchingVideo(); },
      [this] { return static_cast<bool>(soundToUnlock); });
}

void AudioManager::OnEnable() {
  // The listener may outlive the player by a frame; it holds a handle, not the player.
  Ref<AudioManager> self(this);
  dropListener_ = Input::AddFileDropListener([self](const std::string& path) {
    if (AudioManager* player = self.get()) player->ImportDroppedFile(path);
  });
}

void AudioManager::OnDisable() {
  Input::RemoveEventListener(dropListener_);
  dropListener_ = 0;
}

void AudioManager::Start() {
  startTime_ = static_cast<float>(Time::time());
  panelNo = isPotratait ? 0 : 1;
  if (portraitPanel) portraitPanel->SetActive(panelNo == 0);
  if (landscapePanel) landscapePanel->SetActive(panelNo == 1);
  InstantiateButtonList();
  if (GameObject* first = Button(1)) {
    Show(first, kDisc, true);
    Show(first, kLockedDisc, false);
  }
  if (ScrollRect* scroll = scrollView.get()) scroll->SetNormalizedPosition({0, 1});
}

void AudioManager::Update() {
  if (Text* label = coinstxt.get()) label->SetText(std::to_string(PlayerPrefs::GetInt(PrefKeys::TotalCash)));
}

void AudioManager::OnDestroy() {
  AdsManager::UnregisterRewardTarget(AdsManager::kSongReward, this);
  if (instance.get() == this) instance = nullptr;
}

// The player registers itself when it wakes; a player that has not woken yet has no list to show. No
// search for one: the bot and the store ask every frame, in scenes that have none.
AudioManager* AudioManager::Instance() { return instance.get(); }

bool AudioManager::IsListOpen() {
  AudioManager* player = Instance();
  if (!player) return false;
  Transform* root = player->transform();
  if (root->childCount() == 0) return false;
  Transform* list = root->GetChild(0);
  return list->childCount() > 0 && list->GetChild(0)->gameObject()->activeInHierarchy();
}

std::vector<std::string> AudioManager::ShippedSongNames() {
  std::vector<std::string> names;
  for (const auto& clip : AudioClip::LoadAll("Songs", AudioClip::LoadType::Streaming)) names.push_back(clip->name());
  return names;
}

int AudioManager::CoinPrice(int songNumber) {
  switch (songNumber) {
    case 3:
    case 10:
    case 22:
    case 31:
      return 500;
    case 6:
    case 23:
    case 27:
      return 750;
    default:
      return 0;
  }
}

int AudioManager::ResourceSongCount() { return PlayerPrefs::GetInt(PrefKeys::ResourceSongCount); }

// The names are written once; a stored list that lost its count or a name is written again from the
// shipped songs, so the list never shows a gap.
void AudioManager::InstantiateButtonList() {
  const int stored = ResourceSongCount();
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
  const int count = ResourceSongCount();
  for (int j = 1; j <= count; ++j) {
    if (Text* t = status2.get()) t->SetText("i  hy:" + std::to_string(j));
    CreateButtonForSounds();
    if (GameObject* first = Button(1)) {
      Show(first, kPlay, true);
      Show(first, kChoose, true);
      Show(first, kVideo, false);
      Show(first, kLockCaption, false);
    }
    if (PlayerPrefs::GetInt("Unlock" + std::to_string(j)) == 1) ShowUnlocked(Button(j), false);
  }
  // Imported songs keep their buttons across restarts: every stored number past the shipped ones.
  for (int n = count + 1; PlayerPrefs::HasKey(std::to_string(n)); ++n) CreateButtonForSounds();
  if (Text* t = status1.get()) t->SetText("Start Time Hy :" + std::to_string(Time::time() - startTime_));
  for (int j = 1; j <= count; ++j) {
    const int price = CoinPrice(j);
    GameObject* button = Button(j);
    if (!price || !button) continue;
    Show(button, kVideo, false);
    Show(button, price == 500 ? kPrice500 : kPrice750, true);
    if (GameObject* caption = Child(button, kLockCaption)) {
      // The caption follows the language when it is a localized label; the key's English is the caption.
      if (auto* localized = caption->GetComponent<LocalizedText>()) {
        localized->textID = "SONG_COINS";
        localized->UpdateText();
      } else if (Text* t = caption->GetComponent<Text>()) {
        t->SetText("Use Coins to Unlock");
      }
    }
  }
  if (Text* t = status2.get()) t->SetText("ay hun end hua ay");
  for (int j = 1; j <= count; ++j)
    if (PlayerPrefs::GetInt("CoinUnlock" + std::to_string(j)) == 1) ShowUnlocked(Button(j), true);
  if (Text* t = status3.get()) t->SetText("End Time Hy :" + std::to_string(Time::time() - startTime_));
  ResizePanel();
}

GameObject* AudioManager::ActivePanel() const {
  GameObject* panel = (panelNo == 0 ? portraitPanel : landscapePanel).get();
  return panel ? panel : portraitPanel.get();
}

std::vector<GameObject*> AudioManager::Buttons() const {
  std::vector<GameObject*> out;
  GameObject* panel = ActivePanel();
  if (!panel) return out;
  for (int i = 0; i < panel->transform()->childCount(); ++i)
    out.push_back(panel->transform()->GetChild(i)->gameObject());
  return out;
}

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
  const int number = buttons.empty() ? 1 : Number(buttons.back()) + 1;
  const std::string key = std::to_string(number);
  if (!PlayerPrefs::HasKey(key)) return;
  const std::string name = PlayerPrefs::GetString(key);
  GameObject* button = Instantiate(songButton.get(), panel->transform());
  button->SetName(key);
  if (GameObject* label = Child(button, kName))
    if (Text* t = label->GetComponent<Text>()) t->SetText(name);
  if (number > 1)
    if (GameObject* icon = Child(button, kIcon))
      if (Image* image = icon->GetComponent<Image>())
        if (auto sprite = SpriteAtlas::Find(number <= kPicturedSongs ? "C/" + name : std::string("Cd/Z")))
          image->SetSprite(sprite);
  // The player's own songs have nothing to unlock.
  if (number > ResourceSongCount()) ShowUnlocked(button, true);
  SetSpinning(button, false);
  WireButton(button);
  button->SetActive(true);
  ResizePanel();
}

// Listeners added in code do not survive a copy, so every new button is wired here.
void AudioManager::WireButton(GameObject* button) {
  Ref<GameObject> self(button);
  auto wire = [&](int index, void (AudioManager::*op)(GameObject*)) {
    GameObject* child = Child(button, index);
    ::Button* control = child ? child->GetComponentInChildren<::Button>(true) : nullptr;
    if (control)
      control->onClick().AddListener([this, self, op] {
        if (GameObject* b = self.get()) (this->*op)(b);
      });
  };
  wire(kPlay, &AudioManager::PlaySound);
  wire(kChoose, &AudioManager::PlaySongAndLoadLevel);
  wire(kVideo, &AudioManager::WatchVideoToUnlockSong);
  wire(kPrice500, &AudioManager::CoinToUnlockSong);
  wire(kPrice750, &AudioManager::CoinToUnlockSong);
}

void AudioManager::ResizePanel() {
  GameObject* panel = ActivePanel();
  if (!panel) return;
  auto* grid = panel->GetComponent<GridLayoutGroup>();
  auto* rect = panel->GetComponent<RectTransform>();
  if (grid && rect) rect->SetSizeDelta({rect->sizeDelta().x, grid->preferredHeight()});
}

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

void AudioManager::ShowUnlocked(GameObject* button, bool coinTags) {
  if (!button) return;
  for (int index : {kPlay, kChoose, kDisc}) Show(button, index, true);
  for (int index : {kVideo, kLockCaption, kLockedDisc}) Show(button, index, false);
  if (coinTags) {
    Show(button, kPrice500, false);
    Show(button, kPrice750, false);
  }
}

void AudioManager::ShowList(bool open) {
  if (GameObject* panel = soundPanel.get()) panel->SetActive(open);
  for (GameObject* part : {exitBtn.get(), SkipBtn.get(), coins.get()})
    if (part) part->SetActive(open);
  if (InputField* search = searchField.get()) search->gameObject()->SetActive(open);
  if (GameObject* reopen = listBtn.get()) reopen->SetActive(!open);
  if (Image* image = cdImage.get()) image->SetEnabled(open);
  if (Image* image = listImage.get()) image->SetEnabled(open);
}

void AudioManager::OpenList() { ShowList(true); }

void AudioManager::CloseList() { ShowList(false); }

void AudioManager::PlaySound(GameObject* button) {
  if (!button) return;
  AudioSource* source = adSource.get();
  if (lastselectedsound.get() == button) {
    const bool playing = source && source->isPlaying();
    MarkPlaying(button, !playing);
    if (source) playing ? source->Pause() : source->UnPause();
    return;
  }
  if (GameObject* previous = lastselectedsound.get()) {
    MarkPlaying(previous, false);
    if (source) source->Stop();
  }
  sound_no = Number(button);
  PlaySelectedSong(sound_no);
  MarkPlaying(button, true);
  lastselectedsound = button;
  if (Image* disc = cdImage.get())
    if (auto sprite = SpriteAtlas::Find(sound_no <= kPicturedSongs ? "Cd/" + std::to_string(sound_no) : "Cd/cd"))
      disc->SetSprite(sprite);
}

// Shipped songs stream from the resources, imported ones from the data folder. A file that is gone
// plays nothing; the list says so on the button.
void AudioManager::PlaySelectedSong(int songNumber) {
  const std::string name = PlayerPrefs::GetString(std::to_string(songNumber));
  if (songNumber <= ResourceSongCount()) {
    tempClip = AudioClip::Load("Songs/" + name, AudioClip::LoadType::Streaming);
  } else {
    const auto file = Resources::persistentDataPath() / "Songs" / (std::to_string(songNumber) + ".mp3");
    tempClip = AudioClip::LoadFromFile("file://" + file.string(), AudioClip::LoadType::Streaming);
  }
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

void AudioManager::WatchVideoToUnlockSong(GameObject* button) {
  soundToUnlock = button;
  AdsManager* ads = AdsManager::Instance();
  ads->rewardNumber = AdsManager::kSongReward;
  // With no video on either network the player is told, not left with a press that does nothing.
  if (!ads->ShowRewardedVideToUnlockSong())
    Toast::Show(LanguageLocalizationManager::TextOr("ADNOTREADY", "ADNOTREADY"));
}

void AudioManager::UnlockSongAfterWatchingVideo() {
  GameObject* button = soundToUnlock.get();
  if (!button) return;
  ShowUnlocked(button, false);
  PlayerPrefs::SetInt("Unlock" + button->name(), 1);
}

void AudioManager::CoinToUnlockSong(GameObject* button) {
  soundToUnlock = button;
  const int cash = PlayerPrefs::GetInt(PrefKeys::TotalCash);
  int price = 0;
  if (Shown(button, kPrice500) && cash >= 500) {
    price = 500;
  } else if (Shown(button, kPrice750) && cash >= 750) {
    price = 750;
  } else {
    return;
  }
  PlayerPrefs::SetInt(PrefKeys::TotalCash, cash - price);
  UnlockSongAfterGettingCoin();
}

void AudioManager::UnlockSongAfterGettingCoin() {
  GameObject* button = soundToUnlock.get();
  if (!button) return;
  ShowUnlocked(button, true);
  PlayerPrefs::SetInt("CoinUnlock" + button->name(), 1);
}

void AudioManager::OwnSongsList() {
  const int shipped = ResourceSongCount();
  for (GameObject* b : Buttons()) b->SetActive(Number(b) > shipped);
  ResizePanel();
}

void AudioManager::AllSongsList() {
  for (GameObject* b : Buttons()) b->SetActive(true);
  ResizePanel();
}

void AudioManager::SearchSongList(std::string_view word) {
  const std::string needle = Lower(word);
  for (GameObject* b : Buttons()) {
    GameObject* label = Child(b, kName);
    const Text* t = label ? label->GetComponent<Text>() : nullptr;
    b->SetActive(needle.empty() || (t && Lower(t->text()).find(needle) != std::string::npos));
  }
  ResizePanel();
}

void AudioManager::Textplay() {
  GameObject* panel = soundPanel.get();
  if (!panel || panel->transform()->childCount() == 0) return;
  if (GameObject* caption = Child(panel->transform()->GetChild(0)->gameObject(), kLockCaption))
    if (Text* t = caption->GetComponent<Text>()) t->SetText("Ready To Play");
}

void AudioManager::ActivateListButton() {
  if (GameObject* reopen = listBtn.get()) reopen->SetActive(true);
}

void AudioManager::DeActivateListButton() {
  if (GameObject* reopen = listBtn.get()) reopen->SetActive(false);
}

void AudioManager::ListButtonPopUp() {
  if (GameObject* reopen = listBtn.get())
    if (auto* pulse = reopen->GetComponent<ButtonPulse>()) pulse->SetEnabled(true);
}

void AudioManager::ListButtonStopPopUp() {
  if (GameObject* reopen = listBtn.get())
    if (auto* pulse = reopen->GetComponent<ButtonPulse>()) pulse->SetEnabled(false);
}

void AudioManager::ResetClassState() {
  instance = nullptr;
  skipedAudio = false;
}
