/*
 * Builds towers from small table rows and reads the result back from the scene objects. A test
 * edits the fixture's rows, calls CreateScene and usually CreateTheme, sets the level or mode, and
 * only then calls CreateLevel or StartGame. The outcome is checked through base->platforms, the
 * counters in RunOutcome, the saved preferences and the log. The case tables are run with
 * Engine::Shutdown and Config::Reset between cases, so the next case loads its own rows. The last
 * test instead counts component copies, to follow the stripped templates that stay behind when a
 * scene is unloaded.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TowerFixture.h"
#include "core/PrefKeys.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/MeshFilter.h"
#include "platform/ui/Text.h"
#include "progression/ShopShowControll.h"
#include "support/DebugLog.h"
#include "tower/MeshClipFunctions.h"
#include "tower/StrippedLayerCache.h"

namespace {
// The helpers rely on the layout of base->platforms after a finished build: entry 0 is the first
// platform, the layers follow from top to bottom, and the last entry is the finish.
class BaseLevelTest : public TowerFixture {
 protected:
  // Sets both holders of the level number together, so code that reads either one sees the same
  // level.
  void SetLevel(int level) {
    Loading::stageNo = level;
    Base::currentLevel = level;
  }
  // Tier of a placed layer, read from its template name "t<tier>_<index>".
  static int TierOf(const GameObject* layer) { return layer->name()[1] - '0'; }
  // Skips the "t", one tier digit and the underscore, so "t4_0" gives 0. A tier of two digits
  // would break both this and TierOf.
  static int IndexOf(const GameObject* layer) { return std::stoi(layer->name().substr(3)); }
  // Heading round the vertical axis in degrees, 0 along +z and 90 along +x. atan2 gives -180 to
  // 180, so a layer turned by 200 reads as -160.
  static float Yaw(const GameObject* g) {
    const glm::vec3 f = g->transform()->forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
  // Signed difference folded into -180 to 180, so 200 and -160 compare as equal. A turn of more
  // than 180 degrees comes back as the shorter way round.
  static float AngleDiff(float a, float b) { return std::remainder(a - b, 360.0f); }
  // Holds the finish only after a build that ran to its end; after a stopped one the last entry is
  // a layer or the first platform.
  GameObject* Finish() const { return base->platforms.back().get(); }
  // Looks at direct children only and returns the first with the tag, or null if there is none.
  GameObject* Child(GameObject* layer, const char* tag) const {
    for (Transform* t : layer->transform()->children())
      if (t->gameObject()->CompareTag(tag)) return t->gameObject();
    return nullptr;
  }
};

// nextRewards of -1 means no reward level is due. A gameMode other than 0 is itself the row number
// in the hell table.
struct RowCase {
  int level;
  int nextRewards;
  int gameMode;
  const char* file;
  int row;
};

// Ordinary levels wrap after 300 rows: level 299 reads row 300, level 300 row 1 and level 301 row
// 2. A pending reward replaces that row, and a hell mode beats both: with reward 7 and mode 3 the
// row is hell row 3.
TEST_F(BaseLevelTest, ChoosesTheTableRowByLevelRewardStageAndHellStage) {
  const RowCase cases[] = {
      {0, -1, 0, "GradeSet.csv", 1},     {299, -1, 0, "GradeSet.csv", 300}, {300, -1, 0, "GradeSet.csv", 1},
      {301, -1, 0, "GradeSet.csv", 2},   {5, 7, 0, "RewardSet.csv", 7},     {5, 7, 3, "GradeSetHell.csv", 3},
      {0, -1, 2, "GradeSetHell.csv", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " rewards " + std::to_string(c.nextRewards) + " mode " +
                 std::to_string(c.gameMode));
    // The colour carries the row number, so currentColor shows which row was read: level 301 must
    // give 42, while the reward row gives 77.
    grade[c.row] = Row(c.row, "", {1}, 1, 40 + c.row, "0#0#0");
    reward[7] = Row(7, "", {1}, 2, 77, "0#0#0");
    CreateScene();
    ui->stageText = GameObject::Create("stageText")->AddComponent<Text>();
    // Hidden first, so that finding it active later shows that CreateLevel switched it on.
    ui->stageText->gameObject()->SetActive(false);
    CreateTheme(ThemeType::Defualt);
    SetLevel(c.level);
    mc::nextRewards = c.nextRewards;
    Base::GameMode = c.gameMode;
    EXPECT_TRUE(base->CreateLevel());
    EXPECT_TRUE(base->currentdata->filename().ends_with(c.file)) << base->currentdata->filename();
    if (c.gameMode != 0) {
      EXPECT_EQ(ui->stageText->text(), "Stage " + std::to_string(c.row));
      EXPECT_TRUE(ui->stageText->gameObject()->activeSelf());
    } else {
      EXPECT_EQ(Base::currentColor, c.nextRewards == -1 ? 40 + c.row : 77);
      EXPECT_EQ(Base::gametype, c.nextRewards == -1 ? 1 : 2);
    }
    Engine::Shutdown();
    Config::Reset();
    // The fixture's rows outlive the case, so this one goes back to plain tiers; a later case
    // would otherwise read this case's type and colour.
    grade[c.row] = Row(c.row, "", {2, 1}, 0, 0, "0#0#0");
  }
}

// The layer count is the smaller of two numbers: the sum of the level's own tiers after growth,
// and the total. Up to level 300 the total comes from the same row; above it, from row 300 plus
// the growth.
struct TotalCase {
  int level;
  std::vector<int> rowDegrees;     // the level's own row
  std::vector<int> row300Degrees;  // row 300, the base of the total above level 300
  int layers;
  std::vector<int> perTier;  // layers of tiers 1 to 6
};

// The total is filled from the easiest tier up. In the fourth case it is 65: tiers 1, 2 and 4 take
// 4 + 4 + 50 = 58, which leaves room for 7 of the 15 tier-5 layers.
TEST_F(BaseLevelTest, GeneratedLevelsGrowWithTheLevelAndTheTotalCapsTheTiers) {
  const TotalCase cases[] = {
      // Level 0: row 1, nothing grows.
      {0, {3, 2}, {9}, 5, {3, 2, 0, 0, 0, 0}},
      // Level 60: two more tier-4 layers and two more in the total.
      {60, {1, 1, 0, 1}, {9}, 5, {1, 1, 0, 3, 0, 0}},
      // Level 301: the total is row 300's 10 plus 50 + 15 + 0; the tiers are row 2's plus the same growth.
      {301, {4, 4}, {10}, 73, {4, 4, 0, 50, 15, 0}},
      // Same, with a row 300 that adds up to nothing: the total of 65 cuts the hardest layers off.
      {301, {4, 4}, {0}, 65, {4, 4, 0, 50, 7, 0}},
      // A row whose tiers add up to less than the total has fewer layers.
      {0, {0, 0, 0, 0, 0, 0, 2}, {9}, 2, {0, 0, 0, 2, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    const int row = Config::LevelRow(c.level);
    grade[row] = Row(row, "", c.rowDegrees, 0, 0, "0#0#0");
    // Keeps the level's own row from being overwritten when that row is row 300 itself.
    if (row != 300) grade[300] = Row(300, "", c.row300Degrees, 0, 0, "0#0#0");
    CreateScene();
    CreateTheme(ThemeType::Defualt);
    SetLevel(c.level);
    ASSERT_TRUE(base->CreateLevel());
    const auto layers = Layers();
    EXPECT_EQ(static_cast<int>(layers.size()), c.layers);
    EXPECT_EQ(RunOutcome::layers, c.layers);
    std::vector<int> perTier(6, 0);
    int lastTier = 0;
    float expectedY = 0;
    for (GameObject* layer : layers) {
      const int tier = TierOf(layer);
      // Counts the tier of the template that was used, not the table column. The last case fills
      // column 7 and is counted under tier 4.
      ++perTier[tier - 1];
      EXPECT_GE(tier, lastTier) << "easiest tiers on top";
      lastTier = tier;
      EXPECT_FLOAT_EQ(layer->transform()->position().y, expectedY);
      // The gap below a layer depends on that layer's own tier. At level 60 two gaps of 15 and
      // three of 18 put the finish at -84.
      expectedY -= tier == 1 || tier == 2 ? 15 : tier == 3 ? 17.5f : 18;
    }
    EXPECT_EQ(perTier, c.perTier);
    EXPECT_FLOAT_EQ(Finish()->transform()->position().y, expectedY);
    // The running offset stops at the finish, which adds no gap of its own.
    EXPECT_FLOAT_EQ(base->currentYOffset, expectedY);
    Engine::Shutdown();
    Config::Reset();
    grade[row] = Row(row, "", {2, 1}, 0, 0, "0#0#0");
    grade[300] = Row(300, "", {2, 1}, 0, 0, "0#0#0");
  }
}

TEST_F(BaseLevelTest, GeneratedLayersWalkAroundTheAxisByTheirTiersSteps) {
  // Six layers for each of tiers 1 to 6 and for tier 10, 42 in all, so each step range is sampled
  // several times.
  grade[1] = Row(1, "", {6, 6, 6, 6, 6, 6, 0, 0, 0, 6}, 0, 0, "0#0#0");
  CreateScene();
  CreateTheme(ThemeType::Defualt);
  SetLevel(0);
  ASSERT_TRUE(base->CreateLevel());
  const auto layers = Layers();
  ASSERT_EQ(layers.size(), 42u);
  // Smallest and largest turn in degrees for tiers 1 to 6, in that order.
  const std::pair<int, int> steps[] = {{20, 59}, {60, 79}, {80, 119}, {90, 179}, {90, 219}, {90, 259}};
  for (std::size_t i = 0; i + 1 < layers.size(); ++i) {
    const int tier = i < 36 ? static_cast<int>(i) / 6 : 3;  // tier 10 builds like tier 4
    // The turn from layer i to the next belongs to the tier of layer i. Layer 5 is the last of
    // tier 1, so its step to the first tier-2 layer must still be 20 to 59 degrees.
    const float step = std::fabs(AngleDiff(Yaw(layers[i + 1]), Yaw(layers[i])));
    const auto [from, to] = steps[tier];
    // Steps above 180 read back as their complement.
    EXPECT_TRUE((step >= from - 0.01f && step <= to + 0.01f) || (to > 180 && step >= 360 - to - 0.01f))
        << "layer " << i << " step " << step;
  }
  // constructAngle ends at the angle given to the last thing placed, so the finish must face
  // exactly that way.
  EXPECT_NEAR(AngleDiff(Yaw(Finish()), base->constructAngle), 0, 0.01f) << "the finish ends the walk";
}

TEST_F(BaseLevelTest, HandMadeEntriesClampTiersAndRepeatTheEntryBeforeAColonlessOne) {
  // Five entries of tier:index:angle, each but the colonless "x" testing a different limit. The
  // tier columns hold 10 layers, so a build from them could not pass for the five entries.
  grade[1] = Row(1, "7:1:30#0:1:90.5#x#4:9:200#2:0:10", {5, 5}, 0, 0, "0#0#0");
  CreateScene();
  CreateTheme(ThemeType::Defualt);
  SetLevel(0);
  // A starting angle that no entry uses, so a hand-made layer that changed the walk would show up
  // in the finish's step below.
  base->constructAngle = 33;
  ASSERT_TRUE(base->CreateLevel());
  const auto layers = Layers();
  ASSERT_EQ(layers.size(), 5u) << "hand-made: the tier columns are not used";
  struct Expect {
    int tier, index;
    float yaw, y;
  };
  const Expect expect[] = {
      {6, 1, 30, 0},       // tier 7 builds as 6
      {1, 1, 90.5f, -18},  // tier 0 builds as 1
      {1, 1, 90.5f, -33},  // no colons: the entry before again
      {4, 0, -160, -48},   // index 9 is past hard's three templates
      {2, 0, 10, -66},
  };
  for (std::size_t i = 0; i < layers.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(TierOf(layers[i]), expect[i].tier);
    EXPECT_EQ(IndexOf(layers[i]), expect[i].index);
    EXPECT_NEAR(AngleDiff(Yaw(layers[i]), expect[i].yaw), 0, 0.01f);
    // The heights add up the gaps of the tiers after clamping: 18 for tier 6, 15 for each of the
    // two tier-1 layers, 18 for tier 4 and 15 for tier 2, which ends at -81.
    EXPECT_FLOAT_EQ(layers[i]->transform()->position().y, expect[i].y);
  }
  EXPECT_FLOAT_EQ(base->currentYOffset, -81);
  // Hand-made layers leave the walk alone; the finish still takes one step of it.
  const float finishStep = std::fabs(AngleDiff(Yaw(Finish()), 33));
  EXPECT_GE(finishStep, 90 - 0.01f);
  // AngleDiff folds its result, so a longer step reads as its complement and 180 is the most that
  // can appear here.
  EXPECT_LE(finishStep, 180.0f);
}

// With no entry before it to repeat, a colonless first entry falls back to index 1 of the begin
// templates, angle 0 and no gap. If only one begin template exists, index 1 is past the end and
// template 0 is used.
TEST_F(BaseLevelTest, AColonlessFirstEntryPlacesTheSecondBeginTemplateWithNoSpacing) {
  for (int beginCount : {2, 1}) {
    SCOPED_TRACE(beginCount);
    // Three entries are the fewest that count as hand-made, so the two normal ones are needed for
    // the first to be read at all.
    grade[1] = Row(1, "5#1:0:0#3:1:45", {}, 0, 0, "0#0#0");
    CreateScene(beginCount);
    CreateTheme(ThemeType::Defualt);
    SetLevel(0);
    ASSERT_TRUE(base->CreateLevel());
    const auto layers = Layers();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0]->name(), beginCount == 2 ? "t1_1" : "t1_0");
    EXPECT_NEAR(AngleDiff(Yaw(layers[0]), 0), 0, 0.01f);
    EXPECT_FLOAT_EQ(layers[0]->transform()->position().y, 0);
    EXPECT_FLOAT_EQ(layers[1]->transform()->position().y, 0) << "the next layer lands at the same height";
    // The second layer is a regular tier-1 entry and brings back the usual gap of 15.
    EXPECT_FLOAT_EQ(layers[2]->transform()->position().y, -15);
    Engine::Shutdown();
    Config::Reset();
  }
}

TEST_F(BaseLevelTest, TwoManualEntriesAreIgnoredAndAHellStageWithoutEntriesGetsThreeRepeats) {
  // The entries ask for tier 4 and the columns for tier 1, so the tier of the built layers tells
  // which source was used.
  grade[1] = Row(1, "4:0:0#4:1:0", {3}, 0, 0, "0#0#0");
  CreateScene();
  CreateTheme(ThemeType::Defualt);
  SetLevel(0);
  ASSERT_TRUE(base->CreateLevel());
  auto layers = Layers();
  ASSERT_EQ(layers.size(), 3u);
  for (GameObject* l : layers) EXPECT_EQ(TierOf(l), 1) << "generated from the tier columns";
  Engine::Shutdown();
  Config::Reset();

  // A hell stage does not fall back to tier columns. Its empty field gives the colonless default
  // three times: template 1 of the begin set, with no gap between the layers.
  hell[2] = HellRow(2, "Empty", "");
  CreateScene();
  CreateTheme(ThemeType::Defualt);
  Base::GameMode = 2;
  ASSERT_TRUE(base->CreateLevel());
  layers = Layers();
  ASSERT_EQ(layers.size(), 3u);
  for (GameObject* l : layers) {
    EXPECT_EQ(l->name(), "t1_1");
    EXPECT_FLOAT_EQ(l->transform()->position().y, 0);
  }
}

// The rows start with one layer in tier 1, one in tier 2 and three in tier 6. Each pass takes one
// layer from tier 6 and adds one to tier 2.
struct EaseCase {
  int level;
  int failures;
  int highestTierLayers;  // tier 6 keeps this many of its 3
  int tier2Layers;        // tier 2 starts with 1
};

// Seven failures give 7 - 4 = 3 passes, which empty tier 6 and raise tier 2 from 1 to 4. Four
// failures are above the limit of 2 but still give 4 - 4 = 0 passes.
TEST_F(BaseLevelTest, RepeatedFailuresOfAnEarlyLevelMoveHardLayersDownToTierTwo) {
  // FailBlessCount is 2: passes = failures - 4 when failures > 2.
  const EaseCase cases[] = {
      {10, 5, 2, 2},  // one pass
      {10, 4, 3, 1},  // none
      {10, 7, 0, 4},  // three passes
      {49, 5, 2, 2},  // still early
      {50, 9, 3, 1},  // level 50 is never eased
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " failures " + std::to_string(c.failures));
    const int row = Config::LevelRow(c.level);
    grade[row] = Row(row, "", {1, 1, 0, 0, 0, 3}, 0, 0, "0#0#0");
    CreateScene();
    CreateTheme(ThemeType::Defualt);
    SetLevel(c.level);
    // Must be stored before CreateLevel, which does the easing while it works out the tiers.
    PlayerPrefs::SetInt(PrefKeys::FailCount, c.failures);
    ASSERT_TRUE(base->CreateLevel());
    // GradeCount is indexed by the tier number itself, unlike the perTier list of the test above,
    // which starts at 0.
    EXPECT_EQ(base->GradeCount[6], c.highestTierLayers);
    EXPECT_EQ(base->GradeCount[2], c.tier2Layers);
    for (int k : {3, 4, 5}) EXPECT_EQ(base->GradeCount[k], 0) << "tier " << k << " is passed through, not filled";
    EXPECT_EQ(Layers().size(), 5u) << "easing moves layers, it never removes them";
    Engine::Shutdown();
    Config::Reset();
    grade[row] = Row(row, "", {2, 1}, 0, 0, "0#0#0");
  }
}

TEST_F(BaseLevelTest, WithoutAThemeTheTowerIsBuiltUnskinnedWithNoColumnAndTheRulesAreLogged) {
  grade[1] = Row(1, "", {2}, 0, 0, "0#0#0");
  // CreateTheme is left out on purpose. The row has type 0, which strips the walls under a theme,
  // so a wall that is still active shows that no stripping took place.
  CreateScene();
  SetLevel(0);
  ASSERT_TRUE(base->CreateLevel());
  EXPECT_EQ(Layers().size(), 2u);
  EXPECT_EQ(base->mainBranch->transform()->childCount(), 0);
  EXPECT_TRUE(Child(Layers()[0], "wall")->activeSelf());
  EXPECT_TRUE(LogHas("no theme is chosen"));
}

// The tags still active, in the order of the layer's children; the comparison is by order as well
// as by content.
struct DecorationCase {
  int gametype;
  ThemeType theme;
  std::vector<std::string> kept;
};

// Type 0 keeps at most the piece that belongs to the theme, type 1 keeps wall and window, and type
// 2 keeps its pieces under Boli but none under ShuiGuo.
TEST_F(BaseLevelTest, DecorationsAreKeptByLevelTypeAndTheme) {
  const DecorationCase cases[] = {
      {0, ThemeType::Defualt, {"Untagged", "Fail"}},
      {0, ThemeType::TaiKong, {"Untagged", "Fail", "chenshi"}},
      {0, ThemeType::ChenShi, {"Untagged", "Fail", "Fail_0"}},
      {0, ThemeType::ShuiGuo_HuoLongGuo, {"Untagged", "Fail", "dragonfruit"}},
      {1, ThemeType::Defualt, {"Untagged", "Fail", "wall", "window"}},
      {2, ThemeType::Boli, {"Untagged", "Fail", "fence", "warning labels", "miner lamp"}},
      {2, ThemeType::ShuiGuo, {"Untagged", "Fail"}},
      // Any other level type keeps everything, whatever the theme.
      {3,
       ThemeType::Defualt,
       {"Untagged", "Fail", "chenshi", "Fail_0", "dragonfruit", "wall", "window", "fence", "warning labels", "candy",
        "miner lamp", "zhizhu"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.gametype) + " theme " + std::to_string(static_cast<int>(c.theme)));
    grade[1] = Row(1, "", {2}, c.gametype, 0, "0#0#0");
    CreateScene();
    CreateTheme(c.theme);
    SetLevel(0);
    ASSERT_TRUE(base->CreateLevel());
    for (GameObject* layer : Layers()) {
      std::vector<std::string> kept;
      for (Transform* t : layer->transform()->children())
        if (t->gameObject()->activeSelf()) kept.push_back(t->gameObject()->tag());
      EXPECT_EQ(kept, c.kept);
    }
    // Stripped pieces are inactive at once but stay children until the frame ends, so the child
    // count is only right after this tick.
    Engine::Tick(1.0f / 60);
    for (GameObject* layer : Layers())
      EXPECT_EQ(layer->transform()->childCount(), static_cast<int>(c.kept.size()))
          << "removed children are destroyed at the end of the frame";
    Engine::Shutdown();
    Config::Reset();
  }
}

// Before play the first platform loses decorations by theme type: in types 1
// and 2 the level-type ones are only switched off, so they stay in the scene.
TEST_F(BaseLevelTest, TheStartOfTheSceneSwitchesDecorationsOffInThemeTypesOneAndTwo) {
  struct Case {
    ThemeType type;
    std::vector<std::string> active;
    int children;  // after the frame's destructions
  };
  const std::vector<std::string> all(std::begin(kPieceTags), std::end(kPieceTags));
  const Case cases[] = {
      {ThemeType::Boli, {"Untagged", "Fail"}, 9},
      {ThemeType::Cake, {"Untagged", "Fail"}, 9},
      {ThemeType::Defualt,
       {"Untagged", "Fail", "wall", "window", "fence", "warning labels", "candy", "miner lamp", "zhizhu"},
       9},
      {ThemeType::TaiKong, all, 12},
      {ThemeType::ShuiGuo, all, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    CreateScene();
    CreateTheme(c.type);
    Engine::Tick(1.0f / 60);  // the scene's own start, on the fixture's first platform
    // The scene's start has already stripped the fixture's platform, so the call under test gets a
    // new one with a full set of pieces as its only entry.
    GameObject* start = GameObject::Create("start");
    for (const char* tag : kPieceTags) GameObject::Create(tag, start->transform())->SetTag(tag);
    base->platforms = {Ref<GameObject>(start)};
    base->HidePlatformsObjectOnStart(static_cast<int>(c.type));
    Engine::Tick(1.0f / 60);
    std::vector<std::string> active;
    for (Transform* t : start->transform()->children())
      if (t->gameObject()->activeSelf()) active.push_back(t->gameObject()->tag());
    EXPECT_EQ(active, c.active);
    // Of the 12 pieces the three theme ones are destroyed for Boli, Cake and Defualt, leaving 9.
    // Under Boli and Cake seven of those 9 are inactive but still present.
    EXPECT_EQ(start->transform()->childCount(), c.children) << "switched off, not destroyed";
    Engine::Shutdown();
    Config::Reset();
  }
}

TEST_F(BaseLevelTest, LayersAndTheFirstPlatformTakeTheThemesMaterialsByTag) {
  // Level type 3 strips nothing from the layers, so each tag looked up below has a piece to find.
  grade[1] = Row(1, "", {1}, 3, 0, "0#0#0");
  CreateScene();
  CreateTheme(ThemeType::TaiKong);
  // Cleared before the build, because CreateLevel is what applies the materials. The "Fail" piece
  // must then keep the material it came with.
  theme->m_DiePanzi = nullptr;  // an empty theme material leaves what is there
  SetLevel(0);
  ASSERT_TRUE(base->CreateLevel());
  GameObject* layer = Layers()[0];
  auto material = [](GameObject* g) { return g->GetComponent<MeshRenderer>()->sharedMaterial(); };
  EXPECT_EQ(material(Child(layer, "Untagged")), theme->m_Panzi);
  EXPECT_EQ(material(Child(layer, "chenshi")), theme->x_Panzi);
  EXPECT_NE(material(Child(layer, "Fail")), nullptr);
  for (const char* tag : {"Fail", "wall", "Fail_0"}) {
    EXPECT_NE(material(Child(layer, tag)), theme->m_Panzi) << tag;
    EXPECT_NE(material(Child(layer, tag)), theme->x_Panzi) << tag;
  }
  GameObject* first = base->firstPlatform.get();
  EXPECT_EQ(material(Child(first, "Untagged")), theme->m_Panzi);
  EXPECT_TRUE(Child(first, "chenshi")->activeSelf()) << "TaiKong keeps its theme pieces";
  // Level type 3 spares the layers' pieces, but the first platform is still stripped by theme, so
  // its dragon fruit goes.
  EXPECT_FALSE(Child(first, "dragonfruit")->activeSelf());
}

// placed counts the layers from the entries before the bad one; problem is the part of the log
// line that names the cause.
struct BadEntryCase {
  std::string manual;
  int placed;
  const char* problem;
};

// Parts that are not numbers and negative indices stop the build, while an index past the last
// template is only replaced, as the hand-made test shows. An empty part, as in "1::0", counts as
// not a number.
TEST_F(BaseLevelTest, ABadManualEntryStopsConstructionThereWithAClearLogLine) {
  const BadEntryCase cases[] = {
      {"1:0:0#1:x:0#1:0:0", 1, "the index is not a number"},
      {"1:0:0#1:0:0#a:0:0", 2, "the tier is not a number"},
      {"1:0:zz#1:0:0#1:0:0", 0, "the angle is not a number"},
      {"1:0:0#1:-1:0#1:0:0", 1, "the template index is negative"},
      {"1:0:0#1::0#1:0:0", 1, "the index is not a number"},
      // A runaway entry is quoted short, so the line stays readable.
      {"1:0:0#" + std::string(5000, 'a') + ":0:0#1:0:0", 1, "the tier is not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.manual.substr(0, 40));
    // The log would otherwise still hold the line of the case before, and LogHas could match that
    // one.
    Debug::ClearLog();
    grade[4] = Row(4, c.manual, {}, 0, 0, "0#0#0");
    CreateScene();
    CreateTheme(ThemeType::Defualt);
    SetLevel(3);
    EXPECT_FALSE(base->CreateLevel());
    // One entry is the first platform. With "1:0:0#1:0:0#a:0:0" two layers stand, so the list has
    // 3 entries and the column is not built either.
    EXPECT_EQ(base->platforms.size(), 1u + c.placed) << "the layers already placed stay, no finish";
    EXPECT_EQ(base->mainBranch->transform()->childCount(), 0);
    EXPECT_TRUE(LogHas(std::string("GradeSet.csv row 4 field \"manual entry ")));
    EXPECT_TRUE(LogHas(c.problem));
    for (const std::string& line : Debug::logList()) EXPECT_LT(line.size(), 400u) << line.substr(0, 400);
    Engine::Shutdown();
    Config::Reset();
  }
}

TEST_F(BaseLevelTest, ABadBoostCountStopsBeforeThePickupsAndTheLevelIsNotStarted) {
  // The boost count is the third field. It is read after the tower and its finish are placed, so a
  // bad one leaves a whole tower but a level that has not started.
  grade[1] = Row(1, "", {3}, 0, 0, "0#0#x2");
  CreateScene();
  CreateTheme(ThemeType::Defualt);
  SetLevel(0);
  // Switched off first, because a completed StartGame switches it on; staying off shows that the
  // start was broken off.
  ball->isActive = false;
  base->StartGame();
  EXPECT_EQ(Layers().size(), 3u);
  EXPECT_TRUE(Finish()->CompareTag("Finish"));
  EXPECT_FALSE(ball->isActive);
  EXPECT_FALSE(ball->setStartUp);
  EXPECT_TRUE(LogHas("GradeSet.csv row 1 field \"boost \"0#0#x2\"\": the boost count is not a number"));
}

TEST_F(BaseLevelTest, AMissingRowOrBadCellsBuildFromEmptyCellsWithoutStopping) {
  grade.erase(300);
  // The cells follow the table's columns: "x" is degree1, "1" is degree2, and "y" and "z" are type
  // and colour. Unreadable cells count as 0, so one tier-2 layer is left.
  grade[2] = "2,,x,1,,,,,,,,,y,z,0";
  CreateScene();
  CreateTheme(ThemeType::Defualt);
  // Level 299 reads row 300, the one just erased. Its cells count as empty, and the layers that
  // remain come from the growth alone.
  SetLevel(299);
  EXPECT_TRUE(base->CreateLevel());
  EXPECT_EQ(Layers().size(), 63u) << "only the growth with the level is left of the total";
  EXPECT_TRUE(Finish()->CompareTag("Finish"));
  EXPECT_TRUE(LogHas("GradeSet.csv has no row 300"));
  Engine::Shutdown();
  Config::Reset();

  CreateScene();
  CreateTheme(ThemeType::Defualt);
  SetLevel(1);
  EXPECT_TRUE(base->CreateLevel());
  EXPECT_EQ(Layers().size(), 1u) << "the bad tier cell reads as 0";
  EXPECT_EQ(Base::gametype, 0);
}

// Joins count entries of tier 1, template 0, angle 0. The first is written unconditionally, so a
// count below 1 still gives one entry.
std::string Entries(int count) {
  std::string manual = "1:0:0";
  for (int i = 1; i < count; ++i) manual += "#1:0:0";
  return manual;
}

// With a null gradeText the table is written from degrees and manual. A non-null one, even an
// empty string, replaces the file's whole content.
struct LayerCountCase {
  const char* what;
  const char* file;
  // Set after the scene is built: the whole GradeSet.csv as written.
  const char* gradeText;
  std::vector<int> degrees;
  std::string manual;
  int gameMode;
  const char* says;
};

// The count is checked before anything is placed. Sums below 1 are reported as 0, so {-5, 3} says
// 0 layers and not -2, and sums past the int range stop at 2147483647 instead of wrapping.
TEST_F(BaseLevelTest, ALevelOfNoLayersOrMoreThanFiveHundredIsAContentErrorAndNeverStarts) {
  // Has to outlive the cases, since one of them keeps the pointer from c_str().
  const std::string header =
      "id,manual,degree1,degree2,degree3,degree4,degree5,degree6,degree7,degree8,degree9,degree10,type,color,boost\n";
  const LayerCountCase cases[] = {
      {"an empty GradeSet.csv", "GradeSet.csv", "", {}, "", 0, " row 1: the level would have 0 layers"},
      {"a header only", "GradeSet.csv", header.c_str(), {}, "", 0, " row 1: the level would have 0 layers"},
      {"tiers of 0", "GradeSet.csv", nullptr, {0}, "", 0, " row 1: the level would have 0 layers"},
      {"tiers adding up below 1", "GradeSet.csv", nullptr, {-5, 3}, "", 0, " row 1: the level would have 0 layers"},
      {"degree1 = 100000", "GradeSet.csv", nullptr, {100000}, "", 0, " row 1: the level would have 100000 layers"},
      {"501 layers", "GradeSet.csv", nullptr, {300, 201}, "", 0, " row 1: the level would have 501 layers"},
      {"tiers past the int range",
       "GradeSet.csv",
       nullptr,
       {2147483647, 2147483647, 5},
       "",
       0,
       " row 1: the level would have 2147483647 layers"},
      {"501 hand-made entries",
       "GradeSet.csv",
       nullptr,
       {3},
       Entries(501),
       0,
       " row 1: the level would have 501 layers"},
      {"a hell stage of 501 entries",
       "GradeSetHell.csv",
       nullptr,
       {3},
       Entries(501),
       2,
       " row 2: the level would have 501 layers"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Debug::ClearLog();
    Log::Clear();
    // In the hell case the ordinary row keeps a valid three layers, so the error can only come
    // from the hell row.
    grade[1] = Row(1, c.gameMode == 0 ? c.manual : "", c.degrees, 0, 0, "0#0#0");
    hell[2] = HellRow(2, "Stage 2", c.gameMode == 2 ? c.manual : "");
    CreateScene();
    CreateTheme(ThemeType::Defualt);
    if (c.gradeText) {
      std::ofstream(dir / "GradeSet.csv", std::ios::binary) << c.gradeText;
      // Drops any table already loaded, so the next lookup reads the file as just rewritten.
      Config::Reset();
    }
    SetLevel(0);
    Base::GameMode = c.gameMode;
    PlayerPrefs::SetInt(PrefKeys::currentLevel, 0);
    ball->isActive = false;
    // The bot and the player press play again when nothing happens.
    for (int press = 0; press < 3; ++press) base->StartGame();
    Engine::Tick(1.0f / 60);

    EXPECT_EQ(base->platforms.size(), 1u) << "no tower";
    EXPECT_EQ(base->mainBranch->transform()->childCount(), 0);
    EXPECT_EQ(RunOutcome::layers, 0);
    EXPECT_EQ(mc::stat, mc::WAITTING);
    EXPECT_FALSE(ball->isActive);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentLevel), 0) << "no progress";
    const std::string said =
        "[Error] Base: " + (dir / c.file).string() + c.says + ", a level has 1 to 500; it is not started";
    // Three presses must leave a single line; the same error is not logged again for each press.
    EXPECT_EQ(DebugLog::LinesWith(said), 1) << said;
    Engine::Shutdown();
    Config::Reset();
    Base::GameMode = 0;
  }
}

TEST_F(BaseLevelTest, FiveHundredLayersAreStillALevel) {
  // The upper limit itself is allowed; 501 in the test above is the first count refused.
  grade[1] = Row(1, "", {500}, 0, 0, "0#0#0");
  CreateScene();
  CreateTheme(ThemeType::Defualt);
  SetLevel(0);
  ASSERT_TRUE(base->CreateLevel());
  EXPECT_EQ(Layers().size(), 500u);
  EXPECT_EQ(mc::stat, mc::PLAYING);
}

// Lack of spirit is not treated like a content error: StartGame still readies the ball and clears
// the fail count, where a bad boost count leaves the ball untouched.
TEST_F(BaseLevelTest, WithoutSpiritTheShopOpensNoTowerIsBuiltAndTheStartCarriesOn) {
  CreateScene();
  CreateTheme(ThemeType::Defualt);
  GameObject* shop = GameObject::Create("ShopShowControll");
  ui->shopShowControll = shop->AddComponent<ShopShowControll>();
  shop->SetActive(false);
  PlayerPrefs::SetInt(PrefKeys::currentSpirit, 0);
  PlayerPrefs::SetInt(PrefKeys::FailCount, 3);
  base->StartGame();
  EXPECT_TRUE(shop->activeSelf());
  EXPECT_EQ(base->platforms.size(), 1u);
  EXPECT_TRUE(ball->setStartUp);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::FailCount), 0);

  Engine::Shutdown();
  CreateScene();
  CreateTheme(ThemeType::Defualt);
  PlayerPrefs::SetInt(PrefKeys::currentSpirit, 0);
  // CreateLevel is called directly here, so the field is set by hand; StartGame would have
  // reloaded it from the saved value.
  Base::currentSpirit = 0;
  Base::isInifiteSpirite = true;
  EXPECT_TRUE(base->CreateLevel()) << "infinite spirit needs no points";
  Base::isInifiteSpirite = false;
}

TEST_F(BaseLevelTest, StartGameStampsTheStartResetsTheCountersAndShowsThePlayLayer) {
  CreateScene();
  CreateTheme(ThemeType::Defualt);
  ui->InfoBox = GameObject::Create("InfoBox");
  ui->HelInfoBox = GameObject::Create("HelInfoBox");
  ui->gameScence = GameObject::Create("gameScence");
  ui->gameScence->SetActive(false);
  GameObject* hint = GameObject::Create("m_Beginer_RightLeft");
  hint->SetActive(false);
  base->m_Beginer_RightLeft = hint;
  // A fixed clock makes the stamp exact, and the different hour, minute and second show which
  // fields end up in it.
  Clock::Set(DateTime::FromFields(2019, 3, 7, 10, 5, 9));
  for (auto key : {PrefKeys::FailCount, PrefKeys::ReviveCount, PrefKeys::BoostCount, PrefKeys::FlashCount,
                   PrefKeys::ReviveUseCount, PrefKeys::ADReviveUseCount})
    PlayerPrefs::SetInt(key, 4);
  PlayerPrefs::SetInt(PrefKeys::currentSpirit, 3);
  Base::forceCount = Base::showADCount = 2;
  mc::stageCoins = 9;
  ball->isActive = false;
  base->StartGame();
  Clock::Release();

  // The saved string holds the date, the minute and the second, without the hour; mc::startTime
  // below keeps the full time.
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::startTime), "2019#3#7#5#9");
  EXPECT_EQ(Base::startTime, "2019#3#7#5#9");
  EXPECT_EQ(mc::startTime.TotalSeconds(), DateTime::FromFields(2019, 3, 7, 10, 5, 9).TotalSeconds());
  for (auto key : {PrefKeys::FailCount, PrefKeys::ReviveCount, PrefKeys::BoostCount, PrefKeys::FlashCount,
                   PrefKeys::ReviveUseCount, PrefKeys::ADReviveUseCount})
    EXPECT_EQ(PlayerPrefs::GetInt(key), 0) << key;
  // Only the preference was set to 3, so the field can have this value only if StartGame read the
  // store.
  EXPECT_EQ(Base::currentSpirit, 3) << "the saved data is reloaded";
  EXPECT_EQ(Base::forceCount + Base::showADCount, 0);
  EXPECT_EQ(mc::stat, mc::PLAYING);
  EXPECT_EQ(mc::stageCoins, 0);
  EXPECT_TRUE(ball->setStartUp);
  EXPECT_TRUE(ball->isActive);
  EXPECT_TRUE(hint->activeSelf()) << "first play";
  EXPECT_TRUE(ui->InfoBox->activeSelf());
  EXPECT_FALSE(ui->HelInfoBox->activeSelf());
  EXPECT_TRUE(ui->gameScence->activeSelf());
  EXPECT_EQ(RunOutcome::layers, 3);
}

TEST_F(BaseLevelTest, ASecondStartInTheSameSceneReplacesTheTowerInsteadOfStackingBehindIt) {
  CreateScene();
  CreateTheme(ThemeType::Defualt);
  base->StartGame();
  const std::size_t entries = base->platforms.size();
  // Entry 1 is the topmost layer, since entry 0 is the first platform, which both builds share.
  GameObject* oldLayer = base->platforms[1].get();
  base->StartGame();
  EXPECT_EQ(base->platforms.size(), entries);
  // Only the address is compared. The old layer may already be marked for removal, so it must not
  // be used through this pointer.
  EXPECT_NE(base->platforms[1].get(), oldLayer);
  Engine::Tick(1.0f / 60);
  // A Ref turns false once its object is destroyed, so an old layer left in the list would show
  // here after the frame.
  for (const auto& p : base->platforms) EXPECT_TRUE(p) << "no entry points at a destroyed layer";
}

TEST_F(BaseLevelTest, SceneStartSetsTheGiftFlagAndStartsPlayAtOnceAfterAWonLevel) {
  struct Case {
    int level;
    bool go2Next;
    int giftFlag;
  };
  // GiftStartLevel is 5: the flag is set once level + 1 exceeds it.
  for (const Case c : {Case{4, false, 0}, Case{5, false, 1}, Case{5, true, 1}}) {
    SCOPED_TRACE(c.level);
    CreateScene();
    CreateTheme(ThemeType::Defualt);
    SetLevel(c.level);
    mc::go2Next = c.go2Next;
    // The first frame runs the scene's start, which sets the gift flag, consumes go2Next and, if
    // that was set, starts the game by itself.
    Engine::Tick(1.0f / 60);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::GiftUIHasShow), c.giftFlag);
    EXPECT_FALSE(mc::go2Next);
    EXPECT_EQ(base->platforms.size() > 1, c.go2Next) << "the tower waits for the player unless a level was won";
    EXPECT_EQ(ball->isGameStarted, c.go2Next);
    // The first platform is dressed either way: the default theme strips its dragon fruit.
    GameObject* fruit = nullptr;
    for (Transform* t : base->firstPlatform->transform()->children())
      if (t->gameObject()->CompareTag("dragonfruit")) fruit = t->gameObject();
    // The piece may be gone already or only switched off at this point, and both count as
    // stripped.
    EXPECT_TRUE(!fruit || !fruit->activeSelf());
    Engine::Shutdown();
    Config::Reset();
    // A new store forgets the gift flag; otherwise the third case would find the 1 left by the
    // second.
    PlayerPrefs::Close();
    PlayerPrefs::OpenInMemory();
  }
}
}  // namespace

namespace {
// Counts its live copies, templates included, and the copies ever made.
class Counted : public ComponentOf<Counted> {
 public:
  static inline int live = 0;
  static inline int made = 0;
  Counted() { ++live; }
  // Only copies raise made, while each constructor raises live. Building the template itself
  // therefore counts as live but not as made.
  Counted(const Counted& other) : ComponentOf<Counted>(other) {
    ++live;
    ++made;
  }
  ~Counted() override { --live; }
};

// A reload after a win must not strip the same templates again, and a run through many themes must not
// keep a stripped copy of every template for each of them.
TEST_F(BaseLevelTest, StrippedLayerCopiesOutliveTheirSceneAndOnlyTheLastFourThemeTypesKeepThem) {
  Resources::RegisterTemplate("counted", [](GameObject& root) {
    root.AddComponent<Counted>();
    GameObject::Create("wall", root.transform())->SetTag("wall");
  });
  grade[1] = Row(1, "", {3}, 0, 0, "0#0#0");
  auto buildAndUnload = [&](ThemeType type) {
    CreateScene();
    // Makes the counted template the only tier-1 choice, so the three layers must all come from
    // it.
    base->begin = {Ref<GameObject>(Resources::LoadTemplate("counted"))};
    CreateTheme(type);
    SetLevel(0);
    EXPECT_TRUE(base->CreateLevel());
    // Unloading the scene and flushing removes the placed layers, so what is still live is the
    // template and the kept stripped copies.
    World::ReplaceActiveScene();
    World::FlushDestroyed();
    return Counted::live;
  };
  Counted::made = 0;
  EXPECT_EQ(buildAndUnload(ThemeType::Defualt), 1 + 1) << "the template and its stripped copy";
  // One copy is made to be stripped and three more are placed as layers; the second build needs
  // only the three.
  EXPECT_EQ(Counted::made, 1 + 3);
  EXPECT_EQ(buildAndUnload(ThemeType::Defualt), 1 + 1);
  EXPECT_EQ(Counted::made, 1 + 3 + 3) << "the second level copies the kept stripped copy";
  for (ThemeType type : {ThemeType::Boli, ThemeType::Cake, ThemeType::TaiKong, ThemeType::ChenShi})
    buildAndUnload(type);
  EXPECT_EQ(Counted::live, 1 + 4) << "the default theme's copy went when the fifth theme type came";
  EXPECT_EQ(StrippedLayerCache::size(), 4u);
}
}  // namespace
