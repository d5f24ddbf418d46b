#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "support/GameBinary.h"

namespace {

// The stored int "currentLevel" of a settings file, -1 when it is missing.
int StoredLevel(const std::string& file) {
  sqlite3* db = nullptr;
  int level = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'currentLevel'", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      level = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return level;
}

// The bot taps through the win screens, so one run plays level after level through scene reloads.
TEST(AutoPlayerLevelsE2eTest, ALongRunPlaysSeveralLevelsInARow) {
  ScratchDir data("bot-levels");
  const GameBinary::Result r = GameBinary::Run(
      "--headless --scene 4 --level 0 --autoplay --frames 6000 --summary --seed 2 "
      "--data-dir " +
      data.path().string());
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_GE(StoredLevel((data.path() / "settings.db").string()), 4) << r.out;
  const auto at = r.out.find("\"level\":");
  ASSERT_NE(at, std::string::npos) << r.out;
  EXPECT_GE(std::atoi(r.out.c_str() + at + 8), 4) << "the run ends several levels on: " << r.out;
}
}  // namespace
