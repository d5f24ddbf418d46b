/*
 * Checks how the app's outside links are read from a small name,value table, validated, and
 * reported when they can't be used. A test points Resources at a folder, the packaged data or a
 * scratch one, and asks AppLinks for an address; a value that is absent or fails its check comes
 * back as an empty optional. AppLinks keeps state between calls, so the fixture resets it around
 * each test and again when the table changes.
 */
#include "core/AppLinks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/Resources.h"
#include "services/Debug.h"
#include "support/DebugLog.h"
#include "support/ScratchDir.h"

namespace {
class AppLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppLinks::Reset();
    Debug::ClearLog();
  }
  void TearDown() override {
    AppLinks::Reset();
    Resources::SetSearchPaths({});
  }
  // The settings table with these rows after its header.
  void Table(const std::string& rows) {
    std::ofstream(dir_.path() / AppLinks::kFile) << "name,value\n" << rows;
    Resources::SetSearchPaths({dir_.path()});
    // The reset comes last, so the next lookup reads the new file instead of what an earlier
    // lookup left behind.
    AppLinks::Reset();
  }
  static int Lines(const std::string& text) { return DebugLog::LinesWith(text); }
  ScratchDir dir_{"links"};
};

TEST_F(AppLinksTest, ThePackagedTableGivesTheStorePageAsPrefixAndPackageId) {
  Resources::SetSearchPaths({TORVEL_DATA_DIR});
  EXPECT_EQ(AppLinks::StorePage().value_or(""), "https://play.google.com/store/apps/details?id=com.torvel.game");
  EXPECT_TRUE(AppLinks::MoreApps().has_value());
  EXPECT_TRUE(AppLinks::Privacy().has_value());
}

TEST_F(AppLinksTest, AddressesAndPackageIdsAreCheckedBeforeAnythingOpensThem) {
  for (const char* good : {"https://a.example/x?id=", "http://localhost:8080/p", "https://store.example"})
    EXPECT_TRUE(AppLinks::IsAddress(good)) << good;
  // Refused are a missing or foreign scheme, an empty host, a host that starts with a dot, and
  // spaces or quotes anywhere.
  for (const char* bad : {"", "store.example/x", "javascript:alert(1)", "https:///x", "https://a b.example/",
                          "https://a.example/x y", "ftp://a.example", "https://.example/", "https://a.example/\"x"})
    EXPECT_FALSE(AppLinks::IsAddress(bad)) << bad;
  for (const char* good : {"com.torvel.game", "com.a_b.c9"}) EXPECT_TRUE(AppLinks::IsPackageId(good)) << good;
  // An id needs at least two parts joined by dots, none empty or starting with a digit, and no
  // hyphen.
  for (const char* bad : {"", "torvel", "com..game", "com.9lives", ".com.x", "com.x.", "com.torvel-game"})
    EXPECT_FALSE(AppLinks::IsPackageId(bad)) << bad;
}

TEST_F(AppLinksTest, AMissingOrMalformedSettingGivesNothingAndIsLoggedOnce) {
  Table("StorePrefix,https://store.example/details?id=\nPackageId,com..game\nPrivacy,privacy page\n");
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(AppLinks::StorePage()) << "a bad package id spoils the store page";
    EXPECT_FALSE(AppLinks::Privacy());
    EXPECT_FALSE(AppLinks::MoreApps());
  }
  EXPECT_EQ(Lines("\"com..game\" is not a valid PackageId"), 1);
  EXPECT_EQ(Lines("\"privacy page\" is not a valid Privacy"), 1);
  EXPECT_EQ(Lines("has no row MoreApps"), 1);
}

TEST_F(AppLinksTest, WithoutTheTableEveryLinkIsMissing) {
  // The scratch folder is still empty here, so a missing table gives the same message as a missing
  // row.
  Resources::SetSearchPaths({dir_.path()});
  EXPECT_FALSE(AppLinks::StorePage());
  EXPECT_FALSE(AppLinks::Privacy());
  EXPECT_EQ(Lines("has no row Privacy"), 1);
}
}  // namespace
