#include "ui/UI.h"

#include <string>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/References.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/mc.h"
#include "progression/ShopShowControll.h"
#include "progression/TiliAddChild.h"
#include "progression/addGiftItem.h"
#include "services/AdsManager.h"
#include "services/Debug.h"
#include "services/PerformanceRecoder.h"
#include "tower/Base.h"
#include "tower/colorManager.h"
#include "ui/UIInternal.h"

using namespace UIInternal;

UI::UI() {
  RegisterOperation("GamePlay", &UI::GamePlay);
  RegisterOperation("CloseMessageBox", &UI::CloseMessageBoxControl);
  RegisterOperation("closeSkinShow", &UI::closeSkinShow);
  RegisterOperation("showHellModeBox", &UI::showHellModeBox);
  RegisterOperation("closeHellModeBox", &UI::closeHellModeBox);
  RegisterOperation("CloseSecondBox", &UI::CloseSecondBox);
  RegisterOperation("CloseNOADBox", &UI::CloseNOADBox);
  RegisterOperation("OpenGiftBox", &UI::OpenGiftBoxControl);
  RegisterOperation("CloseGiftBox", &UI::CloseGiftBoxControl);
  RegisterOperation("OpenResourceBox", &UI::OpenResourceBoxControl);
  RegisterOperation("CloseRsourceBox", &UI::CloseRsourceBox);
  RegisterOperation("showMainMenu", &UI::showMainMenu);
  RegisterOperation("UpdateSkinBox", &UI::UpdateSkinBox);
  RegisterOperation("OpenSkinBox", &UI::OpenSkinBox);
  RegisterOperation("CloseSkinBox", &UI::CloseSkinBox);
  RegisterOperation("CloseNewSettingBox", &UI::CloseNewSettingBox);
  RegisterOperation("SettingsClicked", &UI::SettingsClicked);
  RegisterOperation("SoundsClicked", &UI::SoundsClicked);
  RegisterOperation("VibrateClicked", &UI::VibrateClicked);
  RegisterOperation("ShowGC", &UI::ShowGC);
  RegisterOperation("showSkillInfoBox", &UI::showSkillInfoBox);
  RegisterOperation("closeSkillInfoBox", &UI::closeSkillInfoBox);
  RegisterOperation("showSkinChance", &UI::showSkinChance);
  RegisterOperation("closeSkinChance", &UI::closeSkinChance);
  RegisterOperation("ShowAudioManager", &UI::ShowAudioManager);
  RegisterOperation("RestartInPause", &UI::RestartInPause);
  RegisterOperation("ShopClicked", &UI::ShopClicked);
  RegisterOperation("StartRateUs", &UI::StartRateUs);
  RegisterOperation("ShowRateUs", &UI::ShowRateUs);
  RegisterOperation("hideBanner", &UI::hideBanner);
  RegisterOperation("showBanner", &UI::showBanner);
  RegisterOperation("updateDataCoin", &UI::updateDataCoin);
  RegisterOperation("updateDataCrown", &UI::updateDataCrown);
  RegisterOperation("showNoads", &UI::showNoads);
  RegisterOperation("closeNoads", &UI::closeNoads);
  RegisterOperation("Revive", &UI::ReviveControl);
  RegisterOperation("ReviveAfterWatchingVideo", &UI::ReviveAfterWatchingVideo);
  RegisterOperation("Revivemoney", &UI::RevivemoneyControl);
  RegisterOperation("RewardPanelActivator", &UI::RewardPanelActivator);
  RegisterOperation("ShowOnNoThanks", &UI::ShowOnNoThanks);
  RegisterOperation("seeADGetTickets", &UI::seeADGetTickets);
  RegisterOperation("OpenADBox", &UI::OpenADBox);
  RegisterOperation("CloseADBox", &UI::CloseADBox);
}

// Following the tighter side keeps everything laid out for the reference
// screen on the screen.
void UI::FitScaler(CanvasScaler& scaler) {
  const glm::vec2 ref = scaler.referenceResolution();
  if (Screen::width() <= 0 || Screen::height() <= 0 || ref.x <= 0 || ref.y <= 0) return;
  const float wide = static_cast<float>(Screen::width()) / ref.x;
  const float tall = static_cast<float>(Screen::height()) / ref.y;
  scaler.SetMatchWidthOrHeight(wide > tall ? 1.0f : 0.0f);
}

