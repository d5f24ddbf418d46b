/*
 * Runs banner, interstitial and rewarded ads over two networks and turns a watched video into one
 * payout. Awake makes the networks, Start hooks up the second, the init and request methods hook
 * up the first, and Update drives both. A rewarded show stores a View with its kind; the reward
 * event goes through GiveReward to Pay, which runs the registered target, and the close event goes
 * to EndView and loads the next video. Reward targets, the play check and the settings override
 * are static, so they outlast a single manager.
 */
#include "services/AdsManager.h"

#include <sstream>

#include "core/PrefKeys.h"
#include "core/Saturating.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "services/AnalyticsLifecycle.h"
#include "services/Debug.h"

namespace {
std::string Amount(double amount) {
  std::ostringstream out;
  out << amount;
  return out.str();
}
}  // namespace

AdsManager::AdsManager() {
  RegisterOperation("showBanner", &AdsManager::showBanner);
  RegisterOperation("hideBanner", &AdsManager::hideBanner);
  RegisterOperation("requestInterstitial", &AdsManager::requestInterstitial);
  RegisterOperation("vexaClosed", &AdsManager::vexaClosed);
  RegisterOperation("ShowInterstitail", &AdsManager::ShowInterstitail);
  RegisterOperation("ShowPriorityInterstitial", &AdsManager::ShowPriorityInterstitial);
  RegisterOperation("ShowPellamInterstitial", &AdsManager::ShowPellamInterstitial);
  RegisterOperation("GiveReward", &AdsManager::GiveReward);
  RegisterOperation("RewardReadyAgain", &AdsManager::RewardReadyAgain);
  RegisterOperation("TestRevive", &AdsManager::TestRevive);
  RegisterOperation("TestCoins", &AdsManager::TestCoins);
  RegisterOperation("TestDoubleCoins", &AdsManager::TestDoubleCoins);
}

AdsManager::~AdsManager() = default;

