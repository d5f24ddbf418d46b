/*
 * Exercises how the ball breaks tower layers, by falling past them or by smashing into them, and
 * what each break does to score, combo, sound, pickups, skins and decorations. Tests build a small
 * tower, set the ball's layer index and combo by hand, then drive it with Touch, DropBelow or a
 * direct call and compare the ball's fields with the static counters in Base, mc and RunOutcome
 * and with the stored preferences. Those counters outlive a scene, so tests with independent rows
 * shut the engine down and run the fixture's setup again. The skin tests also swap in a table
 * written to a scratch directory.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "McFixture.h"
#include "platform/core/Resources.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/ScratchDir.h"
#include "ui/UI.h"

namespace {
class McLayersTest : public McFixture {
 protected:
  // Lands on layer `layer`'s plain piece, as a contact would.
  void LandOn(int layer) {
    // The index has to name the touched layer before the contact. The ball is placed one unit
    // above that layer, on the side of piece 0.
    ball_->currentPlayformId = layer;
    ball->transform()->SetPosition({-3, Layer(layer)->transform()->position().y + 1, 0});
    Touch(Piece(layer, 0));
  }
  // Adds a coin pickup (a tagged object whose child carries the trigger box) to a layer.
  GameObject* AddCoin(int layer) {
    GameObject* coin = GameObject::Create("coin", Layer(layer)->transform());
    // Parent and trigger child both carry the tag, and the tests watch the parent's active state
    // to see whether the coin was collected.
    coin->SetTag("coin");
    GameObject* trigger = GameObject::Create("trigger", coin->transform());
    trigger->SetTag("coin");
    trigger->AddComponent<BoxCollider>()->SetIsTrigger(true);
    return coin;
  }
};

// The first drop after a landing scores L1 and sets the combo to L1; each further drop adds the
// combo so far and then raises it by L1. With L1 = 1, four layers give 1 + 1 + 2 + 3 = 7 and a
// combo of 4. With L1 = 3, three layers give 3 + 3 + 6 = 12 and a combo of 9.
TEST_F(McLayersTest, FallsAfterALandingScoreByTheComboRule) {
  struct Case {
    int level;  // L1
    int layers;
    int score;
    int combo;
  };
  for (const Case& c : {Case{1, 1, 1, 1}, Case{1, 4, 7, 4}, Case{3, 3, 12, 9}}) {
    SCOPED_TRACE(::testing::Message() << "L1 " << c.level << ", " << c.layers << " layers");
    // Each row needs an unbroken tower and zeroed counters, so the scene is built afresh.
    Engine::Shutdown();
    McFixture::SetUp();
    BuildScene(6);
    // L1 is the zero-based current level plus one.
    Base::currentLevel = c.level - 1;
    LandOn(1);
    for (int i = 0; i < c.layers; ++i) DropBelow(1 + i);
    EXPECT_EQ(mc::score, c.score);
    EXPECT_EQ(ball_->scoreInRow, c.combo);
    EXPECT_EQ(ball_->currentPlayformId, 1 + c.layers);
    EXPECT_FALSE(ball_->currentPlatform);
    EXPECT_EQ(RunOutcome::passed, c.layers);
  }
}

// At the highest levels a run of drops would carry the score and the combo past the int range.
TEST_F(McLayersTest, TheScoreAndTheComboStopAtTheIntMaximumInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max();
  BuildScene(6);
  Base::currentLevel = 999'999;
  LandOn(1);
  DropBelow(1);
  // The first drop has used up the landing, so the next one extends the run: it adds kMax - 1 to a
  // score of kMax - 5 and L1 = 1,000,000 to the combo. Both sums exceed the int range and must
  // stop at its maximum.
  mc::score = kMax - 5;
  ball_->scoreInRow = kMax - 1;
  DropBelow(2);
  EXPECT_EQ(mc::score, kMax);
  EXPECT_EQ(ball_->scoreInRow, kMax);
}

TEST_F(McLayersTest, PassingALayerTakesTheStageCaptionAndTheSettingsAway) {
  BuildScene(4);
  UI* ui = GameObject::Create("UI")->AddComponent<UI>();
  GameObject* caption = GameObject::CreateWith<RectTransform>("stageText");
  ui->stageText = caption->AddComponent<Text>();
  GameObject* settings = GameObject::Create("settingBox");
  ui->settingBox = settings;
  ball_->currentPlayformId = 1;
  DropBelow(1);
  EXPECT_FALSE(caption->activeSelf());
  EXPECT_FALSE(settings->activeSelf());
}

// The pitch is 1 + 0.2 * combo / L1, taken from the combo before the drop raises it. Combo 4 gives
// 1.8 at L1 = 1 but 1.4 at L1 = 2, so higher levels do not sound shriller merely because their
// combos count in larger steps.
TEST_F(McLayersTest, PassSoundPitchRisesByAFifthPerL1OfCombo) {
  struct Case {
    int level, combo;
    float pitch;
  };
  BuildScene(6);
  for (const Case& c : {Case{1, 1, 1.2f}, Case{1, 4, 1.8f}, Case{2, 4, 1.4f}}) {
    SCOPED_TRACE(::testing::Message() << "L1 " << c.level << " combo " << c.combo);
    Base::currentLevel = c.level - 1;
    // Without a landed platform the drop continues the run and uses the combo set below, instead
    // of starting again from L1.
    ball_->currentPlatform = nullptr;
    ball_->scoreInRow = c.combo;
    DropBelow(ball_->currentPlayformId);
    EXPECT_NEAR(ball_->pass->pitch(), c.pitch, 1e-5f);
  }
}

TEST_F(McLayersTest, PassedLayerFliesOutwardFallsAndIsClearedAfterOneSecond) {
  BuildScene(4);
  ball_->currentPlayformId = 1;
  GameObject* left = Piece(1, 0);   // forward -x, centre left of the ball's x of 0
  GameObject* right = Piece(1, 1);  // forward +x
  const glm::quat left0 = left->transform()->rotation();
  const glm::quat right0 = right->transform()->rotation();
  // Layer 1 lies at y = -15, so the ball is just beneath it and the next tick breaks the layer.
  ball->transform()->SetPosition({0, -16, 0});
  Engine::Tick(kFrame);
  EXPECT_EQ(left->transform()->parent(), ball_->wPlatforms->transform());
  // One frame of own-axis spin: +90 degrees a second about y left of the ball, -90 right of it.
  Transform* spin = GameObject::Create("spin")->transform();
  // The spin is multiplied on the right of the start rotation because it turns about the piece's
  // own axes. A quaternion and its negative are the same rotation, hence the absolute value of the
  // dot product.
  for (auto [piece, start, s] : {std::tuple{left, left0, 90.0f}, std::tuple{right, right0, -90.0f}}) {
    spin->SetLocalEulerAngles({kFrame * 45, s * kFrame, kFrame * 20});
    EXPECT_NEAR(std::abs(glm::dot(piece->transform()->rotation(), start * spin->localRotation())), 1.0f, 1e-5f);
  }
  // With the breaking frame this makes 21 frames, about a third of a second, enough to travel more
  // than 30 units from the starting x of -3 or 3.
  for (int i = 0; i < 20; ++i) Engine::Tick(kFrame);
  EXPECT_LT(left->transform()->position().x, -3 - 30) << "about 100 units a second outward";
  EXPECT_GT(right->transform()->position().x, 3 + 30);
  // Falling from rest with the scene's gravity: about g t^2 / 2 after 21 frames.
  const float t = 21 * kFrame;
  EXPECT_NEAR(left->transform()->position().y, -15 + 0.5f * Physics::gravity().y * t * t, 0.2f);
  // Now 66 frames after the break, past the one-second clean-up but well before the pieces are
  // destroyed.
  for (int i = 0; i < 45; ++i) Engine::Tick(kFrame);
  EXPECT_FALSE(left->activeSelf());
  EXPECT_FALSE(Layer(1)->activeSelf());
  // The raw pointer would dangle once the piece is destroyed, while the Ref then reads as empty.
  Ref<GameObject> piece = left;
  for (int i = 0; i < 130; ++i) Engine::Tick(kFrame);
  EXPECT_FALSE(piece) << "destroyed two seconds after the clean-up";
}

TEST_F(McLayersTest, PassLeavesAPickupUncollectedAndASmashCollectsIt) {
  BuildScene(4);
  GameObject* passCoin = AddCoin(1);
  GameObject* smashCoin = AddCoin(2);
  ball_->currentPlayformId = 1;
  DropBelow(1);
  EXPECT_EQ(Base::currentCoin, 0);
  EXPECT_TRUE(passCoin->activeSelf()) << "hidden only with the layer, after the break";
  // A combo this high turns the touch on a plain piece into a smash. It scores the combo, 12, on
  // top of the 1 from the pass, and leaves the combo at 1.
  ball_->scoreInRow = 12;
  ball->transform()->SetPosition({-3, -29, 0});
  Touch(Piece(2, 0));
  EXPECT_EQ(Base::currentCoin, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), 1);
  EXPECT_FALSE(smashCoin->activeSelf());
  EXPECT_EQ(mc::score, 1 + 12);
  EXPECT_EQ(ball_->scoreInRow, 1);
}

TEST_F(McLayersTest, SmashRecoloursPiecesExceptInTypeTwoLevels) {
  auto smashMaterial = std::make_shared<Material>();
  for (int type : {0, 2}) {
    SCOPED_TRACE(type);
    Engine::Shutdown();
    McFixture::SetUp();
    BuildScene(4);
    Base::gametype = type;
    ball_->mcMat = smashMaterial;
    ball_->currentPlayformId = 1;
    ball_->scoreInRow = 5;
    Touch(Piece(1, 0));
    // Broken pieces are moved under wPlatforms, so its first child is one of the pieces just
    // smashed.
    GameObject* piece = ball_->wPlatforms->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(piece->GetComponent<MeshRenderer>()->sharedMaterial() == smashMaterial, type != 2);
    EXPECT_EQ(Base::currentDepth, type == 2 ? 1 : 0) << "every broken layer of a type-2 level adds depth";
    EXPECT_EQ(PlayerPrefs::GetInt("currentDepth"), Base::currentDepth);
  }
}

// A tower of n layers has its finish at index n + 1, here 3. ForceDestroy must leave it alone for
// both values of its flag.
TEST_F(McLayersTest, FinishNeverBreaksAndTheIndexStaysOnIt) {
  BuildScene(2);
  ball_->currentPlayformId = 3;
  ball_->ForceDestroy(nullptr, true);
  ball_->ForceDestroy(nullptr, false);
  EXPECT_EQ(ball_->currentPlayformId, 3);
  EXPECT_TRUE(Layer(3)->activeSelf());
  EXPECT_EQ(Layer(3)->transform()->childCount(), 1);
  // Long enough for the one-second clean-up of a broken layer to have run, had one been started.
  for (int i = 0; i < 70; ++i) Engine::Tick(kFrame);
  EXPECT_TRUE(Layer(3)->activeSelf());
}

TEST_F(McLayersTest, PassAtTheEndOfTheTowerHoldsTheIndexAndLogsTheCheck) {
  BuildScene(2);
  ball_->currentPlayformId = 3;
  // Emptied first, so that an entry logged while building the scene cannot satisfy the check
  // below.
  Debug::ClearLog();
  DropBelow(3);
  EXPECT_EQ(ball_->currentPlayformId, 3);
  EXPECT_TRUE(DebugLog::Has("mcLayers.cpp:"));
}

TEST_F(McLayersTest, PickupsByTag) {
  BuildScene(4);
  struct Case {
    const char* tag;
    int coin, diamond, crown, stageCoins;
  };
  // The expected counts are running totals over the rows, so their order matters: each pickup
  // raises one counter and leaves the earlier ones as they were. An unknown tag changes nothing
  // and stays visible.
  const Case cases[] = {{"coin", 1, 0, 0, 0},
                        {"diamond", 1, 1, 0, 0},
                        {"crown", 1, 1, 1, 0},
                        {"pumpin", 1, 1, 1, 3},
                        {"other", 1, 1, 1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    GameObject* pickup = GameObject::Create("pickup");
    GameObject* trigger = GameObject::Create("trigger", pickup->transform());
    trigger->SetTag(c.tag);
    auto* box = trigger->AddComponent<BoxCollider>();
    ball_->OnTriggerEnter(*box);
    EXPECT_EQ(Base::currentCoin, c.coin);
    EXPECT_EQ(Base::currentDiamond, c.diamond);
    EXPECT_EQ(Base::currentCrown, c.crown);
    EXPECT_EQ(mc::stageCoins, c.stageCoins);
    EXPECT_EQ(pickup->activeSelf(), std::string(c.tag) == "other");
  }
  EXPECT_EQ(PlayerPrefs::GetInt("currentCrown"), 1);
}

// The level is the number of decorations shown, counted from the front of the list.
TEST_F(McLayersTest, UpdateObjectsShowsTheUnlockedDecorationsOnly) {
  struct Case {
    int level;
    std::vector<bool> shown;
  };
  // Level 5 is more than there are: the rest is ignored.
  for (const Case& c : {Case{0, {false, false, false}}, Case{1, {true, false, false}}, Case{2, {true, true, false}},
                        Case{5, {true, true, true}}}) {
    SCOPED_TRACE(c.level);
    Engine::Shutdown();
    McFixture::SetUp();
    BuildScene(2);
    for (int i = 0; i < 3; ++i) {
      GameObject* o = GameObject::Create("deco");
      o->SetActive(false);
      ball_->objects.push_back(o);
    }
    ball_->currentObjectLevel = c.level;
    ball_->UpdateObjects();
    std::vector<bool> shown;
    for (const auto& o : ball_->objects) shown.push_back(o->activeSelf());
    EXPECT_EQ(shown, c.shown);
  }
}

class McCheckSkinTest : public McFixture {
 protected:
  void SetUp() override {
    McFixture::SetUp();
    // The paths are kept for TearDown because they are global and later tests need them back.
    // Config is reset after each change so that its tables come from the new paths.
    saved = Resources::searchPaths();
    Resources::SetSearchPaths({dir});
    Config::Reset();
  }
  void TearDown() override {
    Resources::SetSearchPaths(saved);
    Config::Reset();
    McFixture::TearDown();
  }
  // Puts a running id in front of each row, starting at 1. Every row must end with a newline,
  // since the loop finds the start of the next row from it.
  void WriteTable(const std::string& rows) {
    std::ofstream out(dir / "skin.csv");
    out << "id,skinid,open,level,dig,days,cash,material,name,desc\n";
    int row = 1;
    for (std::size_t at = 0; at < rows.size();) {
      const std::size_t end = rows.find('\n', at);
      out << row++ << "," << rows.substr(at, end - at + 1);
      at = end + 1;
    }
  }
  // Declared before dir, because members are initialised in declaration order and dir takes its
  // path from it.
  ScratchDir scratch_{"skin"};
  const std::filesystem::path dir = scratch_.path();
  std::vector<std::filesystem::path> saved;
};

TEST_F(McCheckSkinTest, UnlocksTheFirstRowWhoseConditionHoldsOnePerCall) {
  WriteTable(
      "-1,1,0,0,0,0,0,a,b\n"
      "1,1,0,0,5,0,0,a,b\n"     // days never unlock here
      "2,1,3,0,0,0,0,a,b\n"     // level 3: unlocked at currentLevel 2
      "3,1,0,4,0,0,0,a,b\n"     // depth 4
      "4,1,0,0,0,0,2,a,b\n"     // two material
      "25,1,1,0,0,0,0,a,b\n");  // out of range: skipped
  BuildScene(2);
  Base::currentLevel = 1;
  EXPECT_EQ(ball_->checkSkin(), -1);
  // Now three rows hold at once: level 3, depth 4 and two of material 4. Each call unlocks one in
  // table order and returns its skin, and a call that finds nothing new returns -1.
  Base::currentLevel = 2;
  Base::currentDepth = 4;
  Base::skinMaterial[4] = 2;
  EXPECT_EQ(ball_->checkSkin(), 2);
  EXPECT_EQ(ball_->checkSkin(), 3);
  EXPECT_EQ(ball_->checkSkin(), 4);
  EXPECT_EQ(ball_->checkSkin(), -1);
  // One digit per skin: skin 0 is owned from the start, and 2, 3 and 4 were just unlocked. Skins
  // -1 and 25 fall outside the twenty digits.
  EXPECT_EQ(PlayerPrefs::GetString("strSkin"), "10111000000000000000");
}

TEST_F(McCheckSkinTest, AddDepthStoresTheDepthAndRunsTheCheck) {
  // Skin 5 asks for a depth of 1, which a single addDepth from zero reaches.
  WriteTable("5,1,0,1,0,0,0,a,b\n");
  BuildScene(2);
  ball_->addDepth();
  EXPECT_EQ(PlayerPrefs::GetInt("currentDepth"), 1);
  EXPECT_TRUE(Base::hasGotSkin(5));
}
}  // namespace
