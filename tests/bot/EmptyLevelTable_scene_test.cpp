#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bot/AutoPlay.h"
#include "core/PrefKeys.h"
#include "core/RunOutcome.h"
#include "platform/core/Resources.h"
#include "platform/store/PlayerPrefs.h"
#include "play/mc.h"
#include "support/DebugLog.h"
#include "support/GameSceneHarness.h"
#include "support/ScratchDir.h"
#include "tower/Base.h"

namespace {
// The real game scene with the bot on, as --autoplay runs it, over a level
// table that is empty (every other table packaged): the bot must find no
// level to win, and the save must not advance.
TEST(EmptyLevelTableTest, TheBotNeverWinsALevelOfNoLayersAndNoProgressIsStored) {
  ScratchDir scratch("empty-levels");
  std::ofstream(scratch.path() / "GradeSet.csv", std::ios::binary) << "";
  GameSceneHarness::Prepare(0, 7);
  // The empty table is found first; the rest come from the packaged and generated folders.
  Resources::SetSearchPaths({scratch.path(), TORVEL_DATA_DIR, TORVEL_GEN_DIR});
  AutoPlay::Install();
  ASSERT_TRUE(GameSceneHarness::Load());
  GameSceneHarness::Frames(3000);

  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::currentLevel, 0), 0) << "no level was saved as reached";
  EXPECT_EQ(RunOutcome::endedAttempts, 0) << "no attempt was won or lost";
  EXPECT_EQ(mc::stat, mc::WAITTING);
  ASSERT_NE(Base::Instance(), nullptr);
  EXPECT_EQ(Base::Instance()->platforms.size(), 1u) << "no tower";
  EXPECT_EQ(DebugLog::LinesWith("GradeSet.csv row 1: the level would have 0 layers"), 1);
  EXPECT_EQ(DebugLog::LinesWith("GradeSet.csv: the table is empty"), 1);
  GameSceneHarness::Reset();
  Resources::SetSearchPaths({TORVEL_DATA_DIR, TORVEL_GEN_DIR});
}
}  // namespace
