#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/AdRequest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class AdNetwork;

// The game's single entry point to advertising: banner, interstitials and
// rewarded videos whose reward kind is chosen just before the video is asked
// for. One instance survives every scene load. It fronts two networks: the
// first serves banner, interstitial and rewarded video, the second stands in
// for interstitials and videos when the first has nothing loaded. Their
// settings (ad units, and how the simulated networks behave) come from the
// packaged ad table; a network with a missing or broken setting is off.
class AdsManager : public ComponentOf<AdsManager> {
 public:
  // Reward kinds of rewardNumber.
  static constexpr int kReviveReward = 1;
  static constexpr int kCoinsReward = 2;
  static constexpr int kSongReward = 3;
  static constexpr int kDoubleCoinsReward = 4;
  // The menu's revive offer: two revive tokens.
  static constexpr int kReviveTokensReward = 5;
  // The hell-ticket offer: one ticket.
  static constexpr int kTicketReward = 6;
  // A gift-shop advertisement offer: its bundle.
  static constexpr int kGiftBundleReward = 7;
  // Coins the coin video (kind 2) adds to the stored "TotalCash".
  static constexpr int kVideoCoins = 15;
  // How long the latch stays closed after a payout.
  static constexpr double kRewardLatchSeconds = 0.5;
  // An interstitial asked for while none was loaded still shows if it loads within this many seconds.
  static constexpr double kDeferredInterstitialSeconds = 3;
  // The packaged ad table: rows of network, setting, value.
  static constexpr const char* kSettingsFile = "ads.csv";
  // The two networks' names in the table.
  static constexpr const char* kFirstNetwork = "vexa";
  static constexpr const char* kSecondNetwork = "pellam";
  // Completed gift-shop advertisement views a run allows when the table does not say.
  static constexpr int kDefaultGiftShopViews = 5;

  // The first network's banner and interstitial have been created.
  bool bannerView = false;
  bool interstitial = false;
  // An interstitial was asked for while none was loaded: show it as soon as one loads.
  bool showVexaInsterstitial = false;
  // Ad unit of the first network's rewarded video, kept for reloading.
  std::string rewardedVideoID;
  // True when the next completed video may pay out.
  bool rewarded_bool = true;
  // Reward kind of the next video shown.
  int rewardNumber = kReviveReward;

  AdsManager();
  ~AdsManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // The surviving manager: the one in the loaded scenes, else a new object "AdsManager" kept across loads.
  static AdsManager* Instance();

  void initVexaBanner(const std::string& id);
  // The banner stays away while the stored "NoAds" is set.
  void showBanner();
  void hideBanner();
  void initVexaInterstitial(const std::string& id);
  void requestInterstitial();
  void vexaClosed();
  // Never while the stored "NoAds" is set.
  void ShowInterstitail();
  void ShowPriorityInterstitial();
  void ShowPellamInterstitial();
  void RequestRewardBasedVideo(const std::string& id);
  // Shows a video from the first network, else from the second; true when a view began.
  bool ShowRewardBasedVideo();
  bool ShowPellamRewarded();
  bool ShowRewardedVideoToRevive();
  bool WatchVideoToGetCoins();
  bool ShowRewardedVideToUnlockSong();
  bool WatchVideoToDoubleCoins();
  // Sets rewardNumber to kind and shows a video; true when a view began.
  bool ShowRewardedVideo(int kind);
  // Whether either network has a rewarded video loaded.
  bool IsRewardedVideoReady() const;
  // True while an ad of either network has the screen.
  bool AdShowing() const;

  // A completion notification: pays the kind of the view on screen once, and only while its
  // target still waits; then the latch stays closed for 0.5 s.
  void GiveReward();
  // Opens the latch again.
  void RewardReadyAgain();
  // The second network's notification that a video was watched to the end.
  void RewardedComplete(const std::string& placement, double amount, const std::string& type);
  void HandleRewardBasedVideoRewarded(double amount, const std::string& type);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoFailedToShow(const std::string& message);
  static AdRequest createAdRequest() { return {}; }
  // Development hooks: pay a kind at once, without a video and without the latch.
  void TestRevive();
  void TestCoins();
  void TestDoubleCoins();

