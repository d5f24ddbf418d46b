/*
 * Drives the way from the menu into a level: a press reaches the start gate, which refuses it with
 * a message or plays its clip, and the end of the clip hands over to the camera and the play
 * action that builds the tower. Tests tap real menu controls or call the gate directly, then look
 * at Base's static state, PlayerPrefs and the UI before and after the clip's length. The order of
 * charges matters throughout: an empty stage table is refused before the ticket, the ticket is
 * spent next, and spirit is checked last. Preferences and search paths that the scene must wake
 * with are set between Prepare and Load.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/PrefKeys.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "play/MainCamera.h"
#include "play/mc.h"
#include "progression/HellStage.h"
#include "progression/ShopShowControll.h"
#include "progression/startGameWithAnimation.h"
#include "scenes/MenuLayer.h"
#include "support/DebugLog.h"
#include "support/GameSceneHarness.h"
#include "support/ScratchDir.h"
#include "tower/Base.h"
#include "tower/ChangeThemes.h"
#include "ui/UI.h"

namespace {
using GameSceneHarness::Frames;
// The cast drops a part frame and the two extra frames cover it and the handover: a clip of 0.51 s
// gives 30.6, cut to 30, and so 32 frames.
constexpr int kClipFrames = static_cast<int>(MenuLayer::kStartClipSeconds * 60) + 2;

// An empty reference counts as not shown, and so does an active object under a hidden parent.
bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

// The real game scene, with taps going through the UI system: the menu's
// Play button is the start gate, and the hell list starts its stages through it.
class StartGateTest : public ::testing::Test {
 protected:
  void TearDown() override { GameSceneHarness::Reset(); }
  // The failing ASSERTs here leave only this helper, not the test that called it.
  void Load(int level) {
    GameSceneHarness::Prepare(level, 11);
    GameSceneHarness::GreetedToday();
    UiSystem::Install();
    ASSERT_TRUE(GameSceneHarness::Load());
    Frames(3);
    ui_ = UI::Instance();
    ASSERT_TRUE(ui_);
    // The gate hides itself once the clip ends, so it is looked up now and kept for the checks
    // that come after.
    gate_ = GameObject::Find(startGameWithAnimation::kObjectName);
    ASSERT_TRUE(gate_);
  }
  bool ClipPlays() const { return gate_->GetComponent<Animation>()->IsPlaying(startGameWithAnimation::kClip); }
  // The first platform and the finish make two entries, so more than two means that real layers
  // stand between them.
  bool Built() const { return Base::Instance()->platforms.size() > 2; }
  GameObject* CurrentTheme() const {
    Theme* theme = ChangeThemes::m_chooseTheme();
    return theme ? theme->gameObject() : nullptr;
  }
  // The index counts within the normal themes and is not checked against the list's size.
  GameObject* ThemeObject(int index) const {
    return GameObject::Find(ChangeThemes::kObjectName)->GetComponent<ChangeThemes>()->m_Themes[index].get();
  }
  // The hell box's cell of a stage, once the box is open.
  Transform* StageCell(int row) const {
    Transform* content = GameSceneHarness::FindDeep(ui_->hellModeBox->transform(), "Content");
    // Rows count from 1 and children from 0, so row 2 is child 1. A row outside the list gives
    // null instead of a bad index.
    return content && row >= 1 && row <= static_cast<int>(content->childCount()) ? content->GetChild(row - 1) : nullptr;
  }
  void OpenHellBox() {
    ui_->showHellModeBox();
    Frames(2);
    ASSERT_TRUE(Shown(ui_->hellModeBox));
  }
  // A closed box reads as an empty string, so comparing with "" checks that no message is open.
  std::string Message() const { return Shown(ui_->messagebox) ? ui_->messageText->text() : ""; }

  Ref<UI> ui_;
  Ref<GameObject> gate_;
};

// Play runs the clip first; its end hands over to the camera and the level.
TEST_F(StartGateTest, PlayRunsTheClipThenTheCameraFollowsAndTheLevelIsBuilt) {
  Load(3);
  MainCamera* camera = MainCamera::Instance();
  // Cleared by hand, so that finding it true later proves the end of the clip set it.
  camera->isFolloving = false;
  GameSceneHarness::Tap(GameSceneHarness::FindDeep(ui_->mainScence->transform(), MenuLayer::kPlayButton));
  // No frame has run since the tap: the clip starts within the press itself, while the level and
  // the camera still wait.
  EXPECT_TRUE(ClipPlays());
  EXPECT_EQ(mc::stat, mc::WAITTING);
  EXPECT_FALSE(Built()) << "the level waits for the clip";
  EXPECT_FALSE(camera->isFolloving);
  EXPECT_TRUE(Shown(gate_));

  Frames(kClipFrames);
  EXPECT_TRUE(camera->isFolloving);
  EXPECT_FALSE(gate_->activeSelf()) << "the gate hides";
  EXPECT_TRUE(Built());
  EXPECT_EQ(mc::stat, mc::PLAYING);
  EXPECT_EQ(Base::GameMode, 0);
  EXPECT_FALSE(Shown(ui_->mainScence));
  EXPECT_TRUE(Shown(ui_->InfoBox));
}

TEST_F(StartGateTest, AStagePressedWithATicketSpendsItAndStartsThatStageInItsTheme) {
  Load(25);
  GameObject* menuTheme = CurrentTheme();
  OpenHellBox();
  ASSERT_EQ(Base::currentTickets, 3) << "a new player's tickets";
  GameSceneHarness::Tap(StageCell(2));
  // The count is checked in Base, in the preferences and on the label, since the press has to
  // update all three.
  EXPECT_EQ(Base::currentTickets, 2);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentTickets), 2);
  EXPECT_EQ(ui_->hellTickets->text(), "x2");
  // The mode holds the row of the stage, with 0 standing for ordinary play.
  EXPECT_EQ(Base::GameMode, 2);
  EXPECT_EQ(Base::crazyStat, 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::crazyStat), 1);
  EXPECT_EQ(ui_->stageText->text(), "Zigzag Pit");
  EXPECT_TRUE(ui_->stageText->gameObject()->activeInHierarchy());
  EXPECT_FALSE(Shown(ui_->hellModeBox));
  // Hell row 2 is a normal theme (type 0) of index 2; level 25 itself has theme 11.
  ASSERT_NE(menuTheme, ThemeObject(2));
  // The theme changes on the press, before the clip has run, and must still be the same once the
  // play action has built the stage.
  EXPECT_EQ(CurrentTheme(), ThemeObject(2));
  EXPECT_TRUE(ClipPlays());

  Frames(kClipFrames);
  EXPECT_EQ(Base::Instance()->platforms.size(), 24u)
      << "the stage's 22 hand-made layers, the first platform, the finish";
  EXPECT_EQ(CurrentTheme(), ThemeObject(2)) << "the play action keeps the stage's theme";
  EXPECT_TRUE(Shown(ui_->HelInfoBox));
  EXPECT_FALSE(Shown(ui_->InfoBox));
}

// The play action dresses a hell stage itself, whoever set the mode.
TEST_F(StartGateTest, ThePlayActionGivesAHellStageItsTheme) {
  Load(25);
  ASSERT_NE(CurrentTheme(), ThemeObject(2));
  Base::GameMode = 2;
  // Called without the gate, so no ticket, clip or press can have set the theme.
  ui_->GamePlay();
  EXPECT_EQ(CurrentTheme(), ThemeObject(2));
}

// Refused for want of a ticket: the message, and nothing else moves.
TEST_F(StartGateTest, AStagePressedWithoutTicketsOnlySaysSo) {
  GameSceneHarness::Prepare(25, 11);
  GameSceneHarness::GreetedToday();
  // The tickets must be stored after Prepare and before the scene loads. The Load helper leaves no
  // room between the two, so its steps are written out here.
  PlayerPrefs::SetInt(PrefKeys::currentTickets, 0);
  UiSystem::Install();
  ASSERT_TRUE(GameSceneHarness::Load());
  Frames(3);
  ui_ = UI::Instance();
  gate_ = GameObject::Find(startGameWithAnimation::kObjectName);
  GameObject* menuTheme = CurrentTheme();
  const std::string caption = ui_->stageText->text();
  OpenHellBox();
  // Closes whatever message opening the box may have raised, so the text read next can only come
  // from the tap.
  ui_->CloseMessageBox(0);
  GameSceneHarness::Tap(StageCell(4));
  EXPECT_EQ(Message(), "No hell tickets left!");
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentTickets), 0);
  EXPECT_EQ(Base::GameMode, 0);
  // The key must not exist at all; a stored zero would already mean that the refused press had
  // written something.
  EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::crazyStat));
  EXPECT_EQ(ui_->stageText->text(), caption);
  EXPECT_EQ(CurrentTheme(), menuTheme);
  EXPECT_TRUE(Shown(ui_->hellModeBox));
  EXPECT_FALSE(ClipPlays());
}

// Refused for want of spirit: the message, whose closing opens the shop on its spirit page.
TEST_F(StartGateTest, PlayWithoutSpiritSaysSoAndTheMessageOpensTheShop) {
  Load(3);
  // A bare, hidden shop object stands in the UI's slot, so its active flag alone tells whether the
  // shop was opened.
  GameObject* shopObject = GameObject::CreateWith<RectTransform>("ShopBox");
  shopObject->SetActive(false);
  ui_->shopShowControll = shopObject->AddComponent<ShopShowControll>();
  // Spirit is held both in Base and in the preferences; both are emptied so that neither can
  // supply any.
  Base::currentSpirit = 0;
  PlayerPrefs::SetInt(PrefKeys::currentSpirit, 0);
  GameSceneHarness::Tap(GameSceneHarness::FindDeep(ui_->mainScence->transform(), MenuLayer::kPlayButton));
  EXPECT_EQ(Message(), "Out of spirit! Get more in the shop.");
  EXPECT_FALSE(ClipPlays());
  // Waiting out the clip's full length shows that the refusal left no delayed start behind.
  Frames(kClipFrames);
  EXPECT_FALSE(Built());
  EXPECT_EQ(mc::stat, mc::WAITTING);
  EXPECT_EQ(Base::GameMode, 0);
  EXPECT_FALSE(shopObject->activeSelf());
  ui_->CloseMessageBox(1);
  EXPECT_TRUE(shopObject->activeSelf()) << "the shop opened on closing the message";
}

// The ticket is charged before spirit is looked at.
TEST_F(StartGateTest, AHellStageWithoutSpiritStillCostsItsTicket) {
  Load(25);
  // Stored after the load, which gave a new player three. The count of 0 after the press shows
  // that this single ticket was the one charged, as three would have left two.
  PlayerPrefs::SetInt(PrefKeys::currentTickets, 1);
  OpenHellBox();
  Base::currentSpirit = 0;
  PlayerPrefs::SetInt(PrefKeys::currentSpirit, 0);
  GameSceneHarness::Tap(StageCell(3));
  EXPECT_EQ(Base::currentTickets, 0);
  // The mode is already set when spirit is found missing, and the refusal does not put it back.
  EXPECT_EQ(Base::GameMode, 3);
  EXPECT_EQ(Message(), "Out of spirit! Get more in the shop.");
  EXPECT_FALSE(ClipPlays());
}

// A buyer of infinite spirit keeps it across scene loads and starts with no points.
TEST_F(StartGateTest, InfiniteSpiritCountsAsSpiritAfterALoad) {
  GameSceneHarness::Prepare(3, 11);
  GameSceneHarness::GreetedToday();
  // Stored before the load, because the flag in Base is checked right after the scene has woken.
  PlayerPrefs::SetInt(PrefKeys::inifiteSpirite, 1);
  ASSERT_TRUE(GameSceneHarness::Load());
  Frames(3);
  ui_ = UI::Instance();
  gate_ = GameObject::Find(startGameWithAnimation::kObjectName);
  EXPECT_TRUE(Base::isInifiteSpirite);
  // With no points left in either place, only the infinite flag can let the start through.
  Base::currentSpirit = 0;
  PlayerPrefs::SetInt(PrefKeys::currentSpirit, 0);
  // The gate is called directly, so this test needs no UiSystem to carry a tap.
  gate_->GetComponent<startGameWithAnimation>()->StartAnimation(0);
  EXPECT_EQ(Message(), "");
  Frames(kClipFrames);
  EXPECT_TRUE(Built());
}

// A row past the table's end starts its last stage.
TEST_F(StartGateTest, ARowPastTheHellTableStartsItsLastStage) {
  Load(25);
  gate_->GetComponent<startGameWithAnimation>()->StartAnimation(99);
  // Row 99 is brought down to 19, the last row of the table, and the caption follows the corrected
  // row.
  EXPECT_EQ(Base::GameMode, 19);
  EXPECT_EQ(ui_->stageText->text(), "Abyss");
}

// Clamped to a table of no stages the mode would be -1: the start is refused before the ticket.
TEST_F(StartGateTest, AHellTableWithoutStagesRefusesBeforeTheTicketIsSpent) {
  ScratchDir tables("hell-empty");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the scene reads it. It holds the header row and no stages.
  std::ofstream(tables.path() / "GradeSetHell.csv") << "id,name,desc,manual,type,color,boost\n";
  GameSceneHarness::Prepare(25, 11);
  GameSceneHarness::GreetedToday();
  // The scratch directory comes first so that its table is found ahead of the regular one, while
  // other data still loads from the usual places.
  Resources::SetSearchPaths({tables.path(), TORVEL_DATA_DIR, TORVEL_GEN_DIR});
  ASSERT_TRUE(GameSceneHarness::Load());
  Frames(3);
  ui_ = UI::Instance();
  gate_ = GameObject::Find(startGameWithAnimation::kObjectName);
  ui_->showHellModeBox();
  Frames(2);
  EXPECT_EQ(GameSceneHarness::FindDeep(ui_->hellModeBox->transform(), "Content")->childCount(), 0u);
  // There is no cell to tap in an empty list, so the gate is asked directly.
  gate_->GetComponent<startGameWithAnimation>()->StartAnimation(3);
  // All three tickets remain, which shows that the table is checked before anything is charged.
  EXPECT_EQ(Base::currentTickets, 3);
  EXPECT_EQ(Base::GameMode, 0);
  EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::crazyStat));
  EXPECT_FALSE(ClipPlays());
  EXPECT_TRUE(DebugLog::Has("has no stages"));
}
}  // namespace
