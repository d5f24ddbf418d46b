#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SingletonManager.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"

class AudioSource;
class Button;
class CanvasScaler;
class Image;
class ShopShowControll;
class addGiftItem;
class Sprite;
class Text;

// The game scene's UI controller: switches the scene's panels on and off and
// fills their labels for the round logic, the level manager and the reward
// systems. Every reference is laid out by the scene; a missing one is skipped.
class UI : public SingletonManager<UI> {
 public:
  // What the message box runs: no arguments, no result.
  using Click = std::function<void()>;

  // Message box. While it is visible no other box opens and the tower ignores the pointer.
  Ref<GameObject> messagebox;
  Ref<Text> messageText;
  Ref<Text> messageTitle;
  // Yes/no buttons; each has its label as child kYesNoLabelChild.
  static constexpr int kYesNoLabelChild = 0;
  Ref<Button> messageYes;
  Ref<Button> messageNo;
  // The plain box's close control and its background.
  Ref<GameObject> messageClose;
  Ref<GameObject> messageBG;
  // Icon of the yes/no box, picked from icons.
  Ref<Image> messageICON;
  std::vector<std::shared_ptr<Sprite>> icons;
  // 0 while a plain box is (or was last) open, 1 for a yes/no box.
  int messageboxType = 0;

  // Hell-stage counters: entries passed, and "REMAIN: " with the entries left.
  Ref<Text> HELLCURRENTTEXT;
  Ref<Text> HELLREMAINTEXT;
  // The hell-mode box; a ticket reward flies only while it is shown.
  Ref<GameObject> hellModeBox;
  // Ticket count inside hellModeBox.
  Ref<Text> hellTickets;

  // The shop box's page switcher, opened on the gift page by the resource box
  // control and when a level is started without spirit.
  Ref<ShopShowControll> shopShowControll;
  // The gift page's list; closing the gift box closes it.
  Ref<addGiftItem> _giftShop;
  // The stage caption (a hell stage shows its name there).
  Ref<Text> stageText;
  // The in-game information bars of normal play and of hell stages.
  Ref<GameObject> InfoBox;
  Ref<GameObject> HelInfoBox;
  // The main-menu layer, the in-game layer and the main-menu button group.
  Ref<GameObject> mainScence;
  Ref<GameObject> gameScence;
  Ref<GameObject> MM;
  // Holds the full-screen second boxes (shop, resources, gift shop) as children.
  Ref<GameObject> secondFuncBox;
  Ref<GameObject> settingBox;
  // While the shop is visible the tower ignores the pointer.
  Ref<GameObject> ShopBox;

  // Currency labels: spirit amount, spirit refill time, revive tokens.
  Ref<Text> spiritCount;
  Ref<Text> spiritRemainTime;
  Ref<Text> ReviveCount;

  // Colours of the ball controller's level-progress bar at 0 % and 100 %.
  Color colorStart = Colors::white;
  Color colorEnd = Colors::white;
  // A tip panel and the seconds it stays up.
  Ref<GameObject> skinTip;
  float skinTipTime = 0;

  // Skin-progress popup: condition text, now/need, bar and fill, one preview
  // per skin, and what the popup shows and hides.
  Ref<Text> SKINSSHOWTEXT;
  Ref<Text> SKINSSHOWTRATEEXT;
  Ref<GameObject> SKINSSHOWTBAR;
  Ref<Image> SKINSSHOWTBARIMG;
  std::vector<Ref<GameObject>> SKINSLIST;
  std::vector<Ref<GameObject>> SKINSHOWLIST;
  std::vector<Ref<GameObject>> SKINHIDELIST;

  // The ad box, with the "revive2" child holding the "ADLOAD" label and "CIRCLE" timer.
  Ref<GameObject> ADBox;
  static constexpr const char* kAdLoadingLabel = "revive2/ADLOAD";
  static constexpr const char* kAdLoadingTimer = "revive2/CIRCLE";
  // What the ad box was opened for (0 between rounds, 3 and 4 revive offers, 5 hell tickets) and its argument.
  int ADTYPE = 0;
  Ref<GameObject> ADPARAM;
  // Cleared whenever the box opens or closes.
  int ADRESULT = 0;
  // Price of the next revive in tokens: revives used in this run plus one.
  int _reviveMoneyCount = 1;

  // Button-click sound, played when "soundsOn" is 1.
  Ref<AudioSource> click;

  // The settings row: the gear swaps the sound button in for the shop and store buttons.
  Ref<GameObject> soundButton;
  Ref<GameObject> shopButton;
  Ref<GameObject> storeButton;
  Ref<GameObject> skinBox;
  Ref<GameObject> skillInfoBox;
  Ref<GameObject> skinChanceBox;
  // Title of the gift shop's second box.
  Ref<Text> shopTitle;
  // Sprites the gift items show.
  std::vector<std::shared_ptr<Sprite>> UIIMGS;
  // The fail screen's revive offer, hidden when a revive is granted.
  Ref<GameObject> restartMenu2;

  UI();
  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;
  // The back key (Escape; Android's back button): closes the topmost closable
  // box, else pauses a round in play, else resumes from the pause screen.
  void BackKey();
  void DeclareReferences(References& refs) override;

  // Opens the plain box unless a box is open; callback runs once when it closes.
  void MessageBox(const std::string& text, const std::string& title, Click callback = nullptr);
  // Opens the yes/no box unless a box is open; each callback closes it itself.
  void MessageBoxYes_No(const std::string& text, const std::string& title, Click yesCallback, Click noCallback,
                        int iconid);
  // Closes the box; ctype 1 (the close control) leaves a yes/no box open.
  void CloseMessageBox(int ctype);
  // The plain box's close control.
  void CloseMessageBoxControl() { CloseMessageBox(1); }
  // After a video button found no video on either network: the player is told
  // so ("ADNOTREADY"), not left with a button that does nothing.
  void SayNoVideo();
  // True while a plain box's callback waits for the close.
  bool hasCallback() const { return static_cast<bool>(_callback); }

