#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/PrefKeys.h"
#include "core/SavedDataCodec.h"
#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/store/SettingsStore.h"
#include "support/GameBinary.h"
#include "support/ScratchDir.h"

namespace {
constexpr const char* kMoment = "yyyy-MM-dd   HH:mm:ss";

// Ten minutes and five seconds with the game closed are two whole refill
// periods: the game scene's load stores its one point, and the refill timer
// adds two to it in the first frames and stamps the moment it did.
TEST(SpiritRefillE2eTest, TimeAwayRefillsTwoPointsOverTheLoadsOneAndStampsTheRefill) {
  ScratchDir data("refill");
  const std::filesystem::path file = data.path() / "settings.db";
  const DateTime before = Clock::Now();
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetString(PrefKeys::LastSpiritAddTime, before.AddSeconds(-605).Format(kMoment));
    store.SetInt(PrefKeys::currentSpirit, 4);
    // Greeted today already: the login calendar's grant would add its own 10.
    store.SetString(PrefKeys::lastrewards, SavedDataCodec::DateStamp(before));
    store.Close();
  }
  const GameBinary::Result run =
      GameBinary::Run("--headless --scene 4 --level 0 --frames 10 --data-dir '" + data.path().string() + "'");
  ASSERT_EQ(run.status, 0);
  const DateTime after = Clock::Now();

  SettingsStore store;
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(store.GetInt(PrefKeys::currentSpirit), 3) << "1 from the load, 2 refilled";
  const std::string stamp = store.GetString(PrefKeys::LastSpiritAddTime);
  const std::optional<DateTime> refilled = DateTime::Parse(stamp, kMoment);
  ASSERT_TRUE(refilled) << stamp;
  EXPECT_GE(*refilled, DateTime::FromSeconds(before.TotalSeconds())) << stamp;
  EXPECT_LE(*refilled, after) << stamp;
  store.Close();
}
}  // namespace