// A scene that is loaded again brings its own copy; the first one keeps its
// latch, reward kind and networks, so the copy removes itself.
void AdsManager::Awake() {
  if (_instance && _instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  _instance = this;
  // Detached before it is kept, so that it does not depend on a parent that belongs to the scene.
  if (transform()->parent()) transform()->SetParent(nullptr, true);
  DontDestroyOnLoad(gameObject());
  if (!GetComponent<AnalyticsLifecycle>()) gameObject()->AddComponent<AnalyticsLifecycle>();
  MakeNetworks();
}

// Tries the stored reference, then a search, then a new object. A found manager may not have been
// through Awake yet, so it is made the instance here, moved to the root and given networks if it
// has none.
AdsManager* AdsManager::Instance() {
  if (_instance) return _instance.get();
  if (AdsManager* found = FindObjectOfType<AdsManager>(true)) {
    _instance = found;
    if (found->transform()->parent()) found->transform()->SetParent(nullptr, true);
    DontDestroyOnLoad(found->gameObject());
    if (!found->vexa_) found->MakeNetworks();
    return found;
  }
  // Awake of the new component makes it the instance and keeps it across loads.
  return GameObject::Create("AdsManager")->AddComponent<AdsManager>();
}

void AdsManager::Warn(std::string_view key, std::string_view text) {
  Debug::LogWarningOnce(Debug::OnceKey("AdsManager." + std::string(key), GetInstanceID()), text);
}

// Fills both network pointers in each case. A network that is off still gets an object, because
// methods such as ShowInterstitail use the pointers without a null check.
void AdsManager::MakeNetworks() {
  if (networksOff_) {
    Debug::LogOnce(Debug::OnceKey("AdsManager.off", GetInstanceID()), "AdsManager: ad networks are off for this run");
    vexa_ = SimulatedAdNetwork::Off(kFirstNetwork);
    pellam_ = SimulatedAdNetwork::Off(kSecondNetwork);
    return;
  }
  const std::optional<std::string> table = SettingsTable();
  if (!table) Warn("no-table", std::string("AdsManager: no ") + kSettingsFile + "; both ad networks are off");
  // Judges each network by itself: if the rows for vexa do not parse, vexa is off while pellam can
  // still run. With no table, the single warning above covers both.
  auto make = [&](const char* name) -> std::unique_ptr<AdNetwork> {
    std::string problem = table ? "" : "no table";
    std::optional<AdNetworkSettings> settings;
    if (table) settings = AdNetworkSettings::Parse(*table, name, problem);
    if (settings) return std::make_unique<SimulatedAdNetwork>(std::move(*settings));
    if (table)
      Warn(std::string("off:") + name,
           std::string("AdsManager: ad network ") + name + " is off (" + problem + " in " + kSettingsFile + ")");
    return SimulatedAdNetwork::Off(name);
  };
  vexa_ = make(kFirstNetwork);
  pellam_ = make(kSecondNetwork);
}

// The second network caches its ads at once and again after each show, and its
// completion pays through the same latch as the first network's.
void AdsManager::Start() { RegisterSecondNetwork(); }

// Handlers are set before the first Load so that no event of that load is missed. Closing and
// failing to show both end the view and load again; a failed load is only logged.
void AdsManager::RegisterSecondNetwork() {
  AdNetwork* second = pellam_.get();
  if (!second) return;
  AdEvents interstitialEvents;
  interstitialEvents.closed = [this] {
    pellam_->Load(AdFormat::Interstitial, pellam_->unitId(AdFormat::Interstitial), createAdRequest());
  };
  second->SetEvents(AdFormat::Interstitial, std::move(interstitialEvents));
  AdEvents videoEvents;
  videoEvents.rewarded = [this](double amount, const std::string& type) {
    RewardedComplete(pellam_->unitId(AdFormat::Rewarded), amount, type);
  };
  videoEvents.closed = [this] {
    EndView(pellam_.get());
    pellam_->Load(AdFormat::Rewarded, pellam_->unitId(AdFormat::Rewarded), createAdRequest());
  };
  videoEvents.failedToShow = [this](const std::string& message) {
    Debug::LogWarning("AdsManager: " + pellam_->name() + " could not show its video: " + message);
    EndView(pellam_.get());
    pellam_->Load(AdFormat::Rewarded, pellam_->unitId(AdFormat::Rewarded), createAdRequest());
  };
  videoEvents.failedToLoad = [this](const std::string& message) {
    Debug::Log("AdsManager: " + pellam_->name() + " has no video: " + message);
  };
  second->SetEvents(AdFormat::Rewarded, std::move(videoEvents));
  second->Load(AdFormat::Interstitial, second->unitId(AdFormat::Interstitial), createAdRequest());
  second->Load(AdFormat::Rewarded, second->unitId(AdFormat::Rewarded), createAdRequest());
}

// The networks report only from here, on the main thread, in real time: an ad
// runs on while the game's time scale is 0.
void AdsManager::Update() {
  const float seconds = Time::unscaledDeltaTime();
  if (vexa_) vexa_->Update(seconds);
  if (pellam_) pellam_->Update(seconds);
  // "NoAds" is bought in the gift shop while the banner may be up: it goes at once.
  if (bannerWanted_ && noAds()) hideBanner();
}

bool AdsManager::noAds() { return PlayerPrefs::GetInt(PrefKeys::NoAds) == 1; }

void AdsManager::initVexaBanner(const std::string& id) {
  if (bannerView) return;
  bannerView = true;
  vexa_->Load(AdFormat::Banner, id, createAdRequest());
  vexa_->HideBanner();
  // A menu that asked for the banner before the set-up gets it now.
  if (bannerWanted_) showBanner();
}

// The wish is kept in bannerWanted_ even when no banner exists yet, and initVexaBanner acts on it
// later. Under NoAds hideBanner clears the wish, so a later set-up does not bring the banner up.
void AdsManager::showBanner() {
  if (noAds()) {
    Debug::LogOnce(Debug::OnceKey("AdsManager.noads-banner", GetInstanceID()), "AdsManager: NoAds: no banner");
    hideBanner();
    return;
  }
  bannerWanted_ = true;
  if (bannerView) vexa_->Show(AdFormat::Banner);
}

void AdsManager::hideBanner() {
  bannerWanted_ = false;
  if (vexa_) vexa_->HideBanner();
}

// Registers the handlers once and loads with the given id; later loads take the id from the
// network. Closing or failing to show starts another load, but a failed load waits until something
// calls requestInterstitial again.
void AdsManager::initVexaInterstitial(const std::string& id) {
  if (interstitial) return;
  interstitial = true;
  AdEvents events;
  events.loaded = [this] { InterstitialLoaded(); };
  events.closed = [this] { vexaClosed(); };
  events.failedToLoad = [this](const std::string& message) {
    Debug::Log("AdsManager: " + vexa_->name() + " has no interstitial: " + message);
  };
  events.failedToShow = [this](const std::string& message) {
    Debug::LogWarning("AdsManager: " + vexa_->name() + " could not show its interstitial: " + message);
    requestInterstitial();
  };
  vexa_->SetEvents(AdFormat::Interstitial, std::move(events));
  vexa_->Load(AdFormat::Interstitial, id, createAdRequest());
}

// The same interstitial object loads again, so the handlers registered at set-up stay.
void AdsManager::requestInterstitial() {
  if (interstitial) vexa_->Load(AdFormat::Interstitial, vexa_->unitId(AdFormat::Interstitial), createAdRequest());
}

void AdsManager::vexaClosed() { requestInterstitial(); }

// A deferred interstitial is worth showing only soon after its moment and
// never over play: otherwise it is only cached for the next moment.
void AdsManager::InterstitialLoaded() {
  if (!showVexaInsterstitial) return;
  // Cleared before the checks, so one request is used up by one load whether or not it shows.
  showVexaInsterstitial = false;
  // Asked for at 10.0 s and loaded at 12.5 s, the wait is 2.5 s and the ad may show; loaded at
  // 13.5 s it is 3.5 s and the ad stays cached. Exactly 3 s still counts as in time.
  const bool late = Time::realtimeSinceStartup() - deferredAt_ > kDeferredInterstitialSeconds;
  if (late || InPlay() || noAds()) {
    Debug::Log("AdsManager: the interstitial loaded too late for its moment; cached");
    return;
  }
  ShowInterstitialFrom(vexa_.get());
}

// With no check registered, or its owner gone, the answer is false and a deferred interstitial is
// not held back for play.
bool AdsManager::InPlay() const { return playCheckOwner_ && playCheck_ && playCheck_(); }

bool AdsManager::AdShowing() const { return (vexa_ && vexa_->showing()) || (pellam_ && pellam_->showing()); }

bool AdsManager::ShowInterstitialFrom(AdNetwork* network) {
  if (!network || AdShowing() || !network->Show(AdFormat::Interstitial)) return false;
  ++interstitialsShown_;
  return true;
}

// Counts the request even when NoAds then stops it. With nothing loaded it starts a load and notes
// the time; a newer request overwrites that time.
void AdsManager::ShowInterstitail() {
  ++interstitialRequests_;
  if (noAds()) {
    Debug::LogOnce(Debug::OnceKey("AdsManager.noads-inter", GetInstanceID()), "AdsManager: NoAds: no interstitial");
    return;
  }
  if (vexa_->IsLoaded(AdFormat::Interstitial)) {
    ShowInterstitialFrom(vexa_.get());
    return;
  }
  showVexaInsterstitial = true;
  deferredAt_ = Time::realtimeSinceStartup();
  requestInterstitial();
}

// When the first network has nothing, the second shows its ad if it can, and ShowInterstitail then
// starts a load on the first. If that finishes while the second's ad is up, ShowInterstitialFrom
// refuses and the new ad stays cached.
void AdsManager::ShowPriorityInterstitial() {
  if (!noAds() && !vexa_->IsLoaded(AdFormat::Interstitial)) ShowPellamInterstitial();
  ShowInterstitail();
}

void AdsManager::ShowPellamInterstitial() {
  if (noAds()) return;
  if (pellam_->IsLoaded(AdFormat::Interstitial)) ShowInterstitialFrom(pellam_.get());
}

// Registered once: the rewarded-video object is shared and its handlers stay
// for every later request (registering on each request would multiply them).
void AdsManager::RegisterRewardedHandlers() {
  if (rewardedHandlers_) return;
  rewardedHandlers_ = true;
  AdEvents events;
  events.loaded = [this] { HandleRewardBasedVideoLoaded(); };
  events.failedToLoad = [this](const std::string& message) { HandleRewardBasedVideoFailedToLoad(message); };
  events.opened = [this] { HandleRewardBasedVideoOpened(); };
  events.started = [this] { HandleRewardBasedVideoStarted(); };
  events.rewarded = [this](double amount, const std::string& type) { HandleRewardBasedVideoRewarded(amount, type); };
  events.closed = [this] { HandleRewardBasedVideoClosed(); };
  events.failedToShow = [this](const std::string& message) { HandleRewardBasedVideoFailedToShow(message); };
  vexa_->SetEvents(AdFormat::Rewarded, std::move(events));
}

// The closed handler passes rewardedVideoID itself as id; assigning a string to itself leaves it
// unchanged. Handlers are registered before Load so that its result reaches them.
void AdsManager::RequestRewardBasedVideo(const std::string& id) {
  rewardedVideoID = id;
  RegisterRewardedHandlers();
  vexa_->Load(AdFormat::Rewarded, id, createAdRequest());
}

// Copies rewardNumber into the view at the moment of showing, so a later change of rewardNumber
// does not alter what this video pays. The view is stored only after Show succeeds; events come
// from Update, so none arrives in between.
bool AdsManager::BeginView(AdNetwork* network) {
  if (AdShowing() || !network->Show(AdFormat::Rewarded)) return false;
  view_ = View{rewardNumber, network, false};
  return true;
}

// The view's target hears how it ended; a reward that comes later finds no view.
void AdsManager::EndView(const AdNetwork* network) {
  if (!view_ || view_->network != network) return;
  const View ended = *view_;
  // Cleared before ended runs, so a callback that starts another video does not have its new view
  // wiped.
  view_.reset();
  auto it = rewardTargets_.find(ended.kind);
  if (it != rewardTargets_.end() && it->second.owner && it->second.ended) it->second.ended(ended.paid);
}

// Uses whatever rewardNumber holds. With nothing loaded on the first network it tries the second,
// then requests a video from the first for a later press, falling back to the network's own unit
// id when none is stored. The result does not depend on that new load.
bool AdsManager::ShowRewardBasedVideo() {
  if (vexa_->IsLoaded(AdFormat::Rewarded)) return BeginView(vexa_.get());
  const bool shown = ShowPellamRewarded();
  // A failed load is asked again only here, when the player presses again.
  RequestRewardBasedVideo(rewardedVideoID.empty() ? vexa_->unitId(AdFormat::Rewarded) : rewardedVideoID);
  if (!shown) Debug::Log("AdsManager: no network has a video ready");
  return shown;
}

bool AdsManager::ShowPellamRewarded() { return pellam_->IsLoaded(AdFormat::Rewarded) && BeginView(pellam_.get()); }

// The kind stays in rewardNumber even when no video shows, so a direct call to
// ShowRewardBasedVideo uses the last kind chosen.
bool AdsManager::ShowRewardedVideo(int kind) {
  rewardNumber = kind;
  return ShowRewardBasedVideo();
}

bool AdsManager::ShowRewardedVideoToRevive() { return ShowRewardedVideo(kReviveReward); }

bool AdsManager::WatchVideoToGetCoins() { return ShowRewardedVideo(kCoinsReward); }

bool AdsManager::ShowRewardedVideToUnlockSong() { return ShowRewardedVideo(kSongReward); }

bool AdsManager::WatchVideoToDoubleCoins() { return ShowRewardedVideo(kDoubleCoinsReward); }

bool AdsManager::IsRewardedVideoReady() const {
  return vexa_->IsLoaded(AdFormat::Rewarded) || pellam_->IsLoaded(AdFormat::Rewarded);
}

// One view can raise several notifications: only the first within the latch time pays.
void AdsManager::GiveReward() {
  if (!rewarded_bool) {
    Debug::Log("AdsManager: a second reward notification within the latch time; dropped");
    return;
  }
  if (!view_ || view_->paid) {
    Debug::Log("AdsManager: a reward notification with no video on screen; nothing paid");
    return;
  }
  // Latch and paid flag are set before Pay, so a notification raised from inside the payout is
  // dropped. For one view, a repeat after 0.2 s stops at the latch and a repeat after 0.6 s stops
  // at view_->paid.
  rewarded_bool = false;
  view_->paid = true;
  Pay(view_->kind);
  StartCoroutine(ReopenLatch());
}

// Real seconds: the notifications of a video arrive whatever the time scale,
// and a paused game must not keep the latch closed.
Routine AdsManager::ReopenLatch() {
  co_await WaitForSecondsRealtime{kRewardLatchSeconds};
  RewardReadyAgain();
}

void AdsManager::RewardReadyAgain() { rewarded_bool = true; }

// The arguments are ignored: the kind stored in the view decides the reward, not the amount or
// type the network reports.
void AdsManager::RewardedComplete(const std::string&, double, const std::string&) { GiveReward(); }

void AdsManager::HandleRewardBasedVideoRewarded(double amount, const std::string& type) {
  GiveReward();
  Debug::Log("HandleRewardBasedVideoRewarded event received for " + Amount(amount) + " " + type);
  PlayerPrefs::SetString(PrefKeys::GetReward, "true");
  PlayerPrefs::Save();
}

void AdsManager::HandleRewardBasedVideoClosed() {
  Debug::Log("HandleRewardBasedVideoClosed event received");
  EndView(vexa_.get());
  RequestRewardBasedVideo(rewardedVideoID);
}

void AdsManager::HandleRewardBasedVideoLoaded() { Debug::Log("HandleRewardBasedVideoLoaded event received."); }

void AdsManager::HandleRewardBasedVideoOpened() { Debug::Log("HandleRewardBasedVideoOpened event received"); }

void AdsManager::HandleRewardBasedVideoStarted() { Debug::Log("HandleRewardBasedVideoStarted event received"); }

void AdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  Debug::Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdsManager::HandleRewardBasedVideoFailedToShow(const std::string& message) {
  Debug::LogWarning("AdsManager: the video could not be shown: " + message);
  EndView(vexa_.get());
  RequestRewardBasedVideo(rewardedVideoID);
}

// pay must be callable, since Pay calls it unchecked and an empty std::function throws; waits and
// ended may be empty and are tested before use.
void AdsManager::RegisterRewardTarget(int kind, Component* owner, std::function<void()> pay,
                                      std::function<bool()> waits, std::function<void(bool)> ended) {
  rewardTargets_[kind] = {Ref<Component>(owner), std::move(pay), std::move(waits), std::move(ended)};
}

void AdsManager::UnregisterRewardTarget(int kind, const Component* owner) {
  auto it = rewardTargets_.find(kind);
  // If a new scene registers kind 1 before the old owner unregisters, the stored owner differs and
  // the entry stays. An entry whose owner is gone is erased whoever asks.
  if (it != rewardTargets_.end() && (!it->second.owner || it->second.owner.get() == owner)) rewardTargets_.erase(it);
}

void AdsManager::RegisterPlayCheck(Component* owner, std::function<bool()> inPlay) {
  playCheckOwner_ = Ref<Component>(owner);
  playCheck_ = std::move(inPlay);
}

void AdsManager::UnregisterPlayCheck(const Component* owner) {
  if (playCheckOwner_ && playCheckOwner_.get() != owner) return;
  playCheckOwner_ = {};
  playCheck_ = {};
}

// The target is looked up at payout time: the video may end after a scene load,
// and a target that no longer waits (the ball revived another way) gets nothing.
bool AdsManager::Pay(int kind) {
  auto it = rewardTargets_.find(kind);
  if (it != rewardTargets_.end() && it->second.owner) {
    if (it->second.waits && !it->second.waits()) {
      Debug::Log("AdsManager: reward kind " + std::to_string(kind) + " no longer waited for; nothing paid");
      return false;
    }
    it->second.pay();
    return true;
  }
  // Reached when the kind has no target or its owner is gone. Only the coin reward can be paid
  // without one: a stored total of 100 becomes 115. Kinds 3, 5, 6 and 7 end in default and pay
  // nothing.
  switch (kind) {
    case kReviveReward:
      Debug::LogWarning("AdsManager: a revive was paid but the scene has no UI");
      return false;
    case kDoubleCoinsReward:
      Debug::LogWarning("AdsManager: doubled coins were paid but the scene has no ball controller");
      return false;
    case kCoinsReward:
      // The level chooser's coin video: no store is loaded to pay it, so the total grows here.
      PlayerPrefs::SetInt(PrefKeys::TotalCash, Saturating::Add(PlayerPrefs::GetInt(PrefKeys::TotalCash), kVideoCoins));
      return true;
    default:
      Debug::LogWarning("AdsManager: reward kind " + std::to_string(kind) + " has nobody to pay; nothing paid");
      return false;
  }
}

void AdsManager::TestRevive() { Pay(kReviveReward); }

void AdsManager::TestCoins() { Pay(kCoinsReward); }

void AdsManager::TestDoubleCoins() { Pay(kDoubleCoinsReward); }

// Nothing is cached here: an override from UseSettings applies to the next Setting call at once,
// while networks keep the settings they were made with.
std::optional<std::string> AdsManager::SettingsTable() {
  return settingsOverride_ ? settingsOverride_ : Resources::LoadText(kSettingsFile);
}

std::optional<std::string> AdsManager::Setting(std::string_view section, std::string_view key) {
  const std::optional<std::string> table = SettingsTable();
  if (!table) return std::nullopt;
  return AdNetworkSettings::Value(*table, section, key);
}

// Accepts a whole non-negative number only. "12" gives 12 and "0" gives 0; "12x" stops after 2 of
// 3 characters, "-1" is below zero, and text without digits or beyond the int range makes stoi
// throw, so these give the default of 5.
int AdsManager::GiftShopViewLimit() {
  const std::optional<std::string> v = Setting("giftshop", "ADSLimitCountMax");
  if (!v) return kDefaultGiftShopViews;
  try {
    std::size_t used = 0;
    const int n = std::stoi(*v, &used);
    if (used == v->size() && n >= 0) return n;
  } catch (const std::exception&) {
  }
  Debug::LogWarningOnce("AdsManager.giftshop-limit", "AdsManager: giftshop ADSLimitCountMax \"" + *v +
                                                         "\" is not a count; " + std::to_string(kDefaultGiftShopViews) +
                                                         " used");
  return kDefaultGiftShopViews;
}

void AdsManager::UseSettings(std::optional<std::string> table) { settingsOverride_ = std::move(table); }

// Read in MakeNetworks only, so it has no effect on networks already made.
void AdsManager::SetNetworksOff(bool off) { networksOff_ = off; }

// Clears static state but leaves _instance alone, so a manager that exists keeps its role and its
// networks.
void AdsManager::ResetClassState() {
  rewardTargets_.clear();
  playCheckOwner_ = {};
  playCheck_ = {};
  settingsOverride_.reset();
  networksOff_ = false;
}
