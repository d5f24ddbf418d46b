/*
 * Builds levels and looks for boosts, flashes and pumpkins among the children of the placed
 * platforms. The number of each kind is checked against level, mode, table field and pumpkins
 * already collected, and their positions against the entries they may use. Preferences, variables
 * and GameMode must be set before the build, because CreateLevel places the pickups as part of its
 * work. Entry numbers are indices into base->platforms, with the first platform at 0 and the
 * finish last.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TowerFixture.h"
#include "core/PrefKeys.h"

namespace {
class BasePickupsTest : public TowerFixture {
 protected:
  // Builds a generated level of `layers` tier-1 layers (n = layers + 2 entries).
  void Build(int level, int layers, const std::string& boostField = "0#0#0") {
    const int row = Config::LevelRow(level);
    grade[row] = Row(row, "", {layers}, 0, 0, boostField);
    CreateScene();
    CreateTheme(ThemeType::Defualt);
    Loading::stageNo = level;
    Base::currentLevel = level;
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after
    // Build still run.
    ASSERT_TRUE(base->CreateLevel());
  }

  // entry is the index in base->platforms. The pointer is not owned and is of use only until the
  // scene is shut down.
  struct Placed {
    int entry;
    GameObject* pickup;
  };
  // Finds pickups as direct children of the platforms, so the result is ordered by entry, and an
  // entry with two pickups is listed twice.
  std::vector<Placed> Pickups(const char* tag) const {
    std::vector<Placed> out;
    for (std::size_t i = 0; i < base->platforms.size(); ++i)
      for (Transform* t : base->platforms[i]->transform()->children())
        if (t->gameObject()->CompareTag(tag)) out.push_back({static_cast<int>(i), t->gameObject()});
    return out;
  }
};

struct CountCase {
  int level;
  int gameMode;
  int layers;
  const char* boostField;
  int pumpinBoxCount;
  int gotPumpin;
  int boosts, flashes, pumpkins;
};

// Boosts add up: one by level from level 4 on, plus the third table field, so level 20 with
// "0#0#3" has 4. Pumpkins are those not yet collected: 3 - 1 gives 2, and 3 - 5 gives none.
TEST_F(BasePickupsTest, PickupCountsFollowTheLevelTheModeAndTheCollectedPumpkins) {
  const CountCase cases[] = {
      {3, 0, 20, "0#0#0", 0, 0, 0, 0, 0},   // no early boost before level 4
      {4, 0, 20, "0#0#0", 0, 0, 1, 0, 0},   //
      {9, 0, 20, "0#0#0", 0, 0, 1, 0, 0},   // a random one from level 9
      {47, 0, 20, "0#0#0", 0, 0, 1, 0, 0},  // no flash yet
      {48, 0, 20, "0#0#0", 0, 0, 1, 1, 0},  //
      {20, 0, 20, "0#0#3", 0, 0, 4, 0, 0},  // three from the table
      {20, 0, 20, "4#4", 0, 0, 1, 0, 0},    // fewer than three fields: none from the table
      {20, 0, 20, "", 0, 0, 1, 0, 0},       // no "boost" at all
      {20, 0, 20, "0#0#0", 3, 3, 1, 0, 0},  // every pumpkin collected
      {20, 0, 20, "0#0#0", 3, 5, 1, 0, 0},  //
      {20, 0, 20, "0#0#0", 3, 1, 1, 0, 2},  //
      {20, 0, 20, "0#0#0", 3, 0, 1, 0, 3},  //
      {60, 2, 20, "", 3, 0, 2, 0, 0},       // hell stage: its table boosts only
      {20, 0, 3, "0#0#0", 3, 0, 0, 0, 0},   // five entries: too short for level pickups
      {20, 0, 10, "0#0#0", 0, 0, 0, 0, 0},  // twelve entries: no entry between the first and last six
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " mode " + std::to_string(c.gameMode) + " boost \"" +
                 c.boostField + "\" pumpkins " + std::to_string(c.pumpinBoxCount) + "-" + std::to_string(c.gotPumpin));
    variables[Config::RowIndex(Config::PumpinBoxCount)] = c.pumpinBoxCount;
    // Ten layers and two boosts from the hell table; only the case with mode 2 reads this row.
    hell[2] = HellRow(2, "Two", "1:0:0#1:0:0#1:0:0#1:0:0#1:0:0#1:0:0#1:0:0#1:0:0#1:0:0#1:0:0", "0#0#2");
    PlayerPrefs::SetInt(PrefKeys::GotPumpinCount, c.gotPumpin);
    Base::GameMode = c.gameMode;
    Build(c.level, c.layers, c.boostField);
    EXPECT_EQ(Pickups("Boost").size(), static_cast<std::size_t>(c.boosts));
    EXPECT_EQ(Pickups("Flash").size(), static_cast<std::size_t>(c.flashes));
    EXPECT_EQ(Pickups("pumpin").size(), static_cast<std::size_t>(c.pumpkins));
    Engine::Shutdown();
    Config::Reset();
    Base::GameMode = 0;
  }
}

TEST_F(BasePickupsTest, TheEarlyBoostSitsOnTheBallsPathAtTheFixedAngleWhereverTheBallIs) {
  for (int level : {4, 8}) {
    SCOPED_TRACE(level);
    grade[level + 1] = Row(level + 1, "", {12}, 0, 0, "0#0#0");
    CreateScene();
    CreateTheme(ThemeType::Defualt);
    Base::currentLevel = level;
    // Puts the ball at the spot where the pickup is expected: 8 from the axis on the -z side.
    ball->transform()->SetPosition({0, 1, -8});
    ASSERT_TRUE(base->CreateLevel());
    const auto boosts = Pickups("Boost");
    ASSERT_EQ(boosts.size(), 1u);
    // Entry 0 is the first platform, so level 4 gives entry 1 and level 8 entry 5.
    EXPECT_EQ(boosts[0].entry, level - 3) << "level 4 on the first layer, level 8 on the fifth";
    const glm::vec3 at = boosts[0].pickup->transform()->position();
    EXPECT_NEAR(at.x, -3.4969111e-7f, 1e-5f);  // read back through the layer's turned matrix
    EXPECT_NEAR(at.z, -8, 1e-5f);
    EXPECT_FLOAT_EQ(at.y, base->platforms[level - 3]->transform()->position().y + 5);
    // The pickup stays upright and unturned in the world although its parent layer is rotated.
    EXPECT_NEAR(glm::length(boosts[0].pickup->transform()->eulerAngles()), 0, 1e-4f);
    Engine::Shutdown();
    Config::Reset();
  }
}

TEST_F(BasePickupsTest, RandomPlacementsAvoidTheEntriesNearTheTopAndTheBottom) {
  variables[Config::RowIndex(Config::PumpinBoxCount)] = 40;
  for (std::uint32_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    // A fixed seed makes a failure repeatable, and five seeds vary the draws.
    Random::InitState(seed);
    Build(3, 40, "0#0#40");  // no level boost at level 3; n = 42
    ASSERT_EQ(base->platforms.size(), 42u);
    const auto boosts = Pickups("Boost");
    ASSERT_EQ(boosts.size(), 40u);
    for (const auto& p : boosts) {
      EXPECT_GE(p.entry, 2);   // 42 * 5 / 100
      EXPECT_LT(p.entry, 35);  // 42 * 85 / 100
    }
    Engine::Shutdown();
    Config::Reset();

    // The 38 layers grow by two at level 60; with the first platform and the finish that makes 42
    // entries again.
    Build(60, 38);  // 40 layers with the growth, n = 42
    const int n = static_cast<int>(base->platforms.size());
    ASSERT_EQ(n, 42);
    for (const char* tag : {"Boost", "Flash", "pumpin"}) {
      // Level boosts and flashes keep six entries clear at each end, pumpkins two. With 42 entries
      // that allows 6 to 35 and 2 to 39.
      const int margin = tag[0] == 'p' ? 2 : 6;
      const auto placed = Pickups(tag);
      EXPECT_EQ(placed.size(), tag[0] == 'p' ? 40u : 1u) << tag;
      for (const auto& p : placed) {
        EXPECT_GE(p.entry, margin) << tag;
        EXPECT_LT(p.entry, n - margin) << tag;
        const glm::vec3 at = p.pickup->transform()->position();
        EXPECT_NEAR(std::hypot(at.x, at.z), 8, 1e-4f) << "on the ball's path round the axis";
        EXPECT_FLOAT_EQ(at.y, base->platforms[p.entry]->transform()->position().y + 5);
      }
    }
    Engine::Shutdown();
    Config::Reset();
  }
}

TEST_F(BasePickupsTest, AnAbsurdPickupCountIsCappedWithALogLine) {
  variables[Config::RowIndex(Config::PumpinBoxCount)] = 1000000;
  Build(20, 20, "0#0#1000000");
  // The table's share is cut to 100 and the one boost given by level 20 comes on top; pumpkins
  // have no such extra.
  EXPECT_EQ(Pickups("Boost").size(), 101u);
  EXPECT_EQ(Pickups("pumpin").size(), 100u);
  EXPECT_TRUE(LogHas("asks for 1000000 boosts"));
  EXPECT_TRUE(LogHas("PumpinBoxCount asks for more than 100"));
}
}  // namespace
