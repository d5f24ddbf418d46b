#include "play/mc.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/PrefKeys.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SettingsStore.h"
#include "tower/Base.h"
#include "ui/Loading.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
class McSetPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    Base::currentCoin = Base::currentDiamond = Base::currentCrown = Base::currentSpirit = 11;
    Base::currentReverseMoney = Base::currentTickets = 11;
    Base::isInifiteRevive = Base::isInifiteSpirite = Base::isNoAds = false;
  }
  void TearDown() override {
    Engine::Shutdown();
    PlayerPrefs::Close();
    Clock::Release();
  }
};

struct Entry {
  const char* name;
  std::string_view key;
  int* amount;
  bool* flag;
};

const Entry kTable[] = {
    {"coin", PrefKeys::currentCoin, &Base::currentCoin, nullptr},
    {"diamond", PrefKeys::currentDiamond, &Base::currentDiamond, nullptr},
    {"crown", PrefKeys::currentCrown, &Base::currentCrown, nullptr},
    {"spirit", PrefKeys::currentSpirit, &Base::currentSpirit, nullptr},
    {"revivemoney", PrefKeys::revivemoney, &Base::currentReverseMoney, nullptr},
    {"currentTickets", PrefKeys::currentTickets, &Base::currentTickets, nullptr},
    {"inifiteRevive", PrefKeys::inifiteRevive, nullptr, &Base::isInifiteRevive},
    {"inifiteSpirite", PrefKeys::inifiteSpirite, nullptr, &Base::isInifiteSpirite},
    {"NoAds", PrefKeys::NoAds, nullptr, &Base::isNoAds},
};

TEST_F(McSetPrefsTest, EachNameSetsItsFieldAndStoresItsKey) {
  for (const Entry& e : kTable) {
    SCOPED_TRACE(e.name);
    mc::setPrefs(e.name, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(e.key, -1), 0);
    if (e.amount) {
      EXPECT_EQ(*e.amount, 0);
    } else {
      EXPECT_FALSE(*e.flag);
    }
    mc::setPrefs(e.name, 2);
    EXPECT_EQ(PlayerPrefs::GetInt(e.key, -1), 2);
    if (e.amount) {
      EXPECT_EQ(*e.amount, 2);
    } else {
      EXPECT_TRUE(*e.flag) << "any non-zero value sets a flag";
    }
  }
  EXPECT_EQ(PlayerPrefs::store().size(), std::size(kTable));
}

TEST_F(McSetPrefsTest, ANegativeValueChangesAndStoresNothing) {
  mc::setPrefs("diamond", 4);
  for (const Entry& e : kTable) mc::setPrefs(e.name, -1);
  EXPECT_EQ(Base::currentDiamond, 4);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentDiamond), 4);
  EXPECT_EQ(Base::currentCoin, 11);
  EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::currentCoin));
  EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::NoAds));
  EXPECT_EQ(PlayerPrefs::store().size(), 1u);
}

TEST_F(McSetPrefsTest, AnUnknownNameStoresNothing) {
  for (const char* name : {"coins", "Coin", "", "currentCoin", "ticket"}) mc::setPrefs(name, 5);
  EXPECT_EQ(PlayerPrefs::store().size(), 0u);
  EXPECT_EQ(Base::currentCoin, 11);
}

// The stored value is what the next game scene's load reads back, through a real file.
TEST_F(McSetPrefsTest, AStoredDiamondCountIsReadBackByTheNextLoad) {
  ScratchDir scratch("mc");
  const fs::path& dir = scratch.path();
  ASSERT_TRUE(PlayerPrefs::Open(dir / "settings.db"));
  Clock::Set(DateTime::FromFields(2019, 3, 7, 10, 5, 9));
  Loading::stageNo = 0;
  mc::setPrefs("diamond", 5);
  mc::setPrefs("coin", -1);
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(dir / "settings.db"));
  Base::currentDiamond = 0;
  GameObject::Create("Base")->AddComponent<Base>();
  EXPECT_EQ(Base::currentDiamond, 5);
  EXPECT_EQ(Base::currentCoin, 0);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentDiamond), 5);
  PlayerPrefs::Close();
}
}  // namespace
