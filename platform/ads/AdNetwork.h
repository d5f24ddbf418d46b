#pragma once
#include <string>
#include <string_view>

#include "platform/ads/AdEvents.h"
#include "platform/ads/AdFormat.h"
#include "platform/ads/AdRequest.h"

// One advertising network as the game sees it. A phone build implements it
// over the network's SDK; the desktop build has the simulated network. Loads
// and shows answer later through the format's events, which the network only
// delivers from Update, so they always arrive on the main thread and never
// inside the call that caused them.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  // The network's name, for the log.
  virtual const std::string& name() const = 0;
  // False when the network could not be set up: it loads and shows nothing.
  virtual bool enabled() const = 0;
  // The ad-unit identifier the settings give a format (empty when none).
  virtual std::string unitId(AdFormat format) const = 0;
  // Replaces the format's events (register once; they stay for every later load).
  virtual void SetEvents(AdFormat format, AdEvents events) = 0;
  // Asks for an ad of the format for an ad unit; a load already under way is not started twice.
  virtual void Load(AdFormat format, std::string_view unitId, const AdRequest& request) = 0;
  // True when an ad of the format has loaded and not been shown yet.
  virtual bool IsLoaded(AdFormat format) const = 0;
  // Shows the loaded ad of the format (a banner stays until HideBanner); false when none is loaded.
  virtual bool Show(AdFormat format) = 0;
  // Takes the banner off the screen; it stays loaded.
  virtual void HideBanner() = 0;
  // True while the banner is on screen.
  virtual bool bannerVisible() const = 0;
  // True while a full-screen ad has the screen.
  virtual bool showing() const = 0;
  // Moves the network on by seconds of real time and delivers what it has to report.
  virtual void Update(float seconds) = 0;
};
