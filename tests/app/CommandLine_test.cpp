/*
 * Checks the command line at two levels. Some tests call AppOptions::Parse directly and look at
 * the options or the error text; others start the real game and judge its exit status, its output
 * and what it leaves on disk. The runs that name a data folder point it at a scratch directory, so
 * they do not share saved state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AppOptions.h"
#include "scenes/GameScenes.h"
#include "support/GameBinary.h"

namespace {

GameBinary::Result RunTorvel(const std::string& args) { return GameBinary::Run(args); }

TEST(CommandLineTest, BadSwitchesAreRejectedWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    // Text the error must contain, so a refusal that blames a different switch still fails the
    // case.
    std::string needle;
  } cases[] = {
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "ten"}, "--frames"},
      {{"--level", "-1"}, "--level"},
      {{"--until", "later"}, "--until"},
      {{"--seed", "x"}, "--seed"},
      {{"--bogus"}, "unknown switch"},
      {{"--scene"}, "--scene"},
      {{"--data-dir"}, "--data-dir"},
      // A number past the int range was read as some other scene; a value never starts with "--".
      {{"--scene", "2147483648"}, "--scene"},
      {{"--data-dir", "--headless"}, "--data-dir"},
      {{"--screenshot", "--summary"}, "--screenshot"},
      // Levels past a million would wrap the score.
      {{"--level", "2147483647"}, "--level"},
      {{"--level", "1000000"}, "--level"},
      {{"--size", "1080"}, "--size"},
      {{"--size", "0x1280"}, "--size"},
      {{"--size", "1080x"}, "--size"},
      {{"--size", "1080x9000"}, "--size"},
      {{"--size", "-5x100"}, "--size"},
  };
  for (const auto& c : cases) {
    auto r = AppOptions::Parse(c.args);
    // A refusal shows as empty options together with an error text, and both halves are checked.
    EXPECT_FALSE(r.options) << c.args[0];
    EXPECT_NE(r.error.find(c.needle), std::string::npos) << r.error;
  }
  auto ok = AppOptions::Parse({"--headless", "--frames", "5", "--level", "3", "--seed", "9", "--until", "win"});
  // Asserted rather than expected, because the lines below dereference options, which a refusal
  // leaves empty.
  ASSERT_TRUE(ok.options);
  EXPECT_TRUE(ok.options->headless);
  EXPECT_EQ(*ok.options->frames, 5);
  EXPECT_EQ(*ok.options->level, 3);
  EXPECT_FALSE(ok.options->autoplay);
  auto miss = AppOptions::Parse({"--autoplay-miss"});
  ASSERT_TRUE(miss.options);
  EXPECT_TRUE(miss.options->autoplay) << "the miss mode is the bot playing";
  EXPECT_TRUE(miss.options->autoplayMiss);
  auto tall = AppOptions::Parse({"--size", "1080x2400"});
  ASSERT_TRUE(tall.options);
  EXPECT_EQ(tall.options->width, 1080);
  EXPECT_EQ(tall.options->height, 2400);
  EXPECT_EQ(ok.options->width, 720) << "the reference phone unless told";
  EXPECT_EQ(ok.options->height, 1280);
}

TEST(CommandLineTest, HeadlessRunPrintsOneSummaryLine) {
  ScratchDir dir("summary");
  GameBinary::Result r = RunTorvel("--headless --frames 10 --summary --level 2 --data-dir " + dir.path().string());
  EXPECT_EQ(r.status, 0);
  // Counting line feeds proves that nothing but the summary reaches standard output, so a script
  // can read it as a single record.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  // Ten frames are still the start-up scene's loading screen, the only scene passed.
  for (const char* field :
       {"\"scene\":0", "\"level\":2", "\"result\":\"none\"", "\"frames\":10", "\"sim_ms\":", "\"scenes\":[0]}"})
    EXPECT_NE(r.out.find(field), std::string::npos) << field << " in " << r.out;
  // Like sim_ms they vary from run to run; they must be there, measured (never the -1 of "not yet").
  const auto number = [&](const std::string& key) {
    const std::size_t at = r.out.find("\"" + key + "\":");
    // The 3 steps over the two quotes and the colon: for peak_rss_kb that is 11 + 3 = 14
    // characters past the match, where the number begins. A missing field gives -1 and so fails
    // both checks below.
    return at == std::string::npos ? -1.0 : std::atof(r.out.c_str() + at + key.size() + 3);
  };
  EXPECT_GT(number("first_frame_ms"), 0.0) << r.out;
  EXPECT_GT(number("peak_rss_kb"), 1000) << "a game holds more than a megabyte: " << r.out;
}

TEST(CommandLineTest, WrongValuesExitWithStatusTwo) {
  ScratchDir scratch("bad");
  const std::string dir = scratch.path().string();
  // The last case has well-formed switches; what must end it with status 2 is a picture path in a
  // folder that does not exist.
  for (const char* args : {"--frames -3", "--scene 9", "--scene NoSuchScene", "--nope",
                           "--headless --frames 1 --screenshot /nonexistent-dir/x.png"})
    EXPECT_EQ(RunTorvel(std::string(args) + " --data-dir " + dir).status, 2) << args;
  EXPECT_EQ(RunTorvel("--help").status, 0);
  EXPECT_NE(RunTorvel("--help").out.find("--summary"), std::string::npos);
}

// Run for real: a refused switch leaves nothing behind in the folder it was started in.
TEST(CommandLineTest, AValueSwitchNeverTakesTheNextSwitchAsItsValue) {
  ScratchDir scratch("values");
  // The game starts inside the empty scratch folder, so a file or folder wrongly made from a
  // relative name would land there and be seen by the check after the loop.
  const std::string cd = "cd '" + scratch.path().string() + "' && ";
  for (const char* args : {"--data-dir --headless --frames 1", "--headless --frames 1 --screenshot --summary",
                           "--headless --scene 2147483648 --frames 1"}) {
    const GameBinary::Result r = GameBinary::Shell(cd + "\"$TORVEL\" " + args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find("torvel: "), std::string::npos) << args;
  }
  EXPECT_TRUE(std::filesystem::is_empty(scratch.path())) << "no folder named --headless, no file named --summary";
  // The highest level accepted, one below the 1000000 that the first test expects to be refused;
  // together they pin the limit from both sides.
  const auto ok = AppOptions::Parse({"--level", "999999", "--scene", "4"});
  ASSERT_TRUE(ok.options);
  EXPECT_EQ(*ok.options->level, AppOptions::kMaxLevel);
  EXPECT_EQ(*ok.options->sceneIndex, 4);
}

TEST(CommandLineTest, HelpNamesEveryNamedScene) {
  const std::string help = AppOptions::HelpText();
  // Driven by the scene table itself, so a name added there without a mention in the help text
  // fails here.
  for (const char* name : GameScenes::kSampleScenes) EXPECT_NE(help.find(name), std::string::npos) << name;
}
}  // namespace
