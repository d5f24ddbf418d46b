/*
 * Plays through the game scene's layers as a player would: menu, level, pause screen, settings box
 * and back. Each fixture test begins with the harness preparing a level and may store preferences
 * before Load brings up the scene and closes the login calendar. TapPlay then waits out the start
 * clip, after which the tower exists and the in-game bars replace the menu. The checks compare
 * which layers are active, what their texts say and what the controls stored. Time scale and
 * scores are static state, so the pause and restart tests check them too.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedInput.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "play/mc.h"
#include "scenes/GameHud.h"
#include "scenes/InfoBoxes.h"
#include "scenes/LoginCalendarContent.h"
#include "scenes/MenuLayer.h"
#include "scenes/MenuOffers.h"
#include "scenes/PauseScreen.h"
#include "support/GameSceneHarness.h"
#include "tower/Base.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::Frames;

// A null reference counts as not shown, just like an object hidden through one of its parents.
bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

// The game scene's menu, in-game bars, pause screen and settings box, driven by taps where the controls stand.
class GameLayersTest : public ::testing::Test {
 protected:
  // The scene is not loaded here, so that a test can write preferences first and have the scene
  // start with them.
  void SetUp() override { GameSceneHarness::Prepare(3, 11); }
  void TearDown() override { GameSceneHarness::Reset(); }
  // Taps reach the buttons only through the UI system, as in the game.
  void Load() {
    UiSystem::Install();
    ASSERT_TRUE(GameSceneHarness::Load());
    Frames(5);
    ui_ = UI::Instance();
    ball_ = mc::Instance();
    ASSERT_TRUE(ui_ && ball_);
    // A first start greets the player with the day's login calendar over the menu; they close it first.
    Tap(Under(ui_->mainScence, std::string(MenuOffers::kHolder) + "/" + LoginCalendarContent::kPanel + "/Card/" +
                                   LoginCalendarContent::kOkButton));
  }
  // The object of that name under root; fails the test when it is missing.
  static GameObject* Under(const Ref<GameObject>& root, const std::string& path) {
    // Uses EXPECT because gtest's ASSERT macros need a void function; the null returned for a
    // missing object is then caught by the ASSERT in Tap.
    Transform* t = root ? root->transform()->Find(path) : nullptr;
    EXPECT_NE(t, nullptr) << path;
    return t ? t->gameObject() : nullptr;
  }
  // A finger's tap in the middle of the control: down for two frames, then up.
  static void Tap(GameObject* control) {
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->activeInHierarchy()) << control->name() << " is not on screen";
    GameSceneHarness::Tap(control->transform());
  }
  // Play, then the frames of the start gate's clip, after which the level is built.
  void TapPlay() {
    Tap(Under(ui_->mainScence, MenuLayer::kPlayButton));
    Frames(kClipFrames);
  }
  // Seconds become frames at 60 a second, and two more cover the fraction cut off by the cast: a
  // clip of 0.51 s would give 30 + 2 = 32.
  static constexpr int kClipFrames = static_cast<int>(MenuLayer::kStartClipSeconds * 60) + 2;
  GameObject* PauseButton() {
    // Found by position, since a win hides the first child of the bar; the play test checks that
    // this child really is the pause button.
    return ball_->topBanner ? ball_->topBanner->transform()->GetChild(0)->gameObject() : nullptr;
  }

  UI* ui_ = nullptr;
  mc* ball_ = nullptr;
};

TEST_F(GameLayersTest, TheMenuWaitsWithTheLevelCaptionAndPlayStartsTheLevel) {
  Load();
  EXPECT_EQ(mc::stat, mc::WAITTING);
  EXPECT_TRUE(Shown(ui_->mainScence));
  EXPECT_TRUE(Shown(ui_->MM));
  // The prepared level counts from zero, so level 3 is captioned "Level 4", and the progress bar
  // later runs from 4 to 5.
  EXPECT_EQ(ui_->stageText->text(), "Level 4");
  EXPECT_TRUE(Shown(ui_->gameScence));
  EXPECT_FALSE(Shown(ui_->InfoBox)) << "no level bar before play";
  EXPECT_FALSE(Shown(ball_->topBanner)) << "no pause button on the menu";
  EXPECT_EQ(Base::Instance()->platforms.size(), 1u);

  TapPlay();
  EXPECT_EQ(mc::stat, mc::PLAYING);
  EXPECT_GT(Base::Instance()->platforms.size(), 2u) << "the tower was built";
  EXPECT_FALSE(Shown(ui_->mainScence));
  EXPECT_FALSE(Shown(ui_->MM));
  EXPECT_TRUE(Shown(ui_->InfoBox));
  EXPECT_TRUE(Shown(ball_->topBanner));
  EXPECT_TRUE(Shown(ball_->coinBtn));
  EXPECT_EQ(PauseButton()->name(), GameHud::kPauseButton) << "a win hides the top bar's first child: the pause button";
  EXPECT_EQ(ball_->progression->gameObject()->name(), "Fill");
  EXPECT_EQ(ball_->levelFrom->text(), "4");
  EXPECT_EQ(ball_->levelTo->text(), "5");
}

// The best score waits with the menu, below the stage caption, and goes with the menu when play starts, so it
// is never over the caption, over the level being played or over the pause card.
TEST_F(GameLayersTest, TheBestScoreChipShowsUnderTheCaptionOnlyWhileTheMenuWaits) {
  PlayerPrefs::SetInt(PrefKeys::bestScore, 120);
  Load();
  GameObject* chip = ball_->bestUI.get();
  ASSERT_NE(chip, nullptr);
  ASSERT_TRUE(Shown(chip));
  EXPECT_EQ(chip->transform()->parent()->gameObject(), ui_->mainScence.get()) << "it belongs to the menu";
  const Rect c = static_cast<RectTransform*>(chip->transform())->worldRect();
  const Rect caption = ui_->stageText->rectTransform()->worldRect();
  ASSERT_TRUE(Shown(ui_->stageText->gameObject()));
  // World y grows upward: the chip's top edge may touch the caption's lower edge but not pass it.
  EXPECT_LE(c.yMax(), caption.y) << "the chip reaches into the caption";

  TapPlay();
  Frames(20);
  ASSERT_EQ(mc::stat, mc::PLAYING);
  EXPECT_FALSE(Shown(chip)) << "the chip stays up during play";
  Tap(PauseButton());
  ASSERT_TRUE(Shown(ball_->pausePanel));
  EXPECT_FALSE(Shown(chip)) << "the chip shows with the pause card";
}

// A reward stage (level type 2) keeps the bonus caption the level manager writes at load.
TEST(GameLayersCaptionTest, TheMenuCaptionsALevelByItsNumberAndARewardStageAsABonus) {
  struct Case {
    int level;
    const char* caption;
  };
  // Prepares, loads and resets per row, since the caption is written at load. No UI system is
  // installed because nothing is tapped. Index 14 would be "Level 15" if it were an ordinary
  // level.
  for (const Case& c : {Case{3, "Level 4"}, Case{14, "Bonus stage"}}) {
    SCOPED_TRACE(c.level);
    GameSceneHarness::Prepare(c.level, 11);
    ASSERT_TRUE(GameSceneHarness::Load());
    Frames(5);
    EXPECT_EQ(UI::Instance()->stageText->text(), c.caption);
    GameSceneHarness::Reset();
  }
}

TEST_F(GameLayersTest, TheDragHintShowsWithPlayOnAFirstGameAndGoesWithTheFirstTouch) {
  struct Case {
    bool dismissedBefore;
    bool hintAfterPlay;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.dismissedBefore ? "hint dismissed in an earlier game" : "first game");
    // Each round starts again from prepared state, replacing what SetUp did. Because the loop also
    // ends with Reset, TearDown calls it a second time after the last round.
    GameSceneHarness::Prepare(3, 11);
    if (c.dismissedBefore) PlayerPrefs::SetInt(PrefKeys::isFirstPlay, 0);
    Load();
    GameObject* hint = Under(ui_->gameScence, GameHud::kHint);
    EXPECT_FALSE(Shown(hint)) << "the tap on Play must not dismiss a hint not yet seen";
    TapPlay();
    Frames(10);
    EXPECT_EQ(Shown(hint), c.hintAfterPlay);
    // The press lands on the play area rather than on a named control, as any first touch should
    // put the hint away.
    ScriptedInput::Press(360, 900);
    Frames(2);
    ScriptedInput::Release();
    Frames(1);
    EXPECT_FALSE(Shown(hint));
    // The fallback is 1, so a key that was never written fails the check; the touch must have
    // stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::isFirstPlay, 1), 0);
    GameSceneHarness::Reset();
  }
}

TEST_F(GameLayersTest, TheGearSwapsTheSwitchesInAndTheyStoreTheirKeys) {
  // Vibration starts off while sound starts on, so the two taps cover switching in both
  // directions.
  PlayerPrefs::SetInt(PrefKeys::vibrateOn, 0);
  Load();
  EXPECT_FALSE(Shown(ui_->soundButton));
  Tap(Under(ui_->MM, "SettingsButton"));
  EXPECT_TRUE(Shown(ui_->soundButton));
  EXPECT_FALSE(Shown(ui_->shopButton));
  EXPECT_FALSE(Shown(ui_->storeButton));

  GameObject* sound = Under(ui_->soundButton, MenuLayer::kSoundToggle);
  GameObject* vibrate = Under(ui_->soundButton, MenuLayer::kVibrateToggle);
  ASSERT_EQ(PlayerPrefs::GetInt(PrefKeys::soundsOn), 1) << "a first start plays with sound";
  Tap(sound);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::soundsOn), 0);
  // activeSelf reads the object's own flag, which is what the switch flips between its On and Off
  // faces.
  EXPECT_TRUE(Under(ui_->soundButton, std::string(MenuLayer::kSoundToggle) + "/Face/Off")->activeSelf());
  EXPECT_FALSE(Under(ui_->soundButton, std::string(MenuLayer::kSoundToggle) + "/Face/On")->activeSelf());
  Tap(vibrate);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::vibrateOn), 1);
  EXPECT_TRUE(Under(ui_->soundButton, std::string(MenuLayer::kVibrateToggle) + "/Face/On")->activeSelf());

  Tap(Under(ui_->MM, "SettingsButton"));
  EXPECT_FALSE(Shown(ui_->soundButton));
  EXPECT_TRUE(Shown(ui_->shopButton));
  EXPECT_TRUE(Shown(ui_->storeButton));
}

TEST_F(GameLayersTest, ClosingASecondBoxBeforePlayBringsTheMenuButtonsBack) {
  Load();
  // Opened and closed by direct calls while still on the menu, where closing has to restore the
  // menu layer as well as its buttons.
  ui_->OpenSecondBox();
  Frames(1);
  EXPECT_FALSE(Shown(ui_->MM));
  ui_->CloseSecondBox();
  Frames(1);
  EXPECT_TRUE(Shown(ui_->mainScence));
  EXPECT_TRUE(Shown(ui_->MM)) << "the menu is not left without its buttons";
}

TEST_F(GameLayersTest, TheGiftButtonOpensTheGiftShopAndItsCloseReturnsToTheMenu) {
  Load();
  Tap(Under(ui_->MM, "GiftButton"));
  GameObject* shop = Under(ui_->secondFuncBox, InfoBoxes::kGiftBox);
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(Shown(shop));
  EXPECT_FALSE(Shown(ui_->mainScence));
  ui_->CloseGiftBox(0);
  Frames(1);
  EXPECT_FALSE(Shown(shop));
  EXPECT_TRUE(Shown(ui_->mainScence));
}

TEST_F(GameLayersTest, PauseStopsTimeUntilResumeAndOpensTheSettingsBox) {
  Load();
  TapPlay();
  Frames(20);
  Tap(PauseButton());
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(Shown(ball_->pausePanel));
  EXPECT_FALSE(Shown(ball_->topBanner));
  EXPECT_FALSE(Shown(ui_->gameScence));

  // The settings box opens over the pause screen and closes back to it.
  Tap(Under(ball_->pausePanel, std::string("Card/") + PauseScreen::kSettingsButton));
  EXPECT_TRUE(Shown(ui_->settingBox));
  Tap(Under(ui_->settingBox, std::string("Card/") + PauseScreen::kCloseButton));
  EXPECT_FALSE(Shown(ui_->settingBox));
  EXPECT_TRUE(Shown(ball_->pausePanel));

  // Compared exactly, without a tolerance: with the time scale at 0, thirty frames must not move
  // the ball at all.
  const float paused = ball_->transform()->position().y;
  Frames(30);
  EXPECT_EQ(ball_->transform()->position().y, paused) << "nothing moves while paused";

  Tap(Under(ball_->pausePanel, std::string("Card/") + PauseScreen::kResumeButton));
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(Shown(ball_->pausePanel));
  EXPECT_TRUE(Shown(ball_->topBanner));
  EXPECT_TRUE(Shown(ui_->gameScence));
  EXPECT_EQ(mc::stat, mc::PLAYING);
}

TEST_F(GameLayersTest, RestartFromThePauseScreenReloadsToTheMenuAtFullSpeed) {
  Load();
  TapPlay();
  Frames(20);
  Tap(PauseButton());
  // A Ref turns false once its object is destroyed, so this one tells a real reload from a mere
  // reset of the old scene.
  Ref<Base> before = Base::Instance();
  Tap(Under(ball_->pausePanel, std::string("Card/") + PauseScreen::kRestartButton));
  Frames(3);
  EXPECT_FALSE(before) << "the scene reloaded";
  // ui_ and ball_ are plain pointers into the scene that was just destroyed, so they must be
  // fetched again before use.
  ui_ = UI::Instance();
  ball_ = mc::Instance();
  ASSERT_TRUE(ui_ && ball_);
  // The time scale outlives the scene; left at the pause's 0 it would freeze the reloaded game.
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(mc::score, 0);
  EXPECT_TRUE(Shown(ui_->mainScence));
  EXPECT_FALSE(Shown(ball_->pausePanel));
  EXPECT_FALSE(Shown(ball_->topBanner));
  // Unlike Load, nothing closes a login calendar here, so the reloaded menu has to take the tap on
  // Play directly.
  TapPlay();
  EXPECT_GT(Base::Instance()->platforms.size(), 2u);
  EXPECT_TRUE(Shown(ball_->topBanner));
}

TEST_F(GameLayersTest, AWinHidesThePauseButtonAndKeepsTheCoins) {
  Load();
  TapPlay();
  ball_->Win();
  Frames(2);
  // The bar itself stays up, as the win hides its first child and not the whole bar.
  EXPECT_TRUE(Shown(ball_->topBanner));
  EXPECT_FALSE(Shown(PauseButton()));
  EXPECT_TRUE(Shown(ball_->coinBtn));
  EXPECT_FALSE(Shown(ui_->InfoBox));
}

TEST_F(GameLayersTest, TheChipsShowTheStoredCoinsAndTheReviveTokens) {
  PlayerPrefs::SetInt(PrefKeys::TotalCash, 25);
  Load();
  // Changed after loading, so the chip has to pick up the new value within a frame.
  Base::currentReverseMoney = 4;
  Frames(1);
  const auto amount = [](const Ref<GameObject>& root, const std::string& path) {
    GameObject* go = Under(root, path + "/Amount");
    return go ? go->GetComponent<Text>()->text() : std::string();
  };
  EXPECT_EQ(amount(ui_->mainScence, std::string("Currencies/") + MenuLayer::kCoinChip), "25");
  EXPECT_EQ(amount(ui_->mainScence, std::string("Currencies/") + MenuLayer::kReviveChip), "4");
  // Written while the menu is up, so the in-game chip must show 40 and not the 25 from load time.
  PlayerPrefs::SetInt(PrefKeys::TotalCash, 40);
  TapPlay();
  EXPECT_EQ(amount(ball_->coinBtn, "Coins"), "40");
}
}  // namespace
