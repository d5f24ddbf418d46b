/*
 * Unlocks songs by video or by coins. Either way the pressed button is kept in soundToUnlock until
 * the unlock is granted, then its look is changed and a flag is stored under its number. The two
 * ways use separate keys, which InstantiateButtonList reads to restore the buttons at the next
 * start.
 */
#include "core/PrefKeys.h"
#include "music/AudioManager.h"
#include "music/AudioManagerInternal.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toast.h"
#include "services/AdsManager.h"
#include "services/LanguageLocalizationManager.h"

using namespace AudioManagerInternal;

// Only 500 and 750 have tags: another amount would show the 750 tag in the list, and
// CoinToUnlockSong would not charge it.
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

void AudioManager::WatchVideoToUnlockSong(GameObject* button) {
  // Set before the video is requested, because the reward callback takes the song from here.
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
  // The visible tag sets the price. With 600 coins a 500 tag leaves 100, while a 750 tag changes
  // nothing; exactly 500 is enough for the 500 tag.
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
  // Hiding the tags also prevents a second charge, since a hidden tag sets no price.
  ShowUnlocked(button, true);
  PlayerPrefs::SetInt("CoinUnlock" + button->name(), 1);
}
