/*
 * Plays the game three times on one data folder and reads the login reward's counters from its
 * settings database after each run. Between the first two runs the stored stamp is set back a day,
 * which stands in for a day passing; before the third it is left alone. The database is opened and
 * closed inside each call, so the test holds no connection while the game runs.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "support/GameBinary.h"

namespace {
// The settings file of a data folder, read and written with SQLite itself.
class SettingsFile {
 public:
  explicit SettingsFile(const std::string& path) : path_(path) {}
  // The stored value of a key as text, empty when it is missing.
  std::string Get(const std::string& key) const {
    // Stays empty also when the file cannot be opened or the query fails, so a caller cannot tell
    // these from a missing key.
    std::string value;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      }
      // Finalize comes before close, since SQLite refuses to close a connection with a live
      // statement. After a failed prepare st is null and this does nothing.
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
  }
  int GetInt(const std::string& key) const { return Get(key).empty() ? -1 : std::stoi(Get(key)); }
  bool SetText(const std::string& key, const std::string& value) const {
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open(path_.c_str(), &db) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, "UPDATE prefs SET value = ? WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, value.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, key.c_str(), -1, SQLITE_TRANSIENT);
        // An UPDATE of a missing key also ends in SQLITE_DONE, so the count of changed rows is
        // what shows that the key was there.
        ok = sqlite3_step(st) == SQLITE_DONE && sqlite3_changes(db) == 1;
      }
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return ok;
  }

 private:
  std::string path_;
};

// Splits at each '#': "2024#3#1#12#5" gives 2024, 3, 1, 12 and 5. An empty field, and so an empty
// stamp, makes std::stoi throw.
std::vector<int> Parts(const std::string& stamp) {
  std::vector<int> out;
  std::size_t start = 0;
  while (start <= stamp.size()) {
    const std::size_t hash = stamp.find('#', start);
    out.push_back(std::stoi(stamp.substr(start, hash - start)));
    if (hash == std::string::npos) break;
    start = hash + 1;
  }
  return out;
}

// The same stamp (year#month#day#minute#second) one calendar day earlier.
std::string DayBefore(const std::string& stamp) {
  const std::vector<int> p = Parts(stamp);
  const DateTime before = DateTime::FromFields(p.at(0), p.at(1), p.at(2)).AddDays(-1);
  return std::to_string(before.Year()) + "#" + std::to_string(before.Month()) + "#" + std::to_string(before.Day()) +
         "#" + std::to_string(p.at(3)) + "#" + std::to_string(p.at(4));
}

// The calendar day of a stamp.
std::string DateOf(const std::string& stamp) {
  const std::vector<int> p = Parts(stamp);
  return std::to_string(p.at(0)) + "#" + std::to_string(p.at(1)) + "#" + std::to_string(p.at(2));
}

TEST(LoginCalendarE2eTest, ADayMovedBackBetweenTwoRunsGrantsOnceMoreAndTheSameDayNotAgain) {
  ScratchDir data("login-calendar");
  const std::string run = "--headless --scene 4 --level 0 --frames 5 --data-dir " + data.path().string();
  const SettingsFile settings((data.path() / "settings.db").string());

  ASSERT_EQ(GameBinary::Run(run).status, 0);
  EXPECT_EQ(settings.GetInt("rewardsTimes"), 1);
  EXPECT_EQ(settings.GetInt("currentSpirit"), 11);
  EXPECT_EQ(settings.GetInt("revivemoney"), 3);
  const std::string first = settings.Get("lastrewards");
  ASSERT_EQ(Parts(first).size(), 5u) << first;

  ASSERT_TRUE(settings.SetText("lastrewards", DayBefore(first)));
  ASSERT_EQ(GameBinary::Run(run).status, 0);
  EXPECT_EQ(settings.GetInt("rewardsTimes"), 2);
  EXPECT_EQ(settings.GetInt("currentSpirit"), 11) << "the scene's 1 and the day's 10";
  EXPECT_EQ(settings.GetInt("revivemoney"), 3) << "tokens only on the first reward day";
  const std::string second = settings.Get("lastrewards");

  ASSERT_EQ(GameBinary::Run(run).status, 0);
  // A third run on a new day could earn another reward, so the checks below hold only if both runs
  // stamped the same day.
  if (DateOf(settings.Get("lastrewards")) != DateOf(second)) GTEST_SKIP() << "midnight passed between the runs";
  EXPECT_EQ(settings.GetInt("rewardsTimes"), 2);
  EXPECT_EQ(settings.Get("lastrewards"), second);
  // Only the scene's 1 is left, as no reward was due: the 11 of the run before is not carried
  // over.
  EXPECT_EQ(settings.GetInt("currentSpirit"), 1);
}
}  // namespace
