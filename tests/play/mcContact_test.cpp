#include "McFixture.h"
#include "core/PrefKeys.h"
#include "platform/physics/MeshCollider.h"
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
  // A fresh scene for the next case of a table.
  void Rebuild() {
    Engine::Shutdown();
    McFixture::SetUp();
    BuildScene(4);
    ball_->currentPlayformId = 1;
  }
};

TEST_F(McContactTest, ALandingSmashesOnlyAboveThreeTimesL1) {
  struct Case {
    int l1;
    int combo;
    bool smashes;
  };
  // The threshold is strict: 3 x 1 = 3 and 3 x 3 = 9 do not smash.
  for (const Case& c : {Case{1, 3, false}, Case{1, 4, true}, Case{1, 12, true}, Case{3, 9, false}, Case{3, 10, true}}) {
    SCOPED_TRACE(::testing::Message() << "L1 " << c.l1 << ", combo " << c.combo);
    Rebuild();
    Base::currentLevel = c.l1 - 1;
    ball_->scoreInRow = c.combo;
    Touch(Piece(1, 0));
    EXPECT_EQ(Breaking(1), c.smashes);
    EXPECT_EQ(mc::score, c.smashes ? c.combo : 0) << "a smash scores the combo it had";
    EXPECT_EQ(ball_->currentPlayformId, c.smashes ? 2 : 1);
    EXPECT_EQ(ball_->scoreInRow, c.l1) << "every landing resets the combo to L1";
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

TEST_F(McContactTest, TrailsFollowTheComboAtLevelOneUnlessAFlashOrTheShieldHidesThem) {
  struct Case {
    const char* name;
    int combo;
    bool flash, boost, shield;
    bool small, fire;
  };
  // The small trail shows above 2 x L1, the fire trail above 3 x L1 (and then the small one goes);
  // the boost forces the fire trail whatever else holds.
  const Case cases[] = {
      {"combo 2", 2, false, false, false, false, false},
      {"combo 3", 3, false, false, false, true, false},
      {"combo 4", 4, false, false, false, false, true},
      {"flash", 4, true, false, false, false, false},
      {"flash and boost", 4, true, true, false, false, true},
      {"shield", 4, false, false, true, false, false},
      {"shield, small combo", 3, false, false, true, false, false},
      {"shield and boost", 4, false, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ball_->scoreInRow = c.combo;
    ball_->flashTime = c.flash ? 2 : 0;
    ball_->isInBoost = c.boost;
    Slot(kShield)->SetActive(c.shield);
    Engine::Tick(kFrame);
    EXPECT_EQ(Slot(kSmallTrail)->activeSelf(), c.small);
    EXPECT_EQ(Slot(kFireTrail)->activeSelf(), c.fire);
  }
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

TEST_F(McContactTest, AHazardFailsWinsATypeTwoLevelOrBreaksItsLayerUnderTheShieldOrASmashCombo) {
  using Result = RunOutcome::Result;
  struct Case {
    const char* name;
    int gametype, l1, combo;
    bool shield;
    mc::userstat stat;
    bool frozen, breaks;
    int score, layerIndex, failCount;
    Result result;
  };
  const Case cases[] = {
      // Fail zeroes the combo and freezes the ball; the landing steps after it still set L1 and ask to bounce.
      {"plain hazard", 0, 1, 3, false, mc::DEAD, true, false, 0, 1, 1, Result::Fail},
      {"type-2 level", 2, 1, 3, false, mc::EVENT, true, false, 0, 1, 0, Result::Win},
      // The shield breaks the layer without scoring or moving on; the pass step does both later.
      {"shield", 0, 1, 3, true, mc::PLAYING, false, true, 0, 1, 0, Result::None},
      // Above 3 x L1 = 6 the combo is reset to L1 = 2 before the smash scores it.
      {"smash combo", 0, 2, 7, false, mc::PLAYING, false, true, 2, 2, 0, Result::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild();
    Base::gametype = c.gametype;
    Base::currentLevel = c.l1 - 1;
    ball_->scoreInRow = c.combo;
    Slot(kShield)->SetActive(c.shield);
    Touch(Piece(1, 1));
    EXPECT_EQ(mc::stat, c.stat);
    EXPECT_EQ(body->isKinematic(), c.frozen);
    EXPECT_EQ(ball_->isActive, c.stat != mc::DEAD);
    EXPECT_EQ(Breaking(1), c.breaks);
    EXPECT_EQ(mc::score, c.score);
    EXPECT_EQ(ball_->currentPlayformId, c.layerIndex);
    EXPECT_EQ(ball_->scoreInRow, c.stat == mc::EVENT ? 1 : c.l1);
    EXPECT_TRUE(ball_->setUpvelocity);
    EXPECT_EQ(PlayerPrefs::GetInt("FailCount"), c.failCount);
    EXPECT_EQ(RunOutcome::lastResult, c.result);
    EXPECT_FALSE(Slot(kShield)->activeSelf()) << "the shield lasts one contact";
  }
}

// Hears the ball's contacts after mc does (it is added after mc), in delivery order.
class ContactOrder : public ComponentOf<ContactOrder> {
 public:
  void OnCollisionEnter(const Collision& c) override {
    tags.push_back(c.tag());
    frames.push_back(Time::frameCount());
  }
  std::vector<std::string> tags;
  std::vector<long> frames;
};

// A fast ball lands on the seam of two mesh pieces of one layer, as the built tower has them, so one physics step
// finds both touches. A smash on the first touch breaks the whole layer; the second piece is part of the broken
// layer and must not count as a landing, even when it is a hazard.
TEST_F(McContactTest, ASmashThroughASeamIgnoresTheOtherPieceOfTheBrokenLayer) {
  using Result = RunOutcome::Result;
  struct Case {
    const char* name;
    const char* firstTag;  // created first, so its touch is delivered first
    const char* secondTag;
    int combo;
    std::vector<std::string> ballHears;
    mc::userstat stat;
    bool breaks;
    int score, layerIndex;
    int firstStains, secondStains;
    Result result;
  };
  const Case cases[] = {
      // The plain piece smashes at combo 5 (> 3 x L1 = 3), scoring 5; the hazard beside it went with the layer.
      {"smash on the plain piece", "Untagged", "Fail", 5, {"Untagged"}, mc::PLAYING, true, 5, 2, 0, 0, Result::None},
      // The hazard smashes, scoring L1 = 1, and is stained as a second landing; the plain piece is not landed on.
      {"smash on the hazard", "Fail", "Untagged", 5, {"Fail"}, mc::PLAYING, true, 1, 2, 1, 0, Result::None},
      // Without the smash combo nothing breaks: the landing on the plain piece is followed by the hazard's fail,
      // whose landing steps still stain the hazard.
      {"no smash", "Untagged", "Fail", 3, {"Untagged", "Fail"}, mc::DEAD, false, 0, 1, 1, 1, Result::Fail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Shutdown();
    McFixture::SetUp();
    BuildScene(4, true);
    GameObject* old = Layer(1);
    GameObject* layer = GameObject::Create("SeamLayer");
    layer->transform()->SetPosition(old->transform()->position());
    Destroy(old);
    base->platforms[1] = layer;
    std::vector<GameObject*> pieces;
    for (const auto& [tag, x] : {std::pair{c.firstTag, -2.0f}, std::pair{c.secondTag, 2.0f}}) {
      GameObject* piece = GameObject::Create(tag, layer->transform());
      piece->SetTag(tag);
      piece->transform()->SetLocalPosition({x, 0, 0});
      piece->transform()->SetLocalScale({4, 1, 4});
      const std::shared_ptr<Mesh> cube = MeshPrimitives::Cube();
      piece->AddComponent<MeshFilter>()->SetSharedMesh(cube);
      piece->AddComponent<MeshRenderer>();
      piece->AddComponent<MeshCollider>()->SetTriangles(cube->vertices(), cube->triangles());
      pieces.push_back(piece);
    }
    auto* order = ball->AddComponent<ContactOrder>();
    Base::currentLevel = 0;
    ball_->currentPlayformId = 1;
    ball_->scoreInRow = c.combo;
    ball->transform()->SetPosition({0, layer->transform()->position().y + 3, 0});
    body->SetVelocity({0, -40, 0});
    for (int i = 0; i < 30 && order->tags.empty(); ++i) Engine::Tick(kFrame);

    EXPECT_EQ(order->tags, c.ballHears);
    if (order->frames.size() == 2) {
      EXPECT_EQ(order->frames[0], order->frames[1]) << "one step found both touches";
    }
    EXPECT_EQ(mc::stat, c.stat);
    EXPECT_EQ(RunOutcome::lastResult, c.result);
    EXPECT_EQ(PlayerPrefs::GetInt("FailCount"), c.result == Result::Fail ? 1 : 0);
    EXPECT_EQ(Breaking(1), c.breaks);
    for (GameObject* piece : pieces) {
      EXPECT_EQ(piece->GetComponent<MeshCollider>()->enabled(), !c.breaks) << piece->name();
    }
    EXPECT_EQ(mc::score, c.score) << "the layer scores once";
    EXPECT_EQ(ball_->currentPlayformId, c.layerIndex);
    EXPECT_EQ(StainsOn(pieces[0]), c.firstStains);
    EXPECT_EQ(StainsOn(pieces[1]), c.secondStains);
    if (c.stat == mc::PLAYING) {
      for (int i = 0; i < 10; ++i) Engine::Tick(kFrame);
      EXPECT_GT(body->velocity().y, 0.0f) << "the ball bounces off the smashed layer";
      EXPECT_EQ(mc::stat, mc::PLAYING);
      EXPECT_EQ(mc::score, c.score);
    }
  }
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

TEST_F(McContactTest, TheLateStepBouncesAtSixtyAndHopsAtTenAndTheHopWinsWhenBothAreAsked) {
  struct Case {
    bool bounce, start;
    float speed;
  };
  for (const Case& c : {Case{true, false, 60}, Case{false, true, 10}, Case{true, true, 10}}) {
    SCOPED_TRACE(::testing::Message() << (c.bounce ? "bounce " : "") << (c.start ? "start" : ""));
    Engine::Shutdown();
    McFixture::SetUp();
    BuildScene(4, true);
    body->SetVelocity({1, -7, 2});
    ball_->setUpvelocity = c.bounce;
    ball_->setStartUp = c.start;
    ball_->LateUpdate();
    EXPECT_EQ(body->velocity(), glm::vec3(0, c.speed, 0));
    EXPECT_FALSE(ball_->setUpvelocity);
    EXPECT_FALSE(ball_->setStartUp);
  }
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
    float drag;
  };
  // At the top of the tower the progress term is the start drag 0.5: the drag is 0.5 minus the fall term.
  ball_->currentPlayformId = 0;
  for (const Case& c : {Case{0, 0.4f}, Case{0.99f, -0.39f}, Case{1.98f, -1.18f}, Case{5, -1.18f}}) {
    SCOPED_TRACE(c.dropTime);
    ball_->dropTime = c.dropTime - kFrame;  // the frame step adds its frame first
    Engine::Tick(kFrame);
    EXPECT_NEAR(body->drag(), c.drag, 1e-4f);
  }
  // Three fifths down the tower the progress term is 0.5 + (1.5 - 0.5) * 3 / 5 = 1.1, and at the bottom
  // the final drag 1.5; right after a contact the fall term takes 0.1 off.
  for (const auto& [index, drag] : {std::pair{3, 1.0f}, std::pair{5, 1.4f}}) {
    SCOPED_TRACE(index);
    ball_->currentPlayformId = index;
    ball_->dropTime = -kFrame;
    Engine::Tick(kFrame);
    EXPECT_NEAR(body->drag(), drag, 1e-4f);
  }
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
