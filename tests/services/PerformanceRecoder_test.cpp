/*
 * Tests a table of named sections and their times in milliseconds, which is reported to the log
 * when a section already in it starts again. That second start marks a new frame, so the old table
 * is written out and emptied. The table, the log and the clock are shared by the whole process, so
 * the fixture resets them around each test and replaces the clock with one that moves only by
 * hand.
 */
#include "services/PerformanceRecoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace {
class PerformanceRecoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PerformanceRecoder::Clear();
    Log::Clear();
    now_ = {};
    // The lambda captures nothing and can read now_ only because that member is static.
    PerformanceRecoder::SetClock([] { return now_; });
  }
  void TearDown() override { PerformanceRecoder::SetClock(nullptr); }
  // Picks out the report lines by the "> : " between name and time, in log order, so other log
  // lines do not disturb the comparison.
  static std::vector<std::string> Reports() {
    std::vector<std::string> out;
    for (const auto& line : Log::Recent())
      if (line.find("> : ") != std::string::npos) out.push_back(line);
    return out;
  }
  // The set clock sections read: it moves only when a test moves it.
  static inline PerformanceRecoder::TimePoint now_;
};

TEST_F(PerformanceRecoderTest, FirstFrameOnlyFillsTheTable) {
  PerformanceRecoder::SetStart("UI");
  EXPECT_EQ(PerformanceRecoder::datas(), (std::vector<PerformanceRecoder::Entry>{{"UI", 0}}));
  PerformanceRecoder::SetEnd("UI", 4);
  PerformanceRecoder::SetStart("Base");
  PerformanceRecoder::SetEnd("Base", 7);
  EXPECT_EQ(PerformanceRecoder::datas(), (std::vector<PerformanceRecoder::Entry>{{"UI", 4}, {"Base", 7}}));
  EXPECT_TRUE(Reports().empty());
}

TEST_F(PerformanceRecoderTest, ASectionRecordsTheWholeMillisecondsOfItsScope) {
  {
    const PerformanceRecoder::Section timing("mc");
    EXPECT_EQ(PerformanceRecoder::datas(), (std::vector<PerformanceRecoder::Entry>{{"mc", 0}}));
    // One microsecond short of 4 ms, so the recorded 3 shows that the time is cut off, not
    // rounded.
    now_ += std::chrono::microseconds(3999);
  }
  EXPECT_EQ(PerformanceRecoder::datas(), (std::vector<PerformanceRecoder::Entry>{{"mc", 3}}))
      << "a started millisecond does not count";
}

TEST_F(PerformanceRecoderTest, SecondStartOfASectionReportsEverySectionOnceAndStartsANewTable) {
  PerformanceRecoder::SetStart("UI");
  PerformanceRecoder::SetEnd("UI", 4);
  PerformanceRecoder::SetStart("mc");
  PerformanceRecoder::SetEnd("mc", 12);

  PerformanceRecoder::SetStart("UI");
  EXPECT_EQ(Reports(), (std::vector<std::string>{"[trace] <UI> : 4 ms", "[trace] <mc> : 12 ms"}));
  // Even UI, whose start set off the report, is not in the new table yet. Its SetEnd adds it.
  EXPECT_TRUE(PerformanceRecoder::datas().empty());

  // The new frame's sections land in the fresh table; the next report holds them only.
  PerformanceRecoder::SetEnd("UI", 3);
  PerformanceRecoder::SetStart("mc");
  PerformanceRecoder::SetEnd("mc", 9);
  Log::Clear();
  PerformanceRecoder::SetStart("mc");
  EXPECT_EQ(Reports(), (std::vector<std::string>{"[trace] <UI> : 3 ms", "[trace] <mc> : 9 ms"}));
}

TEST_F(PerformanceRecoderTest, ReportsStayOffTheTerminal) {
  // The capture starts before the first section, so output from either start or from the end would
  // be caught.
  testing::internal::CaptureStderr();
  PerformanceRecoder::SetStart("Base");
  PerformanceRecoder::SetEnd("Base", 1);
  PerformanceRecoder::SetStart("Base");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(Log::Contains("<Base> : 1 ms"));
}
}  // namespace
