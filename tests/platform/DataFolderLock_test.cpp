#include "platform/store/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::trunc) << text; }

const std::string kOwnId = std::to_string(getpid()) + "\n";

// The lock belongs to its holder, not to the process: a second lock in the
// same process is refused as another game's would be, and names the holder.
TEST(DataFolderLockTest, ASecondLockIsRefusedAndNamesTheHolderUntilTheFirstIsReleased) {
  ScratchDir dir("lock");
  const fs::path file = dir.path() / DataFolderLock::kFileName;
  {
    DataFolderLock first(dir.path());
    ASSERT_EQ(first.state(), DataFolderLock::State::Owned) << first.reason();
    EXPECT_TRUE(first.reason().empty()) << first.reason();
    EXPECT_EQ(ReadText(file), kOwnId);
    DataFolderLock second(dir.path());
    EXPECT_EQ(second.state(), DataFolderLock::State::Busy);
    EXPECT_EQ(second.holder(), getpid());
    EXPECT_EQ(ReadText(file), kOwnId) << "a refused lock leaves the owner's file alone";
  }
  EXPECT_EQ(ReadText(file), "") << "a released lock names nobody";
  DataFolderLock again(dir.path());
  EXPECT_EQ(again.state(), DataFolderLock::State::Owned);
}

// A crash leaves the file with the id of a process that holds no lock: the
// next game takes the folder and writes its own id over the whole old text.
TEST(DataFolderLockTest, AFileLeftByADeadProcessIsLockedAndRewritten) {
  const pid_t dead = fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) _exit(0);
  ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
  for (const std::string& stale : {std::to_string(dead) + "\n", std::string("4194304999\n"), std::string("junk")}) {
    SCOPED_TRACE(stale);
    ScratchDir dir("stale");
    const fs::path file = dir.path() / DataFolderLock::kFileName;
    WriteText(file, stale);
    DataFolderLock lock(dir.path());
    EXPECT_EQ(lock.state(), DataFolderLock::State::Owned) << lock.reason();
    EXPECT_EQ(ReadText(file), kOwnId);
  }
}

// While the owner has not written its id yet, a refused game names no process.
TEST(DataFolderLockTest, AnOwnerWithoutAnIdIsBusyWithNoHolder) {
  ScratchDir dir("noid");
  DataFolderLock owner(dir.path());
  ASSERT_EQ(owner.state(), DataFolderLock::State::Owned);
  WriteText(dir.path() / DataFolderLock::kFileName, "");
  DataFolderLock second(dir.path());
  EXPECT_EQ(second.state(), DataFolderLock::State::Busy);
  EXPECT_EQ(second.holder(), 0);
}

TEST(DataFolderLockTest, AFolderThatCannotHoldTheFileIsUnavailableWithAReason) {
  ScratchDir dir("nofolder");
  WriteText(dir.path() / "plainfile", "keep me");
  for (const fs::path& folder : {dir.path() / "missing", dir.path() / "plainfile"}) {
    DataFolderLock lock(folder);
    EXPECT_EQ(lock.state(), DataFolderLock::State::Unavailable) << folder;
    EXPECT_NE(lock.reason().find(DataFolderLock::kFileName), std::string::npos) << lock.reason();
  }
  EXPECT_EQ(ReadText(dir.path() / "plainfile"), "keep me");
}
}  // namespace
