/*
 * Checks the device layer: a lookup of slow phone models, and the shared InternalUtil instance,
 * which is an AndroidUtil created on first use. Initialize fills the instance with device facts,
 * Release drops it, and vibration goes through a Java object that may be absent. A recording
 * object takes the place of that bridge and notes each call with its arguments.
 */
#include "services/InternalUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/device/SystemInfo.h"
#include "services/AndroidDevice.h"
#include "services/AndroidUtil.h"
#include "support/RecordingJavaObject.h"

namespace {
class InternalUtilTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }
  // The instance is static and may hold a bridge that writes into calls, so it has to go before
  // the fixture and its vector do.
  void TearDown() override { InternalUtil::Release(); }
  std::vector<std::pair<std::string, std::vector<int>>> calls;
  std::unique_ptr<JavaObject> Bridge() { return std::make_unique<RecordingJavaObject>(&calls); }
};

struct LowPerformanceCase {
  const char* manufacturer;
  const char* model;
  bool expected;
};

TEST(AndroidDeviceTest, LowPerformanceLookupFoldsManufacturerCaseButNotModelCase) {
  // The manufacturer matches in any case, but the model has to match exactly: "m463c" fails on one
  // letter's case and "Nexus 5X " on a trailing space. A model counts only under its own
  // manufacturer, so "M463C" means nothing for xiaomi.
  const LowPerformanceCase cases[] = {
      {"Meizu", "M463C", true},
      {"Meizu", "m463c", false},
      {"MEIZU", "魅族 M5 Note", true},
      {"meizu", "魅族 m5 note", false},
      {"meizu", "M5 Note", false},
      {"xiaomi", "M463C", false},
      {"Xiaomi", "Nexus 5X", false},
      {"xiaomi", "", false},
      {"LGE", "Nexus 5X", true},
      {"lge", "Nexus 5X ", false},
      {"smartisan", "", false},
      {"samsung", "M463C", false},
      {"", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AndroidDevice::checkLowPerformanceDevice(c.manufacturer, c.model), c.expected)
        << c.manufacturer << " / " << c.model;
}

TEST_F(InternalUtilTest, InstanceIsAnAndroidUtilWithTheConstructionValues) {
  auto* util = dynamic_cast<AndroidUtil*>(&InternalUtil::Instance());
  ASSERT_NE(util, nullptr);
  EXPECT_EQ(util->SDK_LEVEL(), 19);
  EXPECT_EQ(util->MANUFACTURER(), "");
  EXPECT_EQ(util->BUILD_MODEL(), "");
  EXPECT_FALSE(util->hasLowPerformanceDevice());
  EXPECT_EQ(&InternalUtil::Instance(), util);
}

TEST_F(InternalUtilTest, InitializeReadsDeviceFactsAndMarksALevel19DeviceLowPerformance) {
  // The instance starts at level 19, which is below 21, so it is marked slow whatever its model.
  InternalUtil::Initialize();
  auto& util = dynamic_cast<AndroidUtil&>(InternalUtil::Instance());
  EXPECT_TRUE(util.hasLowPerformanceDevice());
  EXPECT_EQ(util.BUILD_MODEL(), SystemInfo::deviceModel());
  EXPECT_EQ(util.packageName(), Application::identifier());
  EXPECT_EQ(util.packageVersion(), Application::version());
  EXPECT_EQ(util.packageBundleCode(), 0);
  EXPECT_TRUE(Log::Contains("[InternalUtil] Initialize ..."));
}

TEST_F(InternalUtilTest, FromLevel21OnlyListedModelsAreLowPerformance) {
  // The desktop model is in nobody's list, whatever the manufacturer.
  AndroidUtil util(21, "LGE");
  // From 21 on the model list decides, and it does not hold this model. Level 20 below gives the
  // opposite answer for the same manufacturer.
  util.OnInitialize();
  EXPECT_FALSE(util.hasLowPerformanceDevice());
  AndroidUtil old(20, "LGE");
  old.OnInitialize();
  EXPECT_TRUE(old.hasLowPerformanceDevice());
}

TEST_F(InternalUtilTest, WithoutAVibrationObjectNothingVibrates) {
  InternalUtil& util = InternalUtil::Instance();
  EXPECT_FALSE(util.vibrate_start(20, 0, -1));
  util.vibrate_stop();
  // The qualified name bypasses the override and runs the base version, which passes the request
  // to the shared instance. That has no vibration object either, so the answer is again false.
  EXPECT_FALSE(util.InternalUtil::vibrate_start(20, 0, -1));
}

TEST_F(InternalUtilTest, AVibrationObjectReceivesStartAndStop) {
  auto& util = dynamic_cast<AndroidUtil&>(InternalUtil::Instance());
  // Only the third object, the one for vibration, is given. The other two may stay null for these
  // calls.
  util.SetJavaObjects(nullptr, nullptr, Bridge());
  EXPECT_TRUE(util.vibrate_start(20, 5, 3));
  util.vibrate_stop();
  EXPECT_EQ(calls, (std::vector<std::pair<std::string, std::vector<int>>>{{"start", {20, 5, 3}}, {"stop", {}}}));
}

TEST_F(InternalUtilTest, BaseVibrateAsksTheInstanceForOneVibrationAndReportsItsResult) {
  dynamic_cast<AndroidUtil&>(InternalUtil::Instance()).SetJavaObjects(nullptr, nullptr, Bridge());
  AndroidUtil caller;
  // The caller has no vibration object of its own, so true can only come from the shared instance.
  // The base version keeps the 30 and replaces the other two arguments: 100 and 2 arrive as 0 and
  // -1.
  EXPECT_TRUE(caller.InternalUtil::vibrate_start(30, 100, 2));
  EXPECT_EQ(calls, (std::vector<std::pair<std::string, std::vector<int>>>{{"start", {30, 0, -1}}}));
  EXPECT_TRUE(Log::Contains("[InternalUtil] vibrate ..."));
}

TEST_F(InternalUtilTest, ReleaseDropsTheInstanceAndTheNextUseStartsFresh) {
  InternalUtil::Initialize();
  InternalUtil::Release();
  EXPECT_TRUE(Log::Contains("[InternalUtil] Release ..."));
  Log::Clear();
  // With no instance left, a second release does nothing and logs nothing. The next Instance()
  // call builds a new one with its construction values, not the facts read before.
  InternalUtil::Release();
  EXPECT_FALSE(Log::Contains("[InternalUtil] Release ..."));
  auto& fresh = dynamic_cast<AndroidUtil&>(InternalUtil::Instance());
  EXPECT_FALSE(fresh.hasLowPerformanceDevice());
  EXPECT_EQ(fresh.BUILD_MODEL(), "");
}
}  // namespace
