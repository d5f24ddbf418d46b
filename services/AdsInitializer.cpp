/*
 * Passes the ad unit ids held by a scene component to the ad manager and turns button operations
 * into calls on it. ApplySettings fills the ids and Awake uses them, so the ids must be set before
 * Awake runs. The operations look the manager up on each call rather than keeping a pointer.
 */
#include "services/AdsInitializer.h"

#include "platform/ads/AdNetwork.h"
#include "platform/core/Time.h"
#include "services/AdsManager.h"

AdsInitializer::AdsInitializer() {
  RegisterOperation("showVexaRewarded", &AdsInitializer::showVexaRewarded);
  RegisterOperation("showVexaBanner", &AdsInitializer::showVexaBanner);
  RegisterOperation("hideVexaBanner", &AdsInitializer::hideVexaBanner);
  RegisterOperation("showVexaInterstitial", &AdsInitializer::showVexaInterstitial);
  RegisterOperation("ShowPellInter", &AdsInitializer::ShowPellInter);
  RegisterOperation("ShowPellRewarded", &AdsInitializer::ShowPellRewarded);
}

// The time scale is set back to 1 here because a scene left from a paused
// game would otherwise start frozen.
void AdsInitializer::Awake() {
  Time::SetTimeScale(1);
  // The flag is static, so an initializer in a later scene stops here whatever ids it carries.
  if (!initializeOnce) return;
  initializeOnce = false;
  AdsManager* ads = AdsManager::Instance();
  ads->initVexaBanner(BannerId);
  ads->initVexaInterstitial(InterstitialId);
  ads->RequestRewardBasedVideo(vexaRewardedVideo);
}

// Leaves the ids as they are when there is no first network; asking for the manager may create it.
void AdsInitializer::ApplySettings(AdsInitializer& initializer) {
  const AdNetwork* first = AdsManager::Instance()->firstNetwork();
  if (!first) return;
  initializer.BannerId = first->unitId(AdFormat::Banner);
  initializer.InterstitialId = first->unitId(AdFormat::Interstitial);
  initializer.vexaRewardedVideo = first->unitId(AdFormat::Rewarded);
}

void AdsInitializer::showVexaRewarded() { AdsManager::Instance()->ShowRewardBasedVideo(); }

void AdsInitializer::showVexaBanner() { AdsManager::Instance()->showBanner(); }

void AdsInitializer::hideVexaBanner() { AdsManager::Instance()->hideBanner(); }

void AdsInitializer::showVexaInterstitial() { AdsManager::Instance()->ShowInterstitail(); }

void AdsInitializer::ShowPellInter() { AdsManager::Instance()->ShowPellamInterstitial(); }

void AdsInitializer::ShowPellRewarded() { AdsManager::Instance()->ShowPellamRewarded(); }
