#include "McFixture.h"
#include "core/PrefKeys.h"
#include "platform/ui/Text.h"
#include "tower/ChangeThemes.h"
#include "tower/Theme.h"
#include "ui/UI.h"

namespace {
class McContactTest : public McFixture {
 protected:
  void SetUp() override {
    McFixture::SetUp();
    BuildScene(4);
    ball_->currentPlayformId = 1;
  }
  int StainsOn(GameObject* piece) const {
    int n = 0;
    for (Transform* c : piece->transform()->children()) n += c->name() == "effect4" && c->gameObject()->activeSelf();
    return n;
  }
  bool Breaking(int layer) const { return Layer(layer)->transform()->childCount() == 0; }
};

TEST_F(McContactTest, SmashThresholdAtLevelOneIsStrict) {
  struct Case {
    int combo;
    bool smashes;
  };
  for (const Case& c : {Case{3, false}, Case{4, true}, Case{12, true}}) {
    SCOPED_TRACE(c.combo);
    Engine::Shutdown();
    McFixture::SetUp();
    BuildScene(4);
    ball_->currentPlayformId = 1;
    ball_->scoreInRow = c.combo;
    Touch(Piece(1, 0));
    EXPECT_EQ(Breaking(1), c.smashes);
    EXPECT_EQ(mc::score, c.smashes ? c.combo : 0) << "a smash scores the combo it had";
    EXPECT_EQ(ball_->currentPlayformId, c.smashes ? 2 : 1);
    EXPECT_EQ(ball_->scoreInRow, 1) << "every landing resets the combo to L1";
    EXPECT_TRUE(ball_->setUpvelocity) << "smash or not, the ball bounces";
  }
}

// The scene's theme switch, with one plain theme object per index.
ChangeThemes* AddThemes() {
  auto* themes = GameObject::Create(ChangeThemes::kObjectName)->AddComponent<ChangeThemes>();
  themes->m_BackGroundParent = GameObject::Create("BackGrounds");
  themes->m_EffectParent = GameObject::Create("Effects");
  for (int i = 0; i < ChangeThemes::kThemeCount; ++i)
    themes->m_Themes.emplace_back(GameObject::Create("Theme" + std::to_string(i)))->AddComponent<Theme>();
  themes->m_BossTheme = GameObject::Create("Boss");
  themes->m_BossTheme->AddComponent<Theme>();
  return themes;
}

// The theme the scene switches to decides how a smash breaks: glass (1) or
// stone (2) bursts with effect slot 8, shakes the camera and plays its own
// sound; a theme without a break style smashes silently.
TEST_F(McContactTest, ASmashBreaksInTheStyleOfTheThemeSwitchedTo) {
  struct Case {
    int themeIndex;
    int piece;  // 0 a plain piece, 1 a hazard
    int style;
  };
  for (const Case& c : {Case{1, 0, 1}, Case{4, 1, 1}, Case{5, 0, 2}, Case{13, 1, 2}, Case{6, 0, 0}, Case{16, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << "theme " << c.themeIndex << ", piece " << c.piece);
    Engine::Shutdown();
    McFixture::SetUp();
    BuildScene(4);
    ball_->currentPlayformId = 1;
    PlayerPrefs::SetInt(PrefKeys::soundsOn, 1);
    PlayerPrefs::SetInt(PrefKeys::vibrateOn, 1);
    GiveSoundsClips();
    MainCamera* cam = AddMainCamera();
    AddThemes()->change(0, c.themeIndex);
    EXPECT_EQ(ball_->isGlass, c.style);

    ball_->scoreInRow = 4;
    Touch(Piece(1, c.piece));
    ASSERT_TRUE(Breaking(1)) << "the combo smashes";
    EXPECT_EQ(CopiesUnder(ball_->wEffS, "effect8"), c.style ? 1 : 0);
    EXPECT_EQ(cam->isshakeCamera, c.style != 0);
    if (c.style) {
      EXPECT_FLOAT_EQ(cam->shakeLevel, 3);
      EXPECT_FLOAT_EQ(cam->shakeTime, 0.26f);
    }
    EXPECT_EQ(ball_->gbreak->isPlaying(), c.style == 1);
    EXPECT_EQ(ball_->sbreak->isPlaying(), c.style == 2);
  }
}

TEST_F(McContactTest, TrailsFollowTheComboAtLevelOne) {
  struct Case {
    int combo;
    bool small, fire;
  };
  for (const Case& c : {Case{2, false, false}, Case{3, true, false}, Case{4, false, true}}) {
    SCOPED_TRACE(c.combo);
    ball_->scoreInRow = c.combo;
    Engine::Tick(kFrame);
    EXPECT_EQ(Slot(mc::kLittleChongCi)->activeSelf(), c.small);
    EXPECT_EQ(Slot(mc::kBigChongCi)->activeSelf(), c.fire);
  }
}

TEST_F(McContactTest, FlashHidesBothTrailsUnlessTheBoostRuns) {
  ball_->scoreInRow = 4;
  ball_->flashTime = 2;
  Engine::Tick(kFrame);
  EXPECT_FALSE(Slot(mc::kBigChongCi)->activeSelf());
  EXPECT_FALSE(Slot(mc::kLittleChongCi)->activeSelf());
  ball_->isInBoost = true;
  Engine::Tick(kFrame);
  EXPECT_TRUE(Slot(mc::kBigChongCi)->activeSelf());
}

TEST_F(McContactTest, FirstContactIsANewPieceAndSecondLandingOnlyStainsAndBounces) {
  ASSERT_FALSE(ball_->currentPlatform);
  Touch(Piece(1, 0));
  EXPECT_EQ(ball_->currentPlatform.get(), Piece(1, 0));
  EXPECT_EQ(StainsOn(Piece(1, 0)), 1);
  ball_->setUpvelocity = false;
  Touch(Piece(1, 0));
  EXPECT_EQ(StainsOn(Piece(1, 0)), 2);
  EXPECT_TRUE(ball_->setUpvelocity);
  EXPECT_EQ(mc::stat, mc::PLAYING) << "scoreNow 3 makes a second landing harmless";
  EXPECT_FALSE(Breaking(1));
}

TEST_F(McContactTest, StainSitsAboveThePieceUnderTheBall) {
  ball->transform()->SetPosition({-3, 0.8f, 0.5f});
  Touch(Piece(1, 0));
  Transform* stain = Piece(1, 0)->transform()->GetChild(0);
  ASSERT_NE(stain, nullptr);
  EXPECT_NEAR(stain->position().x, -3, 1e-4f);
  EXPECT_NEAR(stain->position().z, 0.5f, 1e-4f);
  EXPECT_NEAR(stain->position().y, Piece(1, 0)->transform()->position().y + 1.5f, 1e-4f);
}

TEST_F(McContactTest, SecondLandingWithScoreNowZeroFails) {
  ball_->scoreNow = 0;
  Touch(Piece(1, 0));
  Touch(Piece(1, 0));
  EXPECT_EQ(mc::stat, mc::DEAD);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_EQ(RunOutcome::lastResult, RunOutcome::Result::Fail);
}

TEST_F(McContactTest, HazardFailsAndFreezesTheBall) {
  ball_->scoreInRow = 3;
  Touch(Piece(1, 1));
  EXPECT_EQ(mc::stat, mc::DEAD);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(ball_->isActive);
  EXPECT_EQ(ball_->scoreInRow, 1) << "Fail zeroes the combo, then the landing sets L1";
  EXPECT_EQ(PlayerPrefs::GetInt("FailCount"), 1);
  EXPECT_EQ(RunOutcome::lastResult, RunOutcome::Result::Fail);
  EXPECT_FALSE(Breaking(1));
}

TEST_F(McContactTest, HazardInATypeTwoLevelWins) {
  Base::gametype = 2;
  Touch(Piece(1, 1));
  EXPECT_EQ(mc::stat, mc::EVENT);
  EXPECT_EQ(RunOutcome::lastResult, RunOutcome::Result::Win);
}

TEST_F(McContactTest, HazardUnderTheShieldBreaksTheLayerAndTheShieldIsGone) {
  Slot(mc::kReviveEffect)->SetActive(true);
  Touch(Piece(1, 1));
  EXPECT_EQ(mc::stat, mc::PLAYING);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(Breaking(1));
  EXPECT_FALSE(Slot(mc::kReviveEffect)->activeSelf());
}

TEST_F(McContactTest, HazardWithASmashComboBreaksItsLayerScoresL1AndBounces) {
  Base::currentLevel = 1;  // L1 = 2, threshold 6
  ball_->scoreInRow = 7;
  Touch(Piece(1, 1));
  EXPECT_EQ(mc::stat, mc::PLAYING);
  EXPECT_TRUE(Breaking(1));
  EXPECT_EQ(mc::score, 2) << "the combo is reset to L1 before the smash scores";
  EXPECT_EQ(ball_->currentPlayformId, 2);
  EXPECT_TRUE(ball_->setUpvelocity);
}

TEST_F(McContactTest, FinishWithAHighComboWinsWithoutBreaking) {
  ball_->currentPlayformId = 5;
  ball_->scoreInRow = 20;
  GameObject* slab = Layer(5)->transform()->GetChild(0)->gameObject();
  Touch(slab);
  EXPECT_EQ(mc::stat, mc::EVENT);
  EXPECT_EQ(ball_->scoreInRow, 0);
  EXPECT_EQ(mc::score, 0) << "no smash on the finish";
  EXPECT_TRUE(Layer(5)->activeSelf());
  EXPECT_EQ(Layer(5)->transform()->childCount(), 1);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_EQ(mc::stageCoins, 3);
  EXPECT_TRUE(mc::go2Next);
  EXPECT_EQ(RunOutcome::lastResult, RunOutcome::Result::Win);
  EXPECT_EQ(RunOutcome::passed, 4);
  EXPECT_EQ(RunOutcome::layers, 4);
}

TEST_F(McContactTest, WinAdvancesTheLevelOnceAfterItsShortWait) {
  ball_->currentPlayformId = 5;
  Touch(Layer(5)->transform()->GetChild(0)->gameObject());
  ball_->NextLevel();  // a second start does nothing
  for (int i = 0; i < 20; ++i) Engine::Tick(kFrame);
  EXPECT_EQ(Base::currentLevel, 1);
  EXPECT_EQ(Loading::stageNo, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 1);
}

TEST_F(McContactTest, ReviveRestoresPlayOneLayerUpWithTheShield) {
  ball_->currentPlayformId = 3;
  const float y = ball->transform()->position().y;
  Touch(Piece(3, 1));
  ASSERT_EQ(mc::stat, mc::DEAD);
  ball_->Revive();
  EXPECT_EQ(mc::stat, mc::PLAYING);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(ball_->isActive);
  EXPECT_EQ(ball_->currentPlayformId, 2);
  EXPECT_TRUE(Slot(mc::kReviveEffect)->activeSelf());
  EXPECT_NEAR(ball->transform()->position().y, y + 20, 1e-4f);
}

TEST_F(McContactTest, BounceAndStartRequestsInOneFrameLeaveTheStartHop) {
  Engine::Shutdown();
  McFixture::SetUp();
  BuildScene(4, true);
  ball_->setUpvelocity = true;
  ball_->setStartUp = true;
  ball_->LateUpdate();
  EXPECT_EQ(body->velocity(), glm::vec3(0, mc::kStartHopSpeed, 0));
  EXPECT_FALSE(ball_->setUpvelocity);
  EXPECT_FALSE(ball_->setStartUp);
}

TEST_F(McContactTest, ALandingBouncesTheBallStraightUpAtSixtyUnitsASecond) {
  Engine::Shutdown();
  McFixture::SetUp();
  BuildScene(4, true);
  ball_->currentPlayformId = 1;
  body->SetVelocity({0, -25, 0});
  Touch(Piece(1, 0));
  EXPECT_EQ(body->velocity(), glm::vec3(0, -25, 0)) << "the contact only asks for the bounce";
  ball_->LateUpdate();
  EXPECT_EQ(body->velocity(), glm::vec3(0, 60, 0));
  EXPECT_FALSE(ball_->setUpvelocity);
}

TEST_F(McContactTest, DampingFallTermGrowsFromContactOver198Seconds) {
  struct Case {
    float dropTime;
    float fallTerm;
  };
  ball_->currentPlayformId = 0;
  for (const Case& c : {Case{0, 0.1f}, Case{0.99f, 0.89f}, Case{1.98f, 1.68f}, Case{5, 1.68f}}) {
    SCOPED_TRACE(c.dropTime);
    ball_->dropTime = c.dropTime - kFrame;  // the frame step adds its frame first
    Engine::Tick(kFrame);
    EXPECT_NEAR(body->drag(), ball_->startDrag - c.fallTerm, 1e-4f);
  }
  ball_->currentPlayformId = 5;  // the bottom of the tower
  ball_->dropTime = -kFrame;
  Engine::Tick(kFrame);
  EXPECT_NEAR(body->drag(), ball_->finalDrag - 0.1f, 1e-4f);
}

TEST_F(McContactTest, BouncinessFollowsScoreNow) {
  Engine::Tick(kFrame);
  EXPECT_FLOAT_EQ(material->bounciness(), 0.4f);
  ball_->scoreNow = 0;
  Engine::Tick(kFrame);
  EXPECT_FLOAT_EQ(material->bounciness(), 0.0f);
}

TEST_F(McContactTest, HellStageProgressCountsAndStoresTheBestOnly) {
  Engine::Shutdown();
  McFixture::SetUp();
  BuildScene(9);  // 11 entries with the first platform and the finish
  GameObject* uiObject = GameObject::Create("UI");
  UI* ui = uiObject->AddComponent<UI>();
  ui->HELLCURRENTTEXT = GameObject::Create("cur")->AddComponent<Text>();
  ui->HELLREMAINTEXT = GameObject::Create("remain")->AddComponent<Text>();
  Base::GameMode = 3;
  ball->transform()->SetPosition({-3, 100, 0});
  ball_->currentPlayformId = 0;
  Engine::Tick(kFrame);
  EXPECT_EQ(Base::getHellData(3), 0) << "nothing is stored before the first pass";
  ball_->currentPlayformId = 5;
  Engine::Tick(kFrame);
  EXPECT_EQ(ui->HELLCURRENTTEXT->text(), "5");
  EXPECT_EQ(ui->HELLREMAINTEXT->text(), "REMAIN: 5");
  EXPECT_EQ(Base::getHellData(3), 50);
  ball_->currentPlayformId = 2;
  Engine::Tick(kFrame);
  EXPECT_EQ(Base::getHellData(3), 50) << "the stored best never decreases";
}

TEST_F(McContactTest, TooShortATowerIsLoggedAndNothingBreaks) {
  Engine::Shutdown();
  McFixture::SetUp();
  BuildScene(0);
  base->platforms.resize(1);
  Debug::ClearLog();
  for (int i = 0; i < 3; ++i) Engine::Tick(kFrame);
  ball->transform()->SetPosition({-3, -50, 0});
  Engine::Tick(kFrame);
  ball_->scoreInRow = 10;
  Touch(Piece(0, 0));
  EXPECT_EQ(ball_->currentPlayformId, 0);
  EXPECT_TRUE(DebugLog::Has("fewer than two entries"));
}
}  // namespace
