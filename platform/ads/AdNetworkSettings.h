#pragma once
#include <optional>
#include <string>
#include <string_view>

// How a simulated network behaves, read from the ad settings table (rows of
// name, value; a name is the network and the setting joined by "."). Every setting must be present and valid: a
// network with a missing or broken one is off rather than half set up.
struct AdNetworkSettings {
  std::string name;
  // Ad-unit identifiers by format.
  std::string bannerUnit, interstitialUnit, rewardedUnit;
  // Real seconds from a load to its answer.
  float loadSeconds = 1;
  // Share of loads that find an ad, 0..1.
  float fillRate = 1;
  // The first this many loads of each format fail, and the first this many shows.
  int failLoads = 0, failShows = 0;
  // A watched video reports its reward twice.
  bool duplicateReward = false;
  // A watched video reports its reward only after it has closed.
  bool lateReward = false;
  // Seconds before a video pays and its close button shows; the same for an interstitial.
  float videoSeconds = 5, interstitialSeconds = 3;

  // The settings of network in the table text; empty with problem set when a setting is missing or broken.
  static std::optional<AdNetworkSettings> Parse(std::string_view table, std::string_view network, std::string& problem);
  // The value of one setting of network in the table text (empty when absent).
  static std::optional<std::string> Value(std::string_view table, std::string_view network, std::string_view setting);
};
