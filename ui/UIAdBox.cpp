#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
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
}

void UI::CloseNOADBox() {
  ADTYPE = 0;
  ADRESULT = 0;
  Show(ADBox, false);
  _showAds = false;
}

void UI::OpenADBox() { Show(ADBox, true); }

void UI::CloseADBox() { Show(ADBox, false); }

void UI::seeADGetTickets() {
  OpenNOADBox(5, nullptr);
  SayIfNoVideo();
}

void UI::SayIfNoVideo() {
  if (!AdsManager::Instance()->IsRewardedVideoReady()) MessageBox(Localized("ADNOTREADY"), "");
}
