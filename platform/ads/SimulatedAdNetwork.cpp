/*
 * Plays an ad network without a server: loads are timers, fill is a random draw, and full-screen
 * ads run on an AdPanel. Each format has a slot with its load state, its remaining injected
 * failures and its events. Calls change that state at once but only queue their events, and Update
 * advances the timers and then delivers the queue. An ad goes from Load through FinishLoad to
 * Show, and a full-screen one on to EndCountdown and PressClose.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <functional>

#include "platform/ads/AdBanner.h"
#include "platform/ads/AdPanel.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {
// What a watched video of the simulated network says it is worth.
constexpr double kRewardAmount = 1;
constexpr const char* kRewardType = "Reward";

void SuspendAudio(bool suspended) {
  if (AudioSystem* audio = AudioSystem::current()) audio->SetSuspended(suspended);
}
}  // namespace

// The seed reads settings_.name, not the moved-from parameter, so settings_ must be declared
// before fill_. Seeding from the name repeats the same fills on a later run. Each format gets its
// own failure counters.
SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkSettings settings)
    : settings_(std::move(settings)), fill_(static_cast<unsigned>(std::hash<std::string>{}(settings_.name))) {
  for (Slot& s : slots_) {
    s.failLoadsLeft = settings_.failLoads;
    s.failShowsLeft = settings_.failShows;
  }
}

std::unique_ptr<SimulatedAdNetwork> SimulatedAdNetwork::Off(std::string name) {
  AdNetworkSettings s;
  s.name = std::move(name);
  auto network = std::make_unique<SimulatedAdNetwork>(std::move(s));
  network->enabled_ = false;
  return network;
}

// The panel's close button calls back into this network, so the panel goes with it; a panel left up
// must not keep the sound held.
SimulatedAdNetwork::~SimulatedAdNetwork() {
  if (panelUp_) SuspendAudio(false);
  if (AdPanel* p = panel_.get()) Destroy(p->gameObject());
  if (AdBanner* b = banner_.get()) Destroy(b->gameObject());
}

std::string SimulatedAdNetwork::unitId(AdFormat format) const {
  switch (format) {
    case AdFormat::Banner:
      return settings_.bannerUnit;
    case AdFormat::Interstitial:
      return settings_.interstitialUnit;
    case AdFormat::Rewarded:
      return settings_.rewardedUnit;
  }
  return {};
}

void SimulatedAdNetwork::SetEvents(AdFormat format, AdEvents events) { slot(format).events = std::move(events); }

void SimulatedAdNetwork::Load(AdFormat format, std::string_view unit, const AdRequest&) {
  Slot& s = slot(format);
  if (!enabled_) {
    // The slot is captured by reference and its callback is looked up on delivery, so events
    // replaced by SetEvents in the meantime are the ones called.
    Post([&s] {
      if (s.events.failedToLoad) s.events.failedToLoad("the network is off");
    });
    return;
  }
  // A repeated call is dropped without an event of its own; the caller hears only from the load
  // that is already running or done.
  if (s.loading || s.loaded) return;
  // An unknown unit is only logged, and the load goes on as usual.
  if (unit != unitId(format)) Log::Verbose("ads: " + name() + " has no ad unit \"" + std::string(unit) + "\"");
  s.loading = true;
  s.loadLeft = settings_.loadSeconds;
  ++s.loadsStarted;
}

void SimulatedAdNetwork::FinishLoad(AdFormat format) {
  Slot& s = slot(format);
  s.loading = false;
  std::string failure;
  // Injected failures come first and draw no random number. After them a fill rate of 0.25 fills
  // only when the draw is below 0.25, and a rate of 0 never fills.
  if (s.failLoadsLeft > 0) {
    --s.failLoadsLeft;
    failure = "Internal error (injected)";
  } else if (std::uniform_real_distribution<float>(0, 1)(fill_) >= settings_.fillRate) {
    failure = "No fill";
  }
  if (!failure.empty()) {
    Post([&s, failure] {
      if (s.events.failedToLoad) s.events.failedToLoad(failure);
    });
    return;
  }
  s.loaded = true;
  if (format == AdFormat::Banner) ShowBannerIfWanted();
  Post([&s] {
    if (s.events.loaded) s.events.loaded();
  });
}

bool SimulatedAdNetwork::IsLoaded(AdFormat format) const { return enabled_ && slot(format).loaded; }

bool SimulatedAdNetwork::Show(AdFormat format) {
  if (format == AdFormat::Banner) {
    // The wish is remembered even when no banner has loaded: the call returns false, and
    // FinishLoad puts the banner up later.
    bannerWanted_ = true;
    ShowBannerIfWanted();
    return IsLoaded(format);
  }
  Slot& s = slot(format);
  if (!IsLoaded(format) || panelUp_) return false;
  // The ad is used up here, even if the show then fails, so the next show needs a new Load.
  s.loaded = false;
  if (s.failShowsLeft > 0) {
    --s.failShowsLeft;
    Post([&s] {
      if (s.events.failedToShow) s.events.failedToShow("Internal error (injected)");
    });
    // True means the show was accepted; the failure itself arrives as failedToShow.
    return true;
  }
  // Created on the first show and reused afterwards.
  if (!panel_) panel_ = AdPanel::Create("AdPanel " + name(), [this] { PressClose(); });
  const bool video = format == AdFormat::Rewarded;
  panel_->Open(name() + (video ? " video" : " ad"), video ? settings_.videoSeconds : settings_.interstitialSeconds,
               static_cast<unsigned>(std::hash<std::string>{}(name())) + ++shows_);
  onScreen_ = format;
  panelUp_ = true;
  SuspendAudio(true);
  Post([&s] {
    if (s.events.opened) s.events.opened();
  });
  if (video)
    Post([&s] {
      if (s.events.started) s.events.started();
    });
  return true;
}

void SimulatedAdNetwork::EndCountdown() {
  // Normally the reward is due when the countdown ends, while the ad is still up. With lateReward
  // set, PressClose posts it instead.
  if (onScreen_ != AdFormat::Rewarded || settings_.lateReward) return;
  Slot& s = slot(AdFormat::Rewarded);
  const int reports = settings_.duplicateReward ? 2 : 1;
  for (int i = 0; i < reports; ++i)
    Post([&s] {
      if (s.events.rewarded) s.events.rewarded(kRewardAmount, kRewardType);
    });
}

void SimulatedAdNetwork::PressClose() {
  // Makes a second press harmless: closed is posted once per show.
  if (!panelUp_) return;
  panelUp_ = false;
  if (AdPanel* p = panel_.get()) p->Close();
  SuspendAudio(false);
  Slot& s = slot(onScreen_);
  Post([&s] {
    if (s.events.closed) s.events.closed();
  });
  // Posted after closed, so a listener gets the reward when the ad is already gone.
  if (onScreen_ == AdFormat::Rewarded && settings_.lateReward)
    Post([&s] {
      if (s.events.rewarded) s.events.rewarded(kRewardAmount, kRewardType);
    });
}

void SimulatedAdNetwork::ShowBannerIfWanted() {
  if (!bannerWanted_ || !IsLoaded(AdFormat::Banner)) return;
  if (!banner_) banner_ = AdBanner::Create("AdBanner " + name(), name() + " · tap to learn more");
  banner_->SetVisible(true);
}

// Only the wish and the visibility change, so a later Show brings the loaded banner back without a
// new load.
void SimulatedAdNetwork::HideBanner() {
  bannerWanted_ = false;
  if (AdBanner* b = banner_.get()) b->SetVisible(false);
}

bool SimulatedAdNetwork::bannerVisible() const {
  const AdBanner* b = banner_.get();
  return b && b->visible();
}

bool SimulatedAdNetwork::showing() const { return panelUp_; }

AdPanel* SimulatedAdNetwork::panel() const { return panel_.get(); }

// Timers run before delivery, so what they post goes out in the same call. A load of 1 second with
// steps of 0.4 has 0.6, 0.2 and then -0.2 left, so the third call finishes it and reports it.
void SimulatedAdNetwork::Update(float seconds) {
  for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
    Slot& s = slot(format);
    if (!s.loading) continue;
    s.loadLeft -= seconds;
    if (s.loadLeft <= 0) FinishLoad(format);
  }
  if (panelUp_) {
    AdPanel* p = panel_.get();
    if (!p) {
      // The panel went with the engine (a test's shutdown): the ad is over.
      PressClose();
    } else if (p->Tick(seconds)) {
      EndCountdown();
    }
  }
  // Events posted while delivering wait for the next frame, as a real SDK's do.
  std::deque<std::function<void()>> due;
  due.swap(events_);
  for (auto& event : due) event();
}
