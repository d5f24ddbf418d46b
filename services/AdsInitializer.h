#pragma once
#include <string>

#include "platform/core/GameObject.h"

// Sets the first ad network up, once per process, with the ad units set on
// the component: the component sits in scenes that load again. Its button
// operations forward to the ad facade.
class AdsInitializer : public ComponentOf<AdsInitializer> {
 public:
  std::string BannerId, InterstitialId, vexaRewardedVideo;
  // True until the first set-up of the process.
  static inline bool initializeOnce = true;

  AdsInitializer();
  void Awake() override;

  void showVexaRewarded();
  void showVexaBanner();
  void hideVexaBanner();
  void showVexaInterstitial();
  void ShowPellInter();
  void ShowPellRewarded();

  // The ad units the ad table gives the first network, set on a new initializer.
  static void ApplySettings(AdsInitializer& initializer);
};
