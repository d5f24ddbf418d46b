/*
 * Tests how GiftShopConfig turns the text of a CSV table into the gifts the shop offers. Non-zero
 * reward columns become pairs in item._typecounts, and the other columns fill limits, price,
 * picture and version. The tests go from single fields, through rows and whole tables that are
 * refused with a log line, to the packaged table. LoadConfig can be called directly, while
 * instance() loads the table when it is first needed; until then _Gifts is null.
 */
#include "progression/GiftShopConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "GiftShopFixture.h"
#include "support/DebugLog.h"

namespace {
using T = GiftItemType;
using Rewards = std::vector<std::pair<GiftItemType, int>>;

class GiftShopConfigTest : public GiftShopFixture {};

TEST_F(GiftShopConfigTest, EachColumnLandsInItsField) {
  // nid 7: crown 3 and skin 5 (read in column order), time 9, limit 2, daycount 4, type 1, seead 0,
  // spirit 6, coin 70, crown price 8, img 2, version 131.
  GiftShopConfig* config = Config("1,7,0,0,3,0,0,0,0,5,9,2,4,1,0,6,70,8,2,131\n");
  ASSERT_EQ(config->_Gifts->size(), 1u);
  const GiftItemConfigInstanceCSV& row = config->_Gifts->front();
  // The nid is the second column; the 1 that opens the row is its id.
  EXPECT_EQ(row.nID, 7);
  // A zero amount adds no pair, so only two of the eight reward columns appear.
  EXPECT_EQ(row.item._typecounts, (Rewards{{T::Crown, 3}, {T::Skin, 5}}));
  EXPECT_EQ(row.item._Times, 9);
  EXPECT_EQ(row.limit, 2);
  EXPECT_EQ(row.dayLimit, 4);
  EXPECT_EQ(row.nType, 1);
  EXPECT_EQ(row.money.seead, 0);
  EXPECT_EQ(row.money.usespirit, 6);
  EXPECT_EQ(row.money.usecoin, 70);
  EXPECT_EQ(row.money.usecrown, 8);
  EXPECT_EQ(row.img, 2);
  EXPECT_EQ(row.version, 131);
}

TEST_F(GiftShopConfigTest, EveryRewardColumnIsReadInTheOrderOfTheKinds) {
  // The amounts 1 to 8 all differ, so two swapped columns would show.
  GiftShopConfig* config = Config("1,30,1,2,3,4,5,6,7,8,0,0,0,1,0,0,0,0,0,130\n");
  ASSERT_EQ(config->_Gifts->size(), 1u);
  EXPECT_EQ(config->_Gifts->front().item._typecounts, (Rewards{{T::Removead, 1},
                                                               {T::Coin, 2},
                                                               {T::Crown, 3},
                                                               {T::Spirit, 4},
                                                               {T::Revive, 5},
                                                               {T::InfiniteSpirit, 6},
                                                               {T::InfiniteRevive, 7},
                                                               {T::Skin, 8}}));
}

// A good row 1, then the case's row 2: the bad one is left out and named in the log.
TEST_F(GiftShopConfigTest, ARowOutsideTheTablesFormIsLeftOutAndNamed) {
  // A kept row has a null said, since no message is expected for it.
  struct Case {
    const char* name;
    const char* row;
    bool kept;
    const char* said;
  };
  // The rows sit on both sides of each bound: skin 20 passes and 21 does not. The nid range 0 to
  // 19 binds only rows with a limit, so nid 25 passes with limit 0 while nid 20 fails with limit
  // 1.
  const Case cases[] = {
      {"negative amount", "2,1,0,-5,0,0,0,0,0,0,0,0,0,1,0,0,10,0,0,130\n", false, "negative amount"},
      {"negative coin price", "2,1,0,5,0,0,0,0,0,0,0,0,0,1,0,0,-10,0,0,130\n", false, "negative price"},
      {"negative ad mark", "2,1,0,5,0,0,0,0,0,0,0,0,0,1,-1,0,0,0,0,130\n", false, "negative price"},
      {"skin 21", "2,1,0,0,0,0,0,0,0,21,0,0,0,1,0,0,10,0,0,130\n", false, "skin amount 21"},
      {"negative skin", "2,1,0,0,0,0,0,0,0,-2,0,0,0,1,0,0,10,0,0,130\n", false, "negative amount"},
      {"limited nid 20", "2,20,0,5,0,0,0,0,0,0,0,1,0,1,0,0,10,0,0,130\n", false, "nid is outside 0 to 19"},
      {"limited nid -1", "2,-1,0,5,0,0,0,0,0,0,0,1,0,1,0,0,10,0,0,130\n", false, "nid is outside 0 to 19"},
      {"a word for a price", "2,1,0,5,0,0,0,0,0,0,0,0,0,1,0,0,ten,0,0,130\n", false, "\"usecoin\""},
      {"a word for an amount", "2,1,0,x,0,0,0,0,0,0,0,0,0,1,0,0,10,0,0,130\n", false, "\"coin\""},
      {"no reward", "2,1,0,0,0,0,0,0,0,0,0,0,0,1,0,0,10,0,0,130\n", false, "grants nothing"},
      {"skin 20", "2,1,0,0,0,0,0,0,0,20,0,1,0,1,0,0,10,0,0,130\n", true, nullptr},
      {"skin 1", "2,1,0,0,0,0,0,0,0,1,0,1,0,1,0,0,10,0,0,130\n", true, nullptr},
      {"unlimited nid 25", "2,25,0,5,0,0,0,0,0,0,0,0,0,1,0,0,10,0,0,130\n", true, nullptr},
      {"limited nid 19", "2,19,0,5,0,0,0,0,0,0,0,2,0,1,0,0,10,0,0,130\n", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so a message from an earlier row cannot satisfy the checks.
    Debug::ClearLog();
    GiftShopConfig* config = Config(std::string("1,0,0,5,0,0,0,0,0,0,0,0,0,1,0,0,10,0,0,130\n") + c.row);
    ASSERT_TRUE(config->_Gifts);
    EXPECT_EQ(config->_Gifts->size(), c.kept ? 2u : 1u);
    // The good row has nid 0 and must survive whatever happens to the row after it.
    EXPECT_EQ(config->_Gifts->front().nID, 0);
    if (!c.kept) {
      EXPECT_TRUE(DebugLog::Has("row 2")) << "the log names the row";
      EXPECT_TRUE(DebugLog::Has(c.said));
    } else {
      EXPECT_FALSE(DebugLog::Has("left out"));
    }
    Destroy(config->gameObject());
    // The tick lets the destruction take effect, so the next case does not start beside the old
    // config.
    Engine::Tick(kFrame);
  }
}

TEST_F(GiftShopConfigTest, ATableThatDoesNotLoadLeavesAnEmptyShopAndSaysWhy) {
  struct Case {
    const char* name;
    std::string text;
    const char* said;
  };
  const Case cases[] = {
      {"no text", "", "is empty"},
      {"broken UTF-16", std::string("\xFE\xFF\x00", 3), "does not parse"},
      {"no nid column", "id,coin,version\n1,5,130\n", "no \"nid\" column"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Debug::ClearLog();
    // Built by hand because these texts bring their own header or have none. Calling LoadConfig on
    // the object keeps the configs of the earlier cases out of it.
    auto* config = GameObject::Create("GiftShopConfig")->AddComponent<GiftShopConfig>();
    config->text = c.text;
    config->LoadConfig();
    // A failed load leaves an empty list, not a null one, which would mean that no load has run.
    ASSERT_TRUE(config->_Gifts);
    EXPECT_TRUE(config->_Gifts->empty());
    EXPECT_TRUE(DebugLog::Has(c.said));
  }
}

TEST_F(GiftShopConfigTest, TheInstanceLoadsItsTableOnFirstUse) {
  EXPECT_EQ(GiftShopConfig::instance(), nullptr) << "no config in the scene";
  auto* config = GameObject::Create("GiftShopConfig")->AddComponent<GiftShopConfig>();
  config->text = std::string(kHeader) + "1,4,0,5,0,0,0,0,0,0,0,0,0,1,0,0,10,0,0,130\n";
  // Setting the text alone loads nothing; the call to instance() below does.
  EXPECT_FALSE(config->_Gifts);
  ASSERT_EQ(GiftShopConfig::instance(), config);
  ASSERT_TRUE(config->_Gifts);
  EXPECT_EQ(config->_Gifts->size(), 1u);
  // Find goes by nid, not by the row's id, which is 1 here.
  ASSERT_NE(config->Find(4), nullptr);
  EXPECT_EQ(config->Find(4)->item._typecounts, (Rewards{{T::Coin, 5}}));
  EXPECT_EQ(config->Find(5), nullptr);
}

// What the packaged table sells: bundles for each currency, limited video
// offers, the two timed offers off the shop's pages, and the skins nothing
// else unlocks, each for its own id.
TEST_F(GiftShopConfigTest, ThePackagedTableSellsWhatTheShopPromises) {
  // Binary mode hands the parser the file byte for byte, line ends included.
  std::ifstream file(std::filesystem::path(TORVEL_DATA_DIR) / "gift_shop.csv", std::ios::binary);
  ASSERT_TRUE(file);
  std::stringstream text;
  text << file.rdbuf();
  auto* config = GameObject::Create("GiftShopConfig")->AddComponent<GiftShopConfig>();
  config->text = text.str();
  config->LoadConfig();
  // Any log line that names the class fails here, so a refused row is noticed before the count is
  // compared.
  EXPECT_FALSE(DebugLog::Has("GiftShopConfig")) << "every row passes";
  ASSERT_EQ(config->_Gifts->size(), 20u);

  std::set<int> skins, ids;
  bool coinPrice = false, crownPrice = false, spiritPrice = false;
  int videos = 0;
  for (const GiftItemConfigInstanceCSV& row : *config->_Gifts) {
    SCOPED_TRACE("nid " + std::to_string(row.nID));
    EXPECT_TRUE(ids.insert(row.nID).second) << "ids are unique";
    EXPECT_GT(row.version, 120);
    for (const auto& [type, amount] : row.item._typecounts) {
      EXPECT_NE(type, T::InfiniteRevive) << "nothing in the game reads infinite revive";
      if (type == T::Skin) {
        // The table counts skins from 1 because 0 means no skin, so amount 11 is skin 10.
        skins.insert(amount - 1);
        // A skin is sold alone, never as part of a bundle.
        EXPECT_EQ(row.item._typecounts.size(), 1u);
        EXPECT_EQ(row.limit, 1) << "a skin sells once";
      }
    }
    if (row.money.seead > 0) {
      ++videos;
      EXPECT_GT(row.limit, 0) << "a video offer is limited until it plays a video";
    }
    coinPrice = coinPrice || row.money.usecoin > 0;
    crownPrice = crownPrice || row.money.usecrown > 0;
    spiritPrice = spiritPrice || row.money.usespirit > 0;
    const bool timed = row.nID == 12 || row.nID == 18;
    EXPECT_EQ(row.nType, timed ? 4 : 1) << "the timed offers are sold only by their panel";
  }
  // These are numbers counted from 0. Skin 18 is not among them, so a row with skin amount 19
  // would fail here.
  EXPECT_EQ(skins, (std::set<int>{10, 11, 12, 13, 14, 15, 16, 17, 19}));
  // The loop checks only the rows it meets, so a missing timed offer would pass unnoticed without
  // this line.
  EXPECT_TRUE(ids.contains(12) && ids.contains(18));
  EXPECT_GE(videos, 1);
  EXPECT_TRUE(coinPrice && crownPrice && spiritPrice);
}
}  // namespace
