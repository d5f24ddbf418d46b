#include "services/AdsManager.h"

#include "core/PrefKeys.h"
#include "core/Saturating.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "services/Debug.h"

AdsManager::AdsManager() {
  RegisterOperation("showBanner", &AdsManager::showBanner);
  RegisterOperation("hideBanner", &AdsManager::hideBanner);
  RegisterOperation("ShowInterstitail", &AdsManager::ShowInterstitail);
  RegisterOperation("ShowRewardBasedVideo", &AdsManager::ShowRewardBasedVideo);
  RegisterOperation("ShowRewardedVideoToRevive", &AdsManager::ShowRewardedVideoToRevive);
  RegisterOperation("WatchVideoToGetCoins", &AdsManager::WatchVideoToGetCoins);
  RegisterOperation("ShowRewardedVideToUnlockSong", &AdsManager::ShowRewardedVideToUnlockSong);
  RegisterOperation("WatchVideoToDoubleCoins", &AdsManager::WatchVideoToDoubleCoins);
  RegisterOperation("GiveReward", &AdsManager::GiveReward);
  RegisterOperation("RewardReadyAgain", &AdsManager::RewardReadyAgain);
  RegisterOperation("TestRevive", &AdsManager::TestRevive);
  RegisterOperation("TestCoins", &AdsManager::TestCoins);
  RegisterOperation("TestDoubleCoins", &AdsManager::TestDoubleCoins);
}

// A scene that is loaded again brings its own copy; the first one keeps its
// latch and reward kind, so the copy removes itself.
void AdsManager::Awake() {
  if (_instance && _instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  _instance = this;
  if (transform()->parent()) transform()->SetParent(nullptr, true);
  DontDestroyOnLoad(gameObject());
}

AdsManager* AdsManager::Instance() {
  if (_instance) return _instance.get();
  if (AdsManager* found = FindObjectOfType<AdsManager>(true)) {
    _instance = found;
    if (found->transform()->parent()) found->transform()->SetParent(nullptr, true);
    DontDestroyOnLoad(found->gameObject());
    return found;
  }
  // Awake of the new component makes it the instance and keeps it across loads.
  return GameObject::Create("AdsManager")->AddComponent<AdsManager>();
}

void AdsManager::NoNetwork(std::string_view operation) {
  Debug::LogOnce(Debug::OnceKey("AdsManager.noNetwork:" + std::string(operation), GetInstanceID()),
                 "no ad network yet: " + std::string(operation));
}

void AdsManager::showBanner() { NoNetwork("showBanner"); }

void AdsManager::hideBanner() { NoNetwork("hideBanner"); }

void AdsManager::ShowInterstitail() {
  ++interstitialRequests_;
  NoNetwork("ShowInterstitail");
}

void AdsManager::ShowRewardBasedVideo() { NoNetwork("ShowRewardBasedVideo"); }

void AdsManager::ShowRewardedVideoToRevive() {
  rewardNumber = kReviveReward;
  NoNetwork("ShowRewardedVideoToRevive");
  ShowRewardBasedVideo();
}

void AdsManager::WatchVideoToGetCoins() {
  rewardNumber = kCoinsReward;
  NoNetwork("WatchVideoToGetCoins");
  ShowRewardBasedVideo();
}

void AdsManager::ShowRewardedVideToUnlockSong() {
  rewardNumber = kSongReward;
  NoNetwork("ShowRewardedVideToUnlockSong");
  ShowRewardBasedVideo();
}

void AdsManager::WatchVideoToDoubleCoins() {
  rewardNumber = kDoubleCoinsReward;
  NoNetwork("WatchVideoToDoubleCoins");
  ShowRewardBasedVideo();
}

// One view can raise several notifications (the handlers of a network are
// registered again with every request): only the first within the latch time pays.
void AdsManager::GiveReward() {
  if (!rewarded_bool) return;
  rewarded_bool = false;
  Pay(rewardNumber);
  StartCoroutine(ReopenLatch());
}

// Real seconds: the notifications of a video arrive whatever the time scale,
// and a paused game must not keep the latch closed.
Routine AdsManager::ReopenLatch() {
  co_await WaitForSecondsRealtime{kRewardLatchSeconds};
  RewardReadyAgain();
}

void AdsManager::RewardReadyAgain() { rewarded_bool = true; }

void AdsManager::RegisterRewardTarget(int kind, Component* owner, std::function<void()> pay) {
  rewardTargets_[kind] = {Ref<Component>(owner), std::move(pay)};
}

void AdsManager::UnregisterRewardTarget(int kind, const Component* owner) {
  auto it = rewardTargets_.find(kind);
  if (it != rewardTargets_.end() && (!it->second.owner || it->second.owner.get() == owner)) rewardTargets_.erase(it);
}

// The target is looked up at payout time: the video may end after a scene load.
void AdsManager::Pay(int kind) {
  auto it = rewardTargets_.find(kind);
  if (it != rewardTargets_.end() && it->second.owner) {
    it->second.pay();
    return;
  }
  switch (kind) {
    case kReviveReward:
      Debug::LogWarning("AdsManager: a revive was paid but the scene has no UI");
      return;
    case kDoubleCoinsReward:
      Debug::LogWarning("AdsManager: doubled coins were paid but the scene has no ball controller");
      return;
    case kCoinsReward:
      // The level chooser's coin video: no store is loaded to pay it, so the total grows here.
      PlayerPrefs::SetInt(PrefKeys::TotalCash, Saturating::Add(PlayerPrefs::GetInt(PrefKeys::TotalCash), kVideoCoins));
      return;
    case kSongReward:
      Debug::Log("AdsManager: reward kind " + std::to_string(kind) + " has no payout in this game yet");
      return;
    default:
      Debug::LogWarning("AdsManager: unknown reward kind " + std::to_string(kind) + "; nothing paid");
  }
}

void AdsManager::TestRevive() { Pay(kReviveReward); }

void AdsManager::TestCoins() { Pay(kCoinsReward); }

void AdsManager::TestDoubleCoins() { Pay(kDoubleCoinsReward); }