void UI::Awake() {
  FindLoadingAds();
  if (auto* scaler = gameObject()->GetComponent<CanvasScaler>()) FitScaler(*scaler);
  // A late completion must not revive a ball that is no longer dead.
  AdsManager::RegisterRewardTarget(
      AdsManager::kReviveReward, this, [this] { ReviveAfterWatchingVideo(); }, [] { return mc::stat == mc::DEAD; });
  RegisterAdBoxRewards();
  // The game scene has no banner: the menus' one goes when it loads.
  AdsManager::Instance()->hideBanner();
}

void UI::OnDestroy() {
  for (int kind : {AdsManager::kReviveReward, AdsManager::kReviveTokensReward, AdsManager::kTicketReward})
    AdsManager::UnregisterRewardTarget(kind, this);
}

void UI::DeclareReferences(References& refs) {
  constexpr auto R = References::kRequired, O = References::kOptional;
  refs.Field("messagebox", messagebox, R);
  refs.Field("messageClose", messageClose, R);
  refs.Field("messageBG", messageBG, R);
  refs.Field("hellModeBox", hellModeBox, R);
  refs.Field("InfoBox", InfoBox, R);
  refs.Field("HelInfoBox", HelInfoBox, R);
  refs.Field("mainScence", mainScence, R);
  refs.Field("gameScence", gameScence, R);
  refs.Field("MM", MM, R);
  refs.Field("secondFuncBox", secondFuncBox, R);
  refs.Field("settingBox", settingBox, R);
  refs.Field("SKINSSHOWTBAR", SKINSSHOWTBAR, R);
  refs.Field("ADBox", ADBox, R);
  refs.Field("soundButton", soundButton, R);
  refs.Field("shopButton", shopButton, R);
  refs.Field("storeButton", storeButton, R);
  refs.Field("skinBox", skinBox, R);
  refs.Field("skillInfoBox", skillInfoBox, R);
  refs.Field("skinChanceBox", skinChanceBox, R);
  refs.Field("restartMenu2", restartMenu2, R);
  refs.Field("messageText", messageText, R);
  refs.Field("messageTitle", messageTitle, R);
  refs.Field("HELLCURRENTTEXT", HELLCURRENTTEXT, R);
  refs.Field("HELLREMAINTEXT", HELLREMAINTEXT, R);
  refs.Field("hellTickets", hellTickets, R);
  refs.Field("stageText", stageText, R);
  refs.Field("spiritCount", spiritCount, R);
  refs.Field("spiritRemainTime", spiritRemainTime, R);
  refs.Field("ReviveCount", ReviveCount, R);
  refs.Field("SKINSSHOWTEXT", SKINSSHOWTEXT, R);
  refs.Field("SKINSSHOWTRATEEXT", SKINSSHOWTRATEEXT, R);
  refs.Field("shopTitle", shopTitle, R);
  refs.Field("messageYes", messageYes, R);
  refs.Field("messageNo", messageNo, R);
  refs.Field("messageICON", messageICON, R);
  refs.Field("SKINSSHOWTBARIMG", SKINSSHOWTBARIMG, R);
  refs.Field("SKINSLIST", SKINSLIST, R);
  refs.Field("SKINSHOWLIST", SKINSHOWLIST, R);
  // A scene may have nothing under the popup that must leave while it is open.
  refs.Field("SKINHIDELIST", SKINHIDELIST, O);
  refs.Field("click", click, R);
  // A scene without the shop box or the skin tip is told once when they are needed.
  refs.Field("shopShowControll", shopShowControll, O);
  refs.Field("_giftShop", _giftShop, O);
  refs.Field("ShopBox", ShopBox, O);
  refs.Field("skinTip", skinTip, O);
  // Runtime: the ad box's argument and the parts Awake finds under ADBox.
  refs.Field("ADPARAM", ADPARAM, O);
  refs.Field("_textLoadingAds", _textLoadingAds, O);
  refs.Field("_imageLoadingAds", _imageLoadingAds, O);
  refs.Child("ADBox", ADBox, kAdLoadingLabel);
  refs.Child("ADBox", ADBox, kAdLoadingTimer);
  refs.ChildAt("messageYes", messageYes ? messageYes->gameObject() : nullptr, kYesNoLabelChild);
  refs.ChildAt("messageNo", messageNo ? messageNo->gameObject() : nullptr, kYesNoLabelChild);
}

// Another scene may have asked for a hell stage through the stored flag.
void UI::Start() {
  Time::SetTimeScale(1);
  Base::crazyStat = PlayerPrefs::GetInt(PrefKeys::crazyStat, 0);
  if (Base::crazyStat >= 1) {
    showHellModeBox();
    Base::crazyStat = 0;
    PlayerPrefs::SetInt(PrefKeys::crazyStat, 0);
  }
}

