/*
 * Brings the song player up, keeps one of it alive across scenes and takes it down again. The
 * object that wakes first stores itself in the shared instance, survives scene loads and registers
 * for song rewards; Start then picks the panel and has the buttons built on it. The static queries
 * go through that instance, so they answer for the survivor whichever scene is loaded. Opening and
 * closing the list both end in ShowList, which moves the overlay's parts together.
 */
#include "music/AudioManager.h"

#include "core/PrefKeys.h"
#include "music/AudioManagerInternal.h"
#include "music/GetLink.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/References.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "ui/ButtonPulse.h"

using namespace AudioManagerInternal;

// The table ties a name to each argument-free operation so that it can be called by that name; the
// delayed close asks for "CloseList" this way, so renaming an entry means changing its callers
// too. The operations that take a song button are bound in WireButton instead.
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

// Code that uses an optional field tests it for null first, so a layout may leave parts out. A new
// optional field needs the same test wherever it is used.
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
  // Detached from its parent first, so that it does not go down with an object belonging to the
  // old scene.
  if (transform()->parent()) transform()->SetParent(nullptr, true);
  DontDestroyOnLoad(gameObject());
  // A source set through the references wins; the one on this object is the fallback.
  if (!adSource) adSource = GetComponent<AudioSource>();
  // A missing setting counts as 1, so music is audible on a first run; a stored 0 starts the
  // source muted.
  if (adSource) adSource->SetMute(PlayerPrefs::GetInt(PrefKeys::MusicOn, 1) != 1);
  // The first function grants the reward, the second tells whether a song button has been set to
  // receive it. Both use this object, which is why OnDestroy takes the registration back.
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

// The counterpart of OnEnable: the stored id is what identifies the listener to remove.
void AudioManager::OnDisable() {
  Input::RemoveEventListener(dropListener_);
  dropListener_ = 0;
}

// The order matters: the start time feeds the build-progress texts, and panelNo decides which
// panel the new buttons are placed in, so both are set before the list is built.
void AudioManager::Start() {
  startTime_ = static_cast<float>(Time::time());
  panelNo = isPotratait ? 0 : 1;
  if (portraitPanel) portraitPanel->SetActive(panelNo == 0);
  if (landscapePanel) landscapePanel->SetActive(panelNo == 1);
  InstantiateButtonList();
  // Song 1 needs no unlocking, so it gets the normal disc in place of the locked one. This has to
  // wait until its button exists.
  if (GameObject* first = Button(1)) {
    Show(first, kDisc, true);
    Show(first, kLockedDisc, false);
  }
  // Vertical position 1 is the top of the list; ImportDroppedFile uses 0 for the bottom.
  if (ScrollRect* scroll = scrollView.get()) scroll->SetNormalizedPosition({0, 1});
}

// The label is read from the stored total each frame, so code that spends or adds coins need not
// tell the player.
void AudioManager::Update() {
  if (Text* label = coinstxt.get()) label->SetText(std::to_string(PlayerPrefs::GetInt(PrefKeys::TotalCash)));
}

// A duplicate destroyed in Awake also ends up here; the comparison keeps it from clearing the
// survivor's entry.
void AudioManager::OnDestroy() {
  AdsManager::UnregisterRewardTarget(AdsManager::kSongReward, this);
  if (instance.get() == this) instance = nullptr;
}

// The player registers itself when it wakes; a player that has not woken yet has no list to show. No
// search for one: the bot and the store ask every frame, in scenes that have none.
AudioManager* AudioManager::Instance() { return instance.get(); }

// Walks from the player to its first child and on to that one's first child. Either level may be
// empty, which counts as closed, and a holder that is active itself under an inactive parent
// counts as closed too.
bool AudioManager::IsListOpen() {
  AudioManager* player = Instance();
  if (!player) return false;
  Transform* root = player->transform();
  if (root->childCount() == 0) return false;
  Transform* list = root->GetChild(0);
  return list->childCount() > 0 && list->GetChild(0)->gameObject()->activeInHierarchy();
}

// The button that reopens the list is the opposite of the rest: it shows while the list is hidden.
// The two images are only disabled, not deactivated, so their objects and whatever hangs below
// them keep their own state.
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

// Changes the reopen button alone, whatever state the list is in; the next ShowList call sets it
// again.
void AudioManager::ActivateListButton() {
  if (GameObject* reopen = listBtn.get()) reopen->SetActive(true);
}

void AudioManager::DeActivateListButton() {
  if (GameObject* reopen = listBtn.get()) reopen->SetActive(false);
}

// Switches the pulse effect without touching the button's visibility. A button with no ButtonPulse
// is left as it is.
void AudioManager::ListButtonPopUp() {
  if (GameObject* reopen = listBtn.get())
    if (auto* pulse = reopen->GetComponent<ButtonPulse>()) pulse->SetEnabled(true);
}

void AudioManager::ListButtonStopPopUp() {
  if (GameObject* reopen = listBtn.get())
    if (auto* pulse = reopen->GetComponent<ButtonPulse>()) pulse->SetEnabled(false);
}

// Covers the static fields alone. An existing player object is not destroyed, but Instance() no
// longer finds it.
void AudioManager::ResetClassState() {
  instance = nullptr;
  skipedAudio = false;
}
