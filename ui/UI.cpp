#include "ui/UI.h"

#include <utility>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/References.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/mc.h"
#include "services/AdsManager.h"
#include "services/Debug.h"
#include "services/LanguageLocalizationManager.h"
#include "services/PerformanceRecoder.h"
#include "tower/Base.h"

namespace {
void Show(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

template <class T>
void ShowOf(const Ref<T>& c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }

void SetLabel(const Ref<Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

// Without the table (a scene set up without it) the fallback shows rather than nothing; the key when none is given.
std::string Localized(std::string_view key, std::string_view fallback = {}) {
  return LanguageLocalizationManager::TextOr(key, fallback.empty() ? key : fallback);
}

// Gives a yes/no button one listener and its label the localized caption.
void Arm(const Ref<Button>& button, UI::Click callback, std::string_view key) {
  if (!button) return;
  button->onClick().RemoveAllListeners();
  button->onClick().AddListener([callback = std::move(callback)] {
    if (callback) callback();
  });
  Transform* child = button->transform()->GetChild(UI::kYesNoLabelChild);
  if (Text* label = child ? child->gameObject()->GetComponent<Text>() : nullptr) label->SetText(Localized(key));
}

void ShowTitle(const Ref<Text>& messageTitle, const std::string& title) {
  if (title.empty() || !messageTitle) return;
  messageTitle->SetText(title);
  messageTitle->gameObject()->SetActive(true);
}
}  // namespace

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

void UI::FindLoadingAds() {
  if (!ADBox) return;
  if (Transform* label = ADBox->transform()->Find(kAdLoadingLabel))
    _textLoadingAds = label->gameObject()->GetComponent<Text>();
  if (Transform* circle = ADBox->transform()->Find(kAdLoadingTimer))
    _imageLoadingAds = circle->gameObject()->GetComponent<Image>();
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
  // The shop pages and the skin tip are not built yet; the code says so once when it needs them.
  refs.Field("shopShowControll", shopShowControll, O);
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

void UI::Awake() {
  FindLoadingAds();
  if (auto* scaler = gameObject()->GetComponent<CanvasScaler>()) FitScaler(*scaler);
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
}

void UI::ClickSound() {
  if (click && PlayerPrefs::GetInt(PrefKeys::soundsOn) == 1) click->Play();
}

void UI::MessageBox(const std::string& text, const std::string& title, Click callback) {
  if (Shown(messagebox)) return;
  messageboxType = 0;
  ShowOf(messageICON, false);
  ShowOf(messageYes, false);
  ShowOf(messageNo, false);
  Show(messageBG, true);
  Show(messageClose, true);
  SetLabel(messageText, text);
  ShowTitle(messageTitle, title);
  Show(messagebox, true);
  if (callback) _callback = std::move(callback);
}

void UI::MessageBoxYes_No(const std::string& text, const std::string& title, Click yesCallback, Click noCallback,
                          int iconid) {
  if (Shown(messagebox)) return;
  messageboxType = 1;
  Show(messageBG, false);
  Show(messageClose, false);
  SetLabel(messageText, text);
  if (messageICON) {
    messageICON->gameObject()->SetActive(iconid >= 0);
    if (iconid >= 0 && !icons.empty())
      messageICON->SetSprite(icons[static_cast<std::size_t>(iconid) < icons.size() ? iconid : 0]);
  }
  ShowOf(messageYes, true);
  ShowOf(messageNo, true);
  Arm(messageYes, std::move(yesCallback), "Yes");
  Arm(messageNo, std::move(noCallback), "No");
  ShowTitle(messageTitle, title);
  Show(messagebox, true);
}

void UI::CloseMessageBox(int ctype) {
  if (ctype == 1 && messageboxType == 1 && Shown(messagebox)) return;
  ShowOf(messageTitle, false);
  Show(messagebox, false);
  // Taken out before it runs: the callback may open the next box with a callback of its own.
  if (Click callback = std::exchange(_callback, nullptr)) callback();
}

void UI::CloseSecondBoxChild() {
  if (!secondFuncBox) return;
  for (Transform* child : secondFuncBox->transform()->children()) child->gameObject()->SetActive(false);
}

void UI::OpenSecondBox() {
  Show(MM, false);
  Show(mainScence, false);
  CloseSecondBoxChild();
  ClickSound();
}

void UI::CloseSecondBox() {
  CloseSecondBoxChild();
  if (mc::stat == mc::WAITTING) Show(mainScence, true);
}

void UI::Play() {
  ShowOf(stageText, false);
  if (Shown(settingBox)) settingBox->SetActive(false);
}

void UI::showSkin(int skinid, int now, int need, const std::string& text) {
  mc::statbak = mc::stat;
  mc::stat = mc::ADING;
  SetLabel(SKINSSHOWTRATEEXT, std::to_string(now) + "/" + std::to_string(need));
  SetLabel(SKINSSHOWTEXT, text);
  if (SKINSSHOWTBARIMG)
    SKINSSHOWTBARIMG->SetFillAmount(need > 0 ? static_cast<float>(now) / static_cast<float>(need) : 1.0f);
  Show(SKINSSHOWTBAR, !(now == 0 && need == 0));
  for (std::size_t i = 0; i < SKINSLIST.size(); ++i) Show(SKINSLIST[i], static_cast<int>(i) == skinid);
  for (const Ref<GameObject>& go : SKINHIDELIST) Show(go, false);
  for (const Ref<GameObject>& go : SKINSHOWLIST) Show(go, true);
  ClickSound();
}

void UI::closeSkinShow() {
  mc::stat = mc::statbak;
  for (const Ref<GameObject>& go : SKINHIDELIST) Show(go, true);
  for (const Ref<GameObject>& go : SKINSHOWLIST) Show(go, false);
  if (mc::stat != mc::PLAYING && mc::stat != mc::DEAD) Show(gameScence, false);
  Show(mainScence, false);
  ClickSound();
}

void UI::showHellModeBox() {
  if (Base::currentLevel + 1 < 20) {
    MessageBox(Localized("HELLSTAGELIMIT"), "");
    return;
  }
  Base::currentTickets = PlayerPrefs::GetInt(PrefKeys::currentTickets, 3);
  std::string count = "x";
  count += std::to_string(Base::currentTickets);
  SetLabel(hellTickets, std::move(count));
  Show(hellModeBox, true);
}

void UI::closeHellModeBox() { Show(hellModeBox, false); }

void UI::ShowReviveGuild(float) { _reviveMoneyCount = PlayerPrefs::GetInt(PrefKeys::ReviveCount, 0) + 1; }

// The first death's moment stays: later deaths leave it alone.
void UI::ShowRevive(float fPerCompelete) {
  ShowReviveGuild(fPerCompelete);
  if (PlayerPrefs::GetString(PrefKeys::LastDieTime, "null") == "null")
    PlayerPrefs::SetString(PrefKeys::LastDieTime, toString(Clock::Now()));
}

std::optional<DateTime> UI::toDataTime(std::string_view value) { return DateTime::Parse(value, kTimeFormat); }

std::string UI::toString(const DateTime& time) { return time.Format(kTimeFormat); }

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

// The theme change of hell and relax modes is left to the level start for now.
void UI::GamePlay() {
  CloseSecondBox();
  Show(mainScence, false);
  Show(MM, false);
  if (InfoBox) InfoBox->SetActive(true);
  if (mc* ball = mc::Instance()) ball->isGameStarted = true;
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

void UI::BackToMenuWhileWaiting() {
  if (mc::stat != mc::WAITTING) return;
  Show(mainScence, true);
  hideBanner();
}

void UI::OpenGiftBox(int) {
  SetLabel(shopTitle, Localized("SHOP"));
  OpenSecondBox();
  ClickSound();
}

// The gift-shop list is not part of the scene yet; once it is, closing the box closes it too.
void UI::CloseGiftBox(int) {
  BackToMenuWhileWaiting();
  CloseSecondBox();
  ClickSound();
}

void UI::OpenResourceBox(int type) {
  OpenSecondBox();
  if (!toldNoShopPages_) {
    Debug::Log("UI: OpenResourceBox " + std::to_string(type) + ": the scene has no shop-page switcher yet");
    toldNoShopPages_ = true;
  }
  ClickSound();
}

void UI::CloseRsourceBox() {
  BackToMenuWhileWaiting();
  CloseSecondBox();
}

void UI::showMainMenu() {
  Show(mainScence, true);
  hideBanner();
}

void UI::UpdateSkinBox() { Show(skinBox, false); }

void UI::OpenSkinBox() {
  const int below = SceneManager::GetActiveScene().buildIndex - 1;
  if (below >= 0)
    SceneManager::LoadScene(below);
  else
    Debug::LogWarning("UI: OpenSkinBox from a scene with no build scene below it");
  ClickSound();
}

void UI::CloseSkinBox() {
  BackToMenuWhileWaiting();
  CloseSecondBox();
  ClickSound();
}

void UI::CloseNewSettingBox() {
  Show(settingBox, false);
  ClickSound();
}

void UI::SettingsClicked() {
  const bool showSound = !Shown(soundButton);
  Show(soundButton, showSound);
  Show(shopButton, !showSound);
  Show(storeButton, !showSound);
  ClickSound();
}

void UI::SoundsClicked() { ClickSound(); }

void UI::VibrateClicked() { ClickSound(); }

void UI::ShowGC() {
  Debug::Log("UI: ShowGC: no leaderboard service on this platform");
  ClickSound();
}

void UI::showSkillInfoBox() { Show(skillInfoBox, true); }

void UI::closeSkillInfoBox() { Show(skillInfoBox, false); }

void UI::showSkinChance() {
  Base::testedSkinStat = 1;
  Base::testSkinLevel = Base::currentLevel;
  PlayerPrefs::SetInt(PrefKeys::testedSkinStat, Base::testedSkinStat);
  PlayerPrefs::SetInt(PrefKeys::testSkinLevel, Base::testSkinLevel);
  Show(skinChanceBox, true);
}

void UI::closeSkinChance() { Show(skinChanceBox, false); }

void UI::ShowAudioManager() {
  if (toldNoSongList_) return;
  Debug::Log("UI: ShowAudioManager: the song list is not in the game yet");
  toldNoSongList_ = true;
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

void UI::Revive(GameObject*) {
  ClickSound();
  AdsManager::Instance()->ShowRewardedVideoToRevive();
}

void UI::ReviveAfterWatchingVideo() {
  Show(restartMenu2, false);
  if (mc* ball = mc::Instance()) ball->Revive();
}

// Paying is the condition of the revive: with fewer than two tokens the
// player is told so and stays on the fail screen, rather than reviving free.
void UI::Revivemoney(GameObject*) {
  ClickSound();
  if (Base::currentReverseMoney < kRevivePrice) {
    MessageBox(Localized("NOREVIVEMONEY", "Not enough revive tokens!"), "");
    return;
  }
  mc* ball = mc::Instance();
  if (!ball) {
    Debug::LogWarning("UI: Revivemoney without a ball controller in the scene; no tokens spent");
    return;
  }
  Base::AddRiviveMoney(kRevivePrice);
  ball->picMove("revivemoney");
  ball->Revive();
}

void UI::RewardPanelActivator() { Show(restartMenu2, false); }

void UI::ShowOnNoThanks() { AdsManager::Instance()->ShowInterstitail(); }

void UI::seeADGetTickets() { OpenNOADBox(5, nullptr); }
