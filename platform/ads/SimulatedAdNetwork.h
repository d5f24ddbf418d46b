#pragma once
#include <deque>
#include <functional>
#include <random>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/core/Ref.h"

class AdBanner;
class AdPanel;

// A local stand-in for an ad network: nothing goes over the network. Loads
// answer after the configured latency and find an ad at the fill rate; shows
// put a real full-screen panel over the game, hold the game's sound while it
// is up and report opened, started, rewarded and closed as an SDK does.
// Failures and a duplicate or late reward can be injected by the settings.
// Time is the real time the engine hands to Update, so a headless run
// repeats ad for ad; the fill draws come from the network's own generator,
// never the game's.
class SimulatedAdNetwork final : public AdNetwork {
 public:
  // A network that behaves as settings say.
  explicit SimulatedAdNetwork(AdNetworkSettings settings);
  // A network that is off: it loads and shows nothing, and every load fails.
  static std::unique_ptr<SimulatedAdNetwork> Off(std::string name);
  ~SimulatedAdNetwork() override;

  const std::string& name() const override { return settings_.name; }
  bool enabled() const override { return enabled_; }
  std::string unitId(AdFormat format) const override;
  void SetEvents(AdFormat format, AdEvents events) override;
  void Load(AdFormat format, std::string_view unitId, const AdRequest& request) override;
  bool IsLoaded(AdFormat format) const override;
  bool Show(AdFormat format) override;
  void HideBanner() override;
  bool bannerVisible() const override;
  bool showing() const override;
  void Update(float seconds) override;

  // The full-screen panel (made at the first show).
  AdPanel* panel() const;
  // Loads started for a format so far.
  int loadsStarted(AdFormat format) const { return slot(format).loadsStarted; }

 private:
  struct Slot {
    bool loading = false, loaded = false;
    float loadLeft = 0;
    int loadsStarted = 0;
    // Injected failures still to come for this format.
    int failLoadsLeft = 0, failShowsLeft = 0;
    AdEvents events;
  };
  Slot& slot(AdFormat format) { return slots_[static_cast<int>(format)]; }
  const Slot& slot(AdFormat format) const { return slots_[static_cast<int>(format)]; }
  void Post(std::function<void()> event) { events_.push_back(std::move(event)); }
  void FinishLoad(AdFormat format);
  void PressClose();
  void ShowBannerIfWanted();
  void EndCountdown();

  AdNetworkSettings settings_;
  bool enabled_ = true;
  Slot slots_[3];
  std::deque<std::function<void()>> events_;
  std::mt19937 fill_;
  // The format on the panel now (Interstitial or Rewarded) while it shows.
  AdFormat onScreen_ = AdFormat::Banner;
  bool panelUp_ = false;
  bool bannerWanted_ = false;
  unsigned shows_ = 0;
  Ref<AdPanel> panel_;
  Ref<AdBanner> banner_;
};
