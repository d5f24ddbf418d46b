/*
 * Builds a home menu by hand and presses its buttons by calling the handlers directly, or the back
 * key through scripted input. Results are read from what the handlers leave behind: stored
 * preferences, active objects, the current scene, the last address opened or shared, and the debug
 * log. Preferences set before Make act as the state of an earlier run, because the menu reads them
 * when it starts. Scene changes are delayed, so those tests check just before and just after the
 * expected frame.
 */
#include "ui/MainMenu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/AppLinks.h"
#include "core/PrefKeys.h"
#include "music/AudioManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/device/Browser.h"
#include "platform/device/ShareSheet.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Toast.h"
#include "services/AdsManager.h"
#include "services/Debug.h"
#include "services/LanguageLocalizationManager.h"
#include "support/ClassState.h"
#include "support/DebugLog.h"
#include "support/EmptyScenesTest.h"
#include "support/ScratchDir.h"
#include "support/SongPlayer.h"

namespace {

class MainMenuTest : public EmptyScenesTest {
 protected:
  // The base set-up comes first and its tear-down last. Browser, ShareSheet, AppLinks and the log
  // are static and outlive a test, so they are reset here; the malformed-address test relies on
  // nothing having been opened or shared yet.
  void SetUp() override {
    EmptyScenesTest::SetUp();
    Application::SetHeadless(true);
    Application::SetSystemLocale("en");
    Resources::SetSearchPaths({TORVEL_DATA_DIR, TORVEL_GEN_DIR});
    AppLinks::Reset();
    Browser::Reset();
    ShareSheet::Reset();
    Debug::ClearLog();
    LanguageLocalizationManager::RegisterTemplate();
    InputSystem::Install();
    SceneManager::LoadSceneNow("Scene1");
  }
  void TearDown() override {
    ScriptedInput::Clear();
    AppLinks::Reset();
    EmptyScenesTest::TearDown();
  }
  // Parents the new object to root_, so root_ must be set before the first call.
  GameObject* Part(const char* name) { return GameObject::Create(name, root_->transform()); }
  // The home menu with every panel and switch object, started with the store as it is.
  MainMenu& Make() {
    root_ = GameObject::Create("Menu");
    // The menu must not wake before its object fields are filled, so the root stays inactive until
    // the last one is set.
    root_->SetActive(false);
    menu_ = root_->AddComponent<MainMenu>();
    menu_->mainMenu = Part("mainMenu");
    menu_->settingPanel = Part("settingPanel");
    menu_->quitPanel = Part("quitPanel");
    menu_->Looading = Part("Looading");
    // Panels and overlay start hidden, so a test that later finds one active knows the menu opened
    // it.
    for (const Ref<GameObject>* hidden : {&menu_->settingPanel, &menu_->quitPanel, &menu_->Looading})
      (*hidden)->SetActive(false);
    menu_->onSound = Part("onSound");
    menu_->offSound = Part("offSound");
    menu_->onVibrate = Part("onVibrate");
    menu_->offVibrate = Part("offVibrate");
    menu_->onMusic = Part("onMusic");
    menu_->offMusic = Part("offMusic");
    root_->SetActive(true);
    // One frame lets the menu start and bring the switch objects in line with the store before a
    // test looks at them.
    Frames(1);
    return *menu_;
  }
  // Which object of each pair shows: the names of those shown, in order sound, vibrate, music.
  std::string Shown() const {
    // Uses activeSelf, the object's own flag, and puts a space before every name but the first.
    // With the defaults 1, 0, 1 the result is "offSound onVibrate onMusic".
    std::string s;
    for (const Ref<GameObject>* o :
         {&menu_->onSound, &menu_->offSound, &menu_->onVibrate, &menu_->offVibrate, &menu_->onMusic, &menu_->offMusic})
      if ((*o)->activeSelf()) s += (s.empty() ? "" : " ") + (*o)->name();
    return s;
  }
  GameObject* root_ = nullptr;
  MainMenu* menu_ = nullptr;
};

TEST_F(MainMenuTest, AFirstStartStoresTheDefaultsAndShowsSoundOnVibrationOffMusicOn) {
  Make();
  // The fallback -1 is none of the defaults, so a key that was never written cannot pass for a
  // stored 0 or 1.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::soundsOn, -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::vibrateOn, -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::MusicOn, -1), 1);
  // Shown while on: offSound and onMusic; shown while off: onVibrate.
  EXPECT_EQ(Shown(), "offSound onVibrate onMusic");
  EXPECT_TRUE(menu_->mainMenu->activeSelf());
}

TEST_F(MainMenuTest, StoredSettingsAreShownAsTheyAreAndNeverOverwritten) {
  struct Case {
    int sounds, vibrate, music;
    const char* shown;
  };
  // Vibration counts any nonzero value as on; sound and music only 1.
  const Case cases[] = {{0, 1, 0, "onSound offVibrate offMusic"},
                        {1, 7, 1, "offSound offVibrate onMusic"},
                        {2, 0, 5, "onSound onVibrate offMusic"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    PlayerPrefs::SetInt(PrefKeys::soundsOn, c.sounds);
    PlayerPrefs::SetInt(PrefKeys::vibrateOn, c.vibrate);
    PlayerPrefs::SetInt(PrefKeys::MusicOn, c.music);
    Make();
    EXPECT_EQ(Shown(), c.shown);
    // Reading the raw numbers back shows that the menu does not normalise them: a stored 7 stays 7
    // although it is shown simply as on.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::soundsOn), c.sounds);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::vibrateOn), c.vibrate);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::MusicOn), c.music);
    // The old menu goes, with a frame to finish, before the next case stores its values and builds
    // another one.
    Destroy(root_);
    Frames(1);
  }
}

TEST_F(MainMenuTest, PressingTheObjectShownWhileOnSwitchesTheFeatureOffAndBack) {
  Make();
  struct Step {
    void (*press)(MainMenu&);
    std::string_view key;
    int stored;
    const char* shown;
  };
  // The steps share one menu and run in order, so each expected text builds on the state left by
  // the step before. The handler names do not follow one pattern: OnConfigSound and OnMusicPlay
  // store 0, while OnConfigVibrate stores 1. After the sixth step all three settings are back at
  // their defaults.
  const Step steps[] = {
      {[](MainMenu& m) { m.OnConfigSound(); }, PrefKeys::soundsOn, 0, "onSound onVibrate onMusic"},
      {[](MainMenu& m) { m.OffConfigSound(); }, PrefKeys::soundsOn, 1, "offSound onVibrate onMusic"},
      {[](MainMenu& m) { m.OnConfigVibrate(); }, PrefKeys::vibrateOn, 1, "offSound offVibrate onMusic"},
      {[](MainMenu& m) { m.OffConfigVibrate(); }, PrefKeys::vibrateOn, 0, "offSound onVibrate onMusic"},
      {[](MainMenu& m) { m.OnMusicPlay(); }, PrefKeys::MusicOn, 0, "offSound onVibrate offMusic"},
      {[](MainMenu& m) { m.OnMusicPause(); }, PrefKeys::MusicOn, 1, "offSound onVibrate onMusic"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.shown);
    s.press(*menu_);
    EXPECT_EQ(PlayerPrefs::GetInt(s.key, -1), s.stored);
    EXPECT_EQ(Shown(), s.shown);
  }
}

TEST_F(MainMenuTest, TheBackKeyOpensTheQuitDialogWithOneInterstitialAndClosesItWithNone) {
  Make();
  AdsManager* ads = AdsManager::Instance();
  // Requests are compared with the count taken here, so any made earlier do not matter.
  const int before = ads->interstitialRequests();
  ScriptedInput::BackKey();
  Frames(2);
  EXPECT_TRUE(menu_->quitPanel->activeSelf());
  EXPECT_EQ(ads->interstitialRequests(), before + 1);
  ScriptedInput::BackKey();
  Frames(2);
  EXPECT_FALSE(menu_->quitPanel->activeSelf());
  EXPECT_TRUE(menu_->mainMenu->activeSelf());
  EXPECT_EQ(ads->interstitialRequests(), before + 1) << "closing the dialog asks for nothing";
}

TEST_F(MainMenuTest, PlayShowsTheLoadingOverlayAndFourSecondsLaterOpensTheSongListOverScene2) {
  Make();
  // Set to true first, so that finding it false after Play shows that Play cleared it.
  AudioManager::skipedAudio = true;
  MakeSongPlayer();
  menu_->Play();
  EXPECT_TRUE(menu_->Looading->activeSelf());
  EXPECT_FALSE(AudioManager::skipedAudio);
  // 239 frames are 3.98 s and 241 are 4.02 s at 60 frames a second, so the load has to fall
  // between the two checks.
  Frames(239);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1) << "not before 4 s";
  EXPECT_FALSE(AudioManager::IsListOpen());
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
  EXPECT_TRUE(AudioManager::IsListOpen()) << "the list survives the load, open";
}

TEST_F(MainMenuTest, TheStoreButtonMarksTheSongListUnseenAndLoadsTheStoreAfterAThirdOfASecond) {
  Make();
  menu_->OnStore();
  EXPECT_TRUE(AudioManager::skipedAudio);
  // The scene must still be the old one after 17 frames, 0.28 s, and the new one after 19, 0.32 s.
  Frames(17);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
}

TEST_F(MainMenuTest, TheLinksOpenTheStorePagesAndShareCopiesTitleAndAddressWithAToast) {
  Make();
  const std::string page = "https://play.google.com/store/apps/details?id=com.torvel.game";
  menu_->OnRateUs();
  EXPECT_EQ(Browser::lastURL(), page);
  // Each link is checked before the next is opened, since lastURL keeps just the latest.
  menu_->OnMore();
  EXPECT_EQ(Browser::lastURL(), "https://play.google.com/store/apps/developer?id=Torvel+Games");
  menu_->OnShare();
  EXPECT_EQ(ShareSheet::lastShared(), "Torvel\n" + page);
  ASSERT_NE(Toast::Current(), nullptr);
  EXPECT_TRUE(Toast::Current()->showing());
  EXPECT_EQ(Toast::Current()->text(), "Link copied: share it with a friend!");
}
TEST_F(MainMenuTest, WithAMalformedAddressTheLinksOpenNothingShareNothingAndShowNoToast) {
  ScratchDir dir("links");
  // StorePrefix holds a space, which makes it invalid, and the MoreApps row is left out. Rate and
  // share both need the prefix, while the third button needs the absent row, so the two failures
  // can be told apart in the log.
  std::ofstream(dir.path() / AppLinks::kFile) << "name,value\nStorePrefix,store page\nPackageId,com.torvel.game\n";
  // The scratch folder comes first so that its links file is found ahead of the game's own; the
  // reset makes AppLinks forget anything it has already read.
  Resources::SetSearchPaths({dir.path(), TORVEL_DATA_DIR});
  AppLinks::Reset();
  Make();
  menu_->OnRateUs();
  menu_->OnShare();
  menu_->OnMore();
  EXPECT_EQ(Browser::lastURL(), "");
  EXPECT_EQ(ShareSheet::lastShared(), "");
  EXPECT_EQ(Toast::Current(), nullptr);
  EXPECT_EQ(DebugLog::LinesWith("\"store page\" is not a valid StorePrefix"), 1) << "said once for both buttons";
  EXPECT_EQ(DebugLog::LinesWith("has no row MoreApps"), 1);
}
}  // namespace
