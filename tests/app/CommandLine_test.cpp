#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "app/AppOptions.h"

namespace {
struct RunResult {
  int status;
  std::string out;
};

// Runs the game binary with a shell command line; stdout only.
RunResult RunTorvel(const std::string& args) {
  const std::string cmd = std::string(TORVEL_BINARY) + " " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf{};
  while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  const int raw = pclose(p);
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out};
}

std::string TempDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / ("torvel-cli-" + std::string(name) + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

TEST(CommandLineTest, BadSwitchesAreRejectedWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string needle;
  } cases[] = {
      {{"--frames", "0"}, "--frames"},       {{"--frames", "ten"}, "--frames"}, {{"--level", "-1"}, "--level"},
      {{"--until", "later"}, "--until"},     {{"--seed", "x"}, "--seed"},       {{"--bogus"}, "unknown switch"},
      {{"--scene"}, "--scene"},              {{"--data-dir"}, "--data-dir"},
  };
  for (const auto& c : cases) {
    auto r = AppOptions::Parse(c.args);
    EXPECT_FALSE(r.options) << c.args[0];
    EXPECT_NE(r.error.find(c.needle), std::string::npos) << r.error;
  }
  auto ok = AppOptions::Parse({"--headless", "--frames", "5", "--level", "3", "--seed", "9", "--until", "win"});
  ASSERT_TRUE(ok.options);
  EXPECT_TRUE(ok.options->headless);
  EXPECT_EQ(*ok.options->frames, 5);
  EXPECT_EQ(*ok.options->level, 3);
}

TEST(CommandLineTest, HeadlessRunPrintsOneSummaryLine) {
  const std::string dir = TempDir("summary");
  RunResult r = RunTorvel("--headless --frames 10 --summary --level 2 --data-dir " + dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  for (const char* field : {"\"scene\":0", "\"level\":2", "\"result\":\"none\"", "\"frames\":10", "\"sim_ms\":"})
    EXPECT_NE(r.out.find(field), std::string::npos) << field << " in " << r.out;
}

TEST(CommandLineTest, WrongValuesExitWithStatusTwo) {
  const std::string dir = TempDir("bad");
  for (const char* args : {"--frames -3", "--scene 9", "--scene NoSuchScene", "--nope",
                           "--headless --frames 1 --screenshot /nonexistent-dir/x.png"})
    EXPECT_EQ(RunTorvel(std::string(args) + " --data-dir " + dir).status, 2) << args;
  EXPECT_EQ(RunTorvel("--help").status, 0);
  EXPECT_NE(RunTorvel("--help").out.find("--summary"), std::string::npos);
}
}  // namespace
