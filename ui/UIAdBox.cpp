#include <string>

#include "core/Saturating.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/mc.h"
#include "services/AdsManager.h"
#include "services/Debug.h"
#include "tower/Base.h"
#include "ui/UI.h"
#include "ui/UIInternal.h"

using namespace UIInternal;

void UI::FindLoadingAds() {
  if (!ADBox) return;
  if (Transform* label = ADBox->transform()->Find(kAdLoadingLabel))
    _textLoadingAds = label->gameObject()->GetComponent<Text>();
  if (Transform* circle = ADBox->transform()->Find(kAdLoadingTimer))
    _imageLoadingAds = circle->gameObject()->GetComponent<Image>();
}

void UI::OpenNOADBox(int type, GameObject* param) {
  ADTYPE = type;
  ADPARAM = param;
  ADRESULT = 0;
  // A box handed over after creation is looked into on first use.
  if (!_textLoadingAds && !_imageLoadingAds) FindLoadingAds();
  Debug::Log("UI: OpenNOADBox type " + std::to_string(type) + (Base::isNoAds ? " (NOADS)" : ""));
  _showAds = false;
  _loadedAds = false;
  SetLabel(_textLoadingAds, Localized("LOADING_ADS", "Loading Ads, please wait ..."));
  if (_imageLoadingAds) _imageLoadingAds->SetFillAmount(1);
  if (type == 0 && Base::isNoAds) CloseADBox();
  if (int kind = AdBoxReward(type); kind != 0) {
    OpenADBox();
    if (!AdsManager::Instance()->ShowRewardedVideo(kind)) {
      SayNoVideo();
      CloseNOADBox();
    }
  }
}

// Only the boxes of the offers play a video; the box between rounds (type 0)
// asks for nothing, the win has already asked for an interstitial.
int UI::AdBoxReward(int type) {
  switch (type) {
    case kAdBoxReviveOffer:
    case kAdBoxReviveOfferTimed:
      return AdsManager::kReviveTokensReward;
    case kAdBoxTickets:
      return AdsManager::kTicketReward;
    default:
      return 0;
  }
}

// The box's reward is paid only while the box still waits for it, and the box
// closes when its video ends, paid or not.
void UI::RegisterAdBoxRewards() {
  auto waitsFor = [this](int kind) {
    return [this, kind] { return ADBox && ADBox->activeSelf() && AdBoxReward(ADTYPE) == kind; };
  };
  auto ended = [this](bool) { CloseNOADBox(); };
  AdsManager::RegisterRewardTarget(
      AdsManager::kReviveTokensReward, this,
      [] { mc::setPrefs("revivemoney", Saturating::Add(Base::currentReverseMoney, kReviveTokensPerVideo)); },
      waitsFor(AdsManager::kReviveTokensReward), ended);
  AdsManager::RegisterRewardTarget(
      AdsManager::kTicketReward, this, [] { mc::setPrefs("currentTickets", Saturating::Add(Base::currentTickets, 1)); },
      waitsFor(AdsManager::kTicketReward), ended);
}

void UI::CloseNOADBox() {
  ADTYPE = 0;
  ADRESULT = 0;
  Show(ADBox, false);
  _showAds = false;
}

void UI::OpenADBox() { Show(ADBox, true); }

void UI::CloseADBox() { Show(ADBox, false); }

void UI::seeADGetTickets() { OpenNOADBox(kAdBoxTickets, nullptr); }

void UI::SayNoVideo() { MessageBox(Localized("ADNOTREADY"), ""); }