float UI::Progress(int platformId, std::size_t platformCount) {
  if (platformCount < 2) return 0;
  return static_cast<float>(platformId) / static_cast<float>(platformCount - 1);
}

void UI::Update() {
  const PerformanceRecoder::Section timing("UI");
  Base* base = Base::Instance();
  mc* ball = mc::Instance();
  if (Image* bar = ball ? ball->progression.get() : nullptr; bar && base) {
    const float progress = Progress(ball->currentPlayformId, base->platforms.size());
    bar->SetFillAmount(progress);
    bar->SetColor(Colors::Lerp(colorStart, colorEnd, progress));
  }
  if (Shown(skinTip)) {
    skinTipTime -= Time::deltaTime();
    if (skinTipTime <= 0) skinTip->SetActive(false);
  }
  if (Input::GetKeyDown(KeyCode::Escape)) BackKey();
}

namespace {
bool Visible(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
}  // namespace

// One press acts on what the player sees on top. A yes/no box waits for its
// answer (the level advance may hang on it), the ad box for its ad and the
// outcome screens for their own buttons, so there the key does nothing and
// does not reach the pause below them.
void UI::BackKey() {
  if (Visible(messagebox)) {
    if (messageboxType == 0) CloseMessageBox(1);
    return;
  }
  if (Visible(ADBox)) return;
  if (Visible(hellModeBox)) return closeHellModeBox();
  if (Visible(settingBox)) return CloseNewSettingBox();
  if (Visible(skinBox)) return UpdateSkinBox();
  if (secondFuncBox) {
    for (Transform* child : secondFuncBox->transform()->children()) {
      if (!child->gameObject()->activeInHierarchy()) continue;
      // The resource panel closes itself: it also gives back the in-game layer it hid.
      if (auto* panel = child->gameObject()->GetComponent<TiliAddChild>()) return panel->Close();
      return CloseRsourceBox();
    }
  }
  mc* ball = mc::Instance();
  if (!ball) return;
  if (Visible(ball->restartMenu2) || Visible(ball->completeOne) || Visible(ball->finishMenu)) return;
  if (Visible(ball->pausePanel)) return ball->ResumeGame();
  // Without a pause screen a pause would freeze the round with no way back.
  if (mc::stat == mc::PLAYING && ball->pausePanel) ball->PauseGame();
}

void UI::ClickSound() {
  if (click && PlayerPrefs::GetInt(PrefKeys::soundsOn) == 1) click->Play();
}

void UI::Play() {
  ShowOf(stageText, false);
  if (Shown(settingBox)) settingBox->SetActive(false);
}

void UI::updateDataCurrency() {
  updateDataSpirit();
  updateRivive();
}

void UI::updateDataSpirit() {
  if (!spiritCount) return;
  spiritCount->SetText(std::to_string(Base::currentSpirit));
  if (Config::Variable(Config::SpiritMax) <= Base::currentSpirit) SetLabel(spiritRemainTime, "MAX");
  spiritCount->gameObject()->SetActive(true);
}

void UI::updateRivive() { SetLabel(ReviveCount, std::to_string(Base::currentReverseMoney)); }

void UI::GamePlay() {
  mc* ball = mc::Instance();
  if (Base::GameMode >= 1 && ball && ball->colorSchemen) ball->colorSchemen->ChangeThemes();
  CloseSecondBox();
  Show(mainScence, false);
  Show(MM, false);
  if (InfoBox) InfoBox->SetActive(true);
  if (ball) ball->isGameStarted = true;
  if (Base* base = Base::Instance())
    base->StartGame();
  else
    Debug::LogWarning("UI: GamePlay without a Base in the scene; no level starts");
}

// The reloaded scene waits for a start like any other: a round state left at
// PLAYING would have the new scene's menu and input act as if a level ran.
void UI::RestartInPause() {
  mc::score = 0;
  mc::stat = mc::WAITTING;
  SceneManager::LoadScene(std::string_view(SceneManager::GetActiveScene().name));
}

void UI::ShopClicked() {}

// No rating screen exists yet; the count lets the round logic's call be seen.
void UI::StartRateUs() {
  ++rateUsRequests_;
  Debug::Log("UI: StartRateUs");
}

void UI::ShowRateUs() {}

void UI::updateDataCoin() {}

void UI::updateDataCrown() {}

void UI::showNoads() {}

void UI::closeNoads() {}

void UI::hideBanner() { AdsManager::Instance()->hideBanner(); }

void UI::showBanner() { AdsManager::Instance()->showBanner(); }
