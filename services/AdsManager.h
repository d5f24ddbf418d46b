#pragma once
#include <functional>
#include <map>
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
  // Coins the coin video (kind 2) adds to the stored "TotalCash".
  static constexpr int kVideoCoins = 15;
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
  // Whether a rewarded video can play now; never without a network, so the
  // video buttons tell the player so instead of doing nothing.
  bool IsRewardedVideoReady() const { return false; }

  // A completion notification from a network: pays rewardNumber once, then the latch stays closed for 0.5 s.
  void GiveReward();
  // Opens the latch again.
  void RewardReadyAgain();
  // Development hooks: pay a kind at once, without a video and without the latch.
  void TestRevive();
  void TestCoins();
  void TestDoubleCoins();

  // The payout of a reward kind is run by the rule that owns it (the UI revives,
  // the ball controller doubles the coins): it registers when it wakes and
  // unregisters when destroyed, so the facade knows no rule. A later
  // registration of a kind replaces the earlier one.
  static void RegisterRewardTarget(int kind, Component* owner, std::function<void()> pay);
  // Drops the kind's target if owner registered it (a newer scene's target stays).
  static void UnregisterRewardTarget(int kind, const Component* owner);

  // How often the game asked for an interstitial (a network would show that many).
  int interstitialRequests() const { return interstitialRequests_; }

 private:
  void Pay(int kind);
  void NoNetwork(std::string_view operation);
  Routine ReopenLatch();

  struct RewardTarget {
    Ref<Component> owner;
    std::function<void()> pay;
  };

  static inline Ref<AdsManager> _instance;
  // Class-wide: the facade survives scene loads, its targets come and go with them.
  static inline std::map<int, RewardTarget> rewardTargets_;
  int interstitialRequests_ = 0;
};