  // Hides the main menu and every second box; the caller then shows the one it wants.
  void OpenSecondBox();
  // Hides every second box; back to the main menu only while waiting to start.
  void CloseSecondBox();
  // Hides every child of secondFuncBox.
  void CloseSecondBoxChild();
  // The ball passed a layer: the caption and the settings go away.
  void Play();

  // Freezes the ball and shows the skin-progress popup for skinid at now/need.
  void showSkin(int skinid, int now, int need, const std::string& text);
  // Closes the popup and gives the ball back its state.
  void closeSkinShow();
  // The ticket box from level 20 on, else the stage-limit message.
  void showHellModeBox();
  void closeHellModeBox();

  // The revive offer is shown: prices the next revive and notes the first death's time.
  void ShowRevive(float fPerCompelete);
  // Only the pricing of ShowRevive.
  void ShowReviveGuild(float fPerCompelete);
  // Readies the ad box for an ad of that type ("Loading Ads, please wait ...", full timer).
  void OpenNOADBox(int type, GameObject* param);
  // The payouts of the ad box's videos.
  void RegisterAdBoxRewards();
  // The ad box's close control.
  void CloseNOADBox();
  void OpenADBox();
  void CloseADBox();
  // Stored date-times: "yyyy-MM-dd   HH:mm:ss" (three blanks); any other form reads as nothing.
  static std::optional<DateTime> toDataTime(std::string_view value);
  static std::string toString(const DateTime& time);
  // The stored form of date-times.
  static constexpr std::string_view kTimeFormat = "yyyy-MM-dd   HH:mm:ss";

  // Refreshes the spirit and revive-token labels.
  void updateDataCurrency();
  void updateDataSpirit();
  void updateRivive();
  // The play action: a hell stage takes its theme, the game is marked started and the level starts.
  void GamePlay();
  // The pause screen's restart: the round's score goes and the scene loads again.
  void RestartInPause();

  // Second boxes and the main menu. Each control with an argument also has a
  // variant without one (registered under the operation's name) for buttons.
  void OpenGiftBox(int type);
  void CloseGiftBox(int type);
  void OpenResourceBox(int type);
  void CloseRsourceBox();
  void showMainMenu();
  void UpdateSkinBox();
  // The skin store is the scene one below this one in the build list.
  void OpenSkinBox();
  void CloseSkinBox();
  void CloseNewSettingBox();
  // The gear: swaps the sound button in for the shop and store buttons, and back.
  void SettingsClicked();
  void SoundsClicked();
  void VibrateClicked();
  // The leaderboard is a platform service; the desktop has none.
  void ShowGC();
  void showSkillInfoBox();
  void closeSkillInfoBox();
  // Puts the current level's skin on trial and shows the chance box.
  void showSkinChance();
  void closeSkinChance();
  void ShowAudioManager();

  // Hooks other parts call; they change nothing on screen. StartRateUs counts its calls.
  void ShopClicked();
  void StartRateUs();
  void ShowRateUs();
  void updateDataCoin();
  void updateDataCrown();
  void showNoads();
  void closeNoads();
  // Forwarded to the advertising facade.
  void hideBanner();
  void showBanner();
  // How often the rating was asked for.
  int rateUsRequests() const { return rateUsRequests_; }

  // Revive by rewarded video: asks the facade; ReviveAfterWatchingVideo is its payout.
  void Revive(GameObject* instance);
  void ReviveAfterWatchingVideo();
  // Revive for two tokens; with fewer a message says so and nothing happens (no free revive).
  void Revivemoney(GameObject* instance);
  void RewardPanelActivator();
  // The fail screen's decline: an interstitial is asked for.
  void ShowOnNoThanks();
  // The ad box for hell tickets.
  void seeADGetTickets();

  // Revive tokens one revive costs.
  static constexpr int kRevivePrice = 2;
  // Ad-box types of the offers that play a video: the menu's revive offer (without and with
  // its stored moment) and the hell tickets.
  static constexpr int kAdBoxReviveOffer = 3;
  static constexpr int kAdBoxReviveOfferTimed = 4;
  static constexpr int kAdBoxTickets = 5;
  // Revive tokens a watched revive-offer video pays.
  static constexpr int kReviveTokensPerVideo = 2;
  // The reward kind an ad-box type's video pays (0: the box plays none).
  static int AdBoxReward(int type);

  // Fits a canvas to the screen: wide screens keep the layout's height, tall ones its width.
  static void FitScaler(CanvasScaler& scaler);
  // Share of the tower passed: platform id over the last platform's index (0 with fewer than two).
  static float Progress(int platformId, std::size_t platformCount);

 private:
  void ClickSound();
  void FindLoadingAds();
  void BackToMenuWhileWaiting();
  void OpenGiftBoxControl() { OpenGiftBox(0); }
  void CloseGiftBoxControl() { CloseGiftBox(0); }
  // The buttons open the gift page (shop page 1).
  void OpenResourceBoxControl() { OpenResourceBox(1); }
  void ReviveControl() { Revive(nullptr); }
  void RevivemoneyControl() { Revivemoney(nullptr); }
  int rateUsRequests_ = 0;
  Click _callback;
  Ref<Text> _textLoadingAds;
  Ref<Image> _imageLoadingAds;
  bool _showAds = false;
  bool _loadedAds = false;
};
