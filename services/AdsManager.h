#pragma once
#include <set>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

// The game's single entry point to advertising: banner, interstitials and
// rewarded videos whose reward kind is chosen just before the video is asked
// for. One instance survives every scene load. No ad network is connected
// yet: every request only says so in the log, no video is ever ready and so
// nothing pays, while the payout path (GiveReward and its latch) is the one a
// network's completion notifications will call.
class AdsManager : public ComponentOf<AdsManager> {
 public:
  // Reward kinds of rewardNumber.
  static constexpr int kReviveReward = 1;
  static constexpr int kCoinsReward = 2;
  static constexpr int kSongReward = 3;
  static constexpr int kDoubleCoinsReward = 4;
  // How long the latch stays closed after a payout.
  static constexpr double kRewardLatchSeconds = 0.5;

  // True when the next completed video may pay out.
  bool rewarded_bool = true;
  // Reward kind of the next paying video; kept after a payout.
  int rewardNumber = kReviveReward;

  AdsManager();
  void Awake() override;

  // The surviving manager: the one in the loaded scenes, else a new object "AdsManager" kept across loads.
  static AdsManager* Instance();

  void showBanner();
  void hideBanner();
  void ShowInterstitail();
  void ShowRewardBasedVideo();
  void ShowRewardedVideoToRevive();
  void WatchVideoToGetCoins();
  void ShowRewardedVideToUnlockSong();
  void WatchVideoToDoubleCoins();

  // A completion notification from a network: pays rewardNumber once, then the latch stays closed for 0.5 s.
  void GiveReward();
  // Opens the latch again.
  void RewardReadyAgain();
  // Development hooks: pay a kind at once, without a video and without the latch.
  void TestRevive();
  void TestCoins();
  void TestDoubleCoins();

  // How often the game asked for an interstitial (a network would show that many).
  int interstitialRequests() const { return interstitialRequests_; }

 private:
  void Pay(int kind);
  void NoNetwork(std::string_view operation);
  Routine ReopenLatch();

  static inline Ref<AdsManager> _instance;
  std::set<std::string, std::less<>> told_;
  int interstitialRequests_ = 0;
};