  // The payout of a reward kind is run by the rule that owns it (the UI revives,
  // the ball controller doubles the coins): it registers when it wakes and
  // unregisters when destroyed, so the facade knows no rule. waits says whether
  // the target still wants the reward (a revive only while the ball is dead);
  // ended hears when a view of the kind is over, paid or not. A later
  // registration of a kind replaces the earlier one.
  static void RegisterRewardTarget(int kind, Component* owner, std::function<void()> pay,
                                   std::function<bool()> waits = {}, std::function<void(bool paid)> ended = {});
  // Drops the kind's target if owner registered it (a newer scene's target stays).
  static void UnregisterRewardTarget(int kind, const Component* owner);
  // The rule that knows whether a round is in play registers here: a deferred interstitial
  // must not cover play.
  static void RegisterPlayCheck(Component* owner, std::function<bool()> inPlay);
  static void UnregisterPlayCheck(const Component* owner);

  // Whether the stored "NoAds" keeps interstitials and the banner away.
  static bool noAds();
  // One setting of the ad table (empty when absent).
  static std::optional<std::string> Setting(std::string_view section, std::string_view key);
  // Completed gift-shop advertisement views a run allows (the table's "giftshop" "ADSLimitCountMax").
  static int GiftShopViewLimit();
  // The ad table to use instead of the packaged one, for the managers made after the call
  // (nullopt: the packaged one again).
  static void UseSettings(std::optional<std::string> table);
  // Runs without ad networks (the bot plays as before they existed).
  static void SetNetworksOff(bool off);
  // Forgets what the last run set (settings, targets, the networks switch).
  static void ResetClassState();

  AdNetwork* firstNetwork() const { return vexa_.get(); }
  AdNetwork* secondNetwork() const { return pellam_.get(); }
  // How often the game asked for an interstitial.
  int interstitialRequests() const { return interstitialRequests_; }
  // Interstitials that took the screen.
  int interstitialsShown() const { return interstitialsShown_; }

 private:
  struct RewardTarget {
    Ref<Component> owner;
    std::function<void()> pay;
    std::function<bool()> waits;
    std::function<void(bool)> ended;
  };
  // A rewarded video on screen: it pays its own kind, once.
  struct View {
    int kind = 0;
    const AdNetwork* network = nullptr;
    bool paid = false;
  };

  void MakeNetworks();
  void RegisterRewardedHandlers();
  void RegisterSecondNetwork();
  bool ShowInterstitialFrom(AdNetwork* network);
  bool BeginView(AdNetwork* network);
  void EndView(const AdNetwork* network);
  void InterstitialLoaded();
  bool InPlay() const;
  bool Pay(int kind);
  void Warn(std::string_view key, std::string_view text);
  Routine ReopenLatch();

  static inline Ref<AdsManager> _instance;
  // Class-wide: the facade survives scene loads, its targets come and go with them.
  static inline std::map<int, RewardTarget> rewardTargets_;
  static inline Ref<Component> playCheckOwner_;
  static inline std::function<bool()> playCheck_;
  // The ad table: the one a test gave, else the packaged file.
  static std::optional<std::string> SettingsTable();
  static inline std::optional<std::string> settingsOverride_;
  static inline bool networksOff_ = false;

  // Shared, not owned alone: a component can be copied (a template), and a copy removes itself.
  std::shared_ptr<AdNetwork> vexa_, pellam_;
  std::optional<View> view_;
  bool rewardedHandlers_ = false;
  bool bannerWanted_ = false;
  double deferredAt_ = 0;
  int interstitialRequests_ = 0;
  int interstitialsShown_ = 0;
};
