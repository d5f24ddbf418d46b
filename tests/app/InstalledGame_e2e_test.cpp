#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/GameBinary.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Sets the tier 1 layers of the first level's tower (shipped: six of tier 1 and two of tier 2).
void SetFirstLevelLayers(const fs::path& tables, int tierOne) {
  const fs::path file = tables / "GradeSet.csv";
  const std::string text = ReadBytes(file);
  std::ofstream(file, std::ios::binary) << std::regex_replace(text, std::regex("\n1,,[0-9]+,2,"),
                                                              "\n1,," + std::to_string(tierOne) + ",2,");
}

// The layers of the tower in a run's summary line, -1 when there is none.
int Layers(const std::string& out) {
  std::smatch m;
  return std::regex_search(out, m, std::regex(R"("layers":(\d+))")) ? std::stoi(m[1]) : -1;
}

// Installed into a scratch prefix, the game is copied into a folder of its own and run from a third
// one with a bare environment: it must find everything it reads in the copy. The copy's first level
// is changed to five layers, so a game that read the tables of the source, of the build or of the
// first prefix would show eight. TORVEL_DATA comes first, and a wrong one is passed over with a word.
TEST(InstalledGameE2eTest, AnInstalledCopyRunsFromItsOwnFolderAndTorvelDataComesFirst) {
  ScratchDir prefix("prefix"), copy("installed"), elsewhere("elsewhere"), other("other-data");
  const GameBinary::Result install = GameBinary::Shell(std::string(TORVEL_CMAKE) + " --install " +
                                                       Quoted(TORVEL_BUILD_DIR) + " --prefix " + Quoted(prefix.path()));
  ASSERT_EQ(install.status, 0) << install.out << install.err;
  const fs::path share = prefix.path() / "share" / "torvel";
  for (const char* file : {"variable.csv", "Localization.csv", "sounds/click.wav", "ui/atlas.png"})
    EXPECT_TRUE(fs::is_regular_file(share / file)) << file;
  EXPECT_FALSE(fs::exists(share / "SoundForge.stamp")) << "build bookkeeping stays in the build";
  if (fs::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) {
    EXPECT_TRUE(fs::is_regular_file(share / "fonts" / "DejaVuSans.ttf"));
  }

  const std::string binary = ReadBytes(prefix.path() / "bin" / "torvel");
  ASSERT_FALSE(binary.empty());
#if !defined(__SANITIZE_ADDRESS__)
  // A sanitizer build keeps every source file's full path for its reports, and no prefix map reaches
  // those records; it is a test build and is never shipped, so only the plain build is held to this.
  for (const char* tree : {TORVEL_SOURCE_DIR, TORVEL_BUILD_DIR})
    EXPECT_EQ(binary.find(tree), std::string::npos) << "the binary names " << tree;
#endif

  ASSERT_EQ(GameBinary::Shell("cp -a " + Quoted(prefix.path()) + "/. " + Quoted(copy.path())).status, 0);
  const fs::path copiedShare = copy.path() / "share" / "torvel";
  SetFirstLevelLayers(copiedShare, 3);
  ASSERT_EQ(GameBinary::Shell("cp -a " + Quoted(copiedShare) + "/. " + Quoted(other.path())).status, 0);
  SetFirstLevelLayers(other.path(), 4);

  const auto play = [&](const std::string& environment) {
    return GameBinary::Shell("cd " + Quoted(elsewhere.path()) + " && env -i HOME=" + Quoted(elsewhere.path()) +
                             " PATH=/usr/bin:/bin " + environment + " " + Quoted(copy.path() / "bin" / "torvel") +
                             " --headless --scene 4 --level 0 --autoplay --frames 60 --summary --data-dir " +
                             Quoted(elsewhere.path() / "save"));
  };
  const GameBinary::Result own = play("");
  EXPECT_EQ(own.status, 0) << own.err;
  EXPECT_EQ(Layers(own.out), 5) << own.out;
  const GameBinary::Result chosen = play("TORVEL_DATA=" + Quoted(other.path()));
  EXPECT_EQ(Layers(chosen.out), 6) << chosen.out;
  const GameBinary::Result wrong = play("TORVEL_DATA=" + Quoted(elsewhere.path()));
  EXPECT_EQ(Layers(wrong.out), 5) << wrong.out;
  EXPECT_NE(wrong.err.find("TORVEL_DATA"), std::string::npos) << wrong.err;
}
}  // namespace
