#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "platform/store/DataFolderLock.h"
#include "platform/store/SettingsStore.h"
#include "support/GameBinary.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
using GameBinary::Shell;

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string Lines(std::initializer_list<std::string> lines) {
  std::string script;
  for (const std::string& line : lines) script += line + "\n";
  return script;
}

// The value of "name=value" on its own line of the script's output.
std::string Field(const std::string& out, const std::string& name) {
  const std::size_t at = out.find(name + "=");
  if (at == std::string::npos) return "";
  const std::size_t start = at + name.size() + 1;
  return out.substr(start, out.find('\n', start) - start);
}

// Two games on one folder: the second is refused with status 3 and names the
// first. Then the first is killed, as a crash would end it: its id stays in
// the lock file, but the lock went with it, so the next game starts.
TEST(DataFolderInUseTest, ASecondGameExitsThreeNamingTheFirstAndAKilledOneBlocksNobody) {
  ScratchDir data("inuse");
  const std::string dir = Quoted(data.path());
  const std::string lock = Quoted(data.path() / DataFolderLock::kFileName);
  const std::string game = "\"$TORVEL\" --headless --scene 4 --level 0 --data-dir " + dir;
  const GameBinary::Result r = Shell(Lines({
      game + " & first=$!; echo first=$first",
      "for i in $(seq 400); do [ \"$(cat " + lock + " 2>/dev/null)\" = \"$first\" ] && break; sleep 0.025; done",
      game + " --frames 2; echo second=$?",
      "kill -KILL $first; wait $first; echo stale=$(cat " + lock + ")",
      game + " --frames 2; echo third=$?",
  }));
  const std::string first = Field(r.out, "first");
  ASSERT_FALSE(first.empty()) << r.out;
  EXPECT_EQ(Field(r.out, "second"), "3") << r.err;
  EXPECT_NE(r.err.find("torvel: the data folder " + data.path().string() + " is in use by process " + first + "\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(Field(r.out, "stale"), first) << "the killed game's id is left behind";
  EXPECT_EQ(Field(r.out, "third"), "0") << r.err;
}

// The refused game opens nothing: the save keeps its bytes and gets no
// write-ahead log or shared-memory file beside it.
TEST(DataFolderInUseTest, ARefusedGameLeavesTheSaveUntouched) {
  ScratchDir data("untouched");
  const fs::path file = data.path() / "settings.db";
  {
    SettingsStore s;
    ASSERT_TRUE(s.Open(file));
    s.SetInt("currentLevel", 12);
  }
  const std::string before = ReadBytes(file);
  const fs::file_time_type stamp = fs::last_write_time(file);
  DataFolderLock owner(data.path());
  ASSERT_EQ(owner.state(), DataFolderLock::State::Owned);
  const GameBinary::Result r =
      Shell("\"$TORVEL\" --headless --scene 4 --autoplay --frames 30 --data-dir " + Quoted(data.path()));
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_NE(r.err.find("in use by process " + std::to_string(getpid())), std::string::npos) << r.err;
  EXPECT_TRUE(ReadBytes(file) == before) << "the save's bytes changed";
  EXPECT_EQ(fs::last_write_time(file), stamp);
  for (const char* side : {"settings.db-wal", "settings.db-shm", "settings.db-journal"})
    EXPECT_FALSE(fs::exists(data.path() / side)) << side;
}
}  // namespace
