/*
 * Checks what Config logs about its tables when they load with problems, and which values are read
 * from them afterwards. Builders produce a sound table as text with chosen rows or the header
 * replaced; a test writes it into a scratch folder, then Table makes Config load it and returns
 * the grid. Config and the log are shared by all tests, so the fixture clears both before each
 * one. A problem must give exactly one line per load, naming the file, and sound tables must give
 * none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Config.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "services/Debug.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
// A table of one packaged file, as Config loads it.
const CSV& Table(const std::string& file) {
  // The instance is fetched on each call, since tests reset Config between loads to have the files
  // read again.
  const Config& c = Config::Instance();
  if (file == "variable.csv") return c.vardata();
  if (file == "skin.csv") return c.skindata();
  if (file == "GradeSet.csv") return c.basedata();
  if (file == "RewardSet.csv") return c.rewardsdata();
  // GradeSetHell.csv has no check of its own: whatever is not one of the four names above gets
  // this table.
  return c.helldata();
}

// variable.csv with its 26 rows, some replaced (a row past the end of `rows` is left out).
std::string Variables(const std::map<int, std::string>& replaced = {}, int rows = 26) {
  std::string text = "name,value,note\n";
  for (int r = 1; r <= rows; ++r) {
    const auto it = replaced.find(r);
    // Row r is named v followed by r and holds the value r, so a value read back tells which row
    // it came from.
    text += (it != replaced.end() ? it->second : "v" + std::to_string(r) + "," + std::to_string(r) + ",note") + "\n";
  }
  return text;
}

// A sound skin table: row r has skinid r - 1, so 20 rows cover skins 0 to 19. A changed header
// replaces only the first line; the rows keep their ten cells, so the header is the only fault.
std::string Skins(const std::map<int, std::string>& replaced = {}, int rows = 20,
                  const std::string& header = "id,skinid,open,level,dig,days,material,cash,name,desc") {
  std::string text = header + "\n";
  for (int r = 1; r <= rows; ++r) {
    const auto it = replaced.find(r);
    const std::string id = std::to_string(r - 1);
    text +=
        (it != replaced.end() ? it->second : std::to_string(r) + "," + id + ",1,0,0,0,0,0,N" + id + ",D" + id) + "\n";
  }
  return text;
}

const char* const kLevelHeader =
    "id,manual,degree1,degree2,degree3,degree4,degree5,degree6,degree7,degree8,degree9,degree10,type,color,boost";

// A sound level table whose rows have the fifteen cells of kLevelHeader, with manual left empty.
// It also serves for RewardSet.csv, with 10 rows.
std::string Levels(const std::map<int, std::string>& replaced = {}, int rows = 300,
                   const std::string& header = kLevelHeader) {
  std::string text = header + "\n";
  for (int r = 1; r <= rows; ++r) {
    const auto it = replaced.find(r);
    text += (it != replaced.end() ? it->second : std::to_string(r) + ",,2,1,0,0,0,0,0,0,0,0,0,1,0#0#0") + "\n";
  }
  return text;
}

// One faulty file, the message it must cause and what can still be read from it. The default for
// reads checks nothing, so a case may end after says.
struct BadTable {
  const char* what;
  const char* file;
  std::string text;
  // Every part is in the one line that tells the problem, after the path of the file.
  std::vector<std::string> says;
  // What the game still reads (the documented defaults), checked after the message.
  std::function<void(const CSV&)> reads = [](const CSV&) {};
};

class ConfigTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Config::Reset();
    Debug::ClearLog();
    Log::Clear();
    // The scratch folder is the only one searched, so a table that a test doesn't write is missing
    // and is not taken from the packaged data.
    Resources::SetSearchPaths({dir_});
  }
  void TearDown() override {
    // Drops the tables loaded from the scratch folder, so later tests don't read them.
    Config::Reset();
    Resources::SetSearchPaths({TORVEL_DATA_DIR});
  }
  // The temporary stream closes at the end of the statement, so the file is complete before Config
  // opens it. Binary mode keeps NULs and odd bytes as given.
  void Write(const char* file, const std::string& text) { std::ofstream(dir_ / file, std::ios::binary) << text; }

  // Lines of the game's log that hold every part, the first of them after the file's path.
  int LinesSaying(const char* file, const std::vector<std::string>& parts) const {
    int n = 0;
    const std::string path = (dir_ / file).string();
    for (const std::string& line : Debug::logList()) {
      // Each part is searched for from the path onwards, in no order among the parts; a line
      // without the path never counts.
      std::size_t at = line.find("[CSV] " + path);
      bool all = at != std::string::npos;
      for (const std::string& part : parts) all = all && line.find(part, at) != std::string::npos;
      n += all ? 1 : 0;
    }
    return n;
  }

  // Declared before dir_, which is initialised from it.
  ScratchDir scratch_{"tables"};
  const fs::path dir_ = scratch_.path();
};

TEST_F(ConfigTablesTest, EveryProblemOfATableIsToldOnceNamingTheFileTheRowAndWhatIsWrong) {
  // Built with a count, since a literal would end at its first NUL.
  const std::string nuls(12, '\0');
  // Row numbers in the messages count from 1 after the header, like the keys given to the
  // builders. Header names are case-sensitive, so "Level" leaves "level" missing. Only columns the
  // game reads are named: the header that lacks two columns also has no cash, name or desc, yet
  // its message is about level and material alone.
  const std::vector<BadTable> cases = {
      {"empty variables",
       "variable.csv",
       "",
       {": the table is empty; every tuning value reads as 0"},
       [](const CSV&) { EXPECT_EQ(Config::Variable(Config::SpiritMax), 0); }},
      {"short variables",
       "variable.csv",
       Variables({}, 20),
       {": 20 rows of tuning values, the game reads 26; rows 21 (PumpinBoxCount) to 26 (ADForReviveLev) read as 0"},
       [](const CSV&) {
         // Row 20 is the last one present and still reads its own number; GiftStartLevel lies in
         // the rows after it and reads 0.
         EXPECT_EQ(Config::Variable(Config::FailBlessCount), 20);
         EXPECT_EQ(Config::Variable(Config::GiftStartLevel), 0);
       }},
      {"a value row without its value",
       "variable.csv",
       Variables({{5, "SpiritTradeRate1"}}),
       {" row 5: \"SpiritTradeRate1\" has 1 cell, too few for column 1 (SpiritTradeRate1); it reads as 0"},
       [](const CSV&) { EXPECT_EQ(Config::Variable(Config::SpiritTradeRate1), 0); }},
      {"a row of NULs",
       "variable.csv",
       Variables({{7, nuls}}),
       {" row 7: \"\\0\\0\\0\\0", "has 1 cell, too few for column 1 (SpiritTradeRate3)"}},
      {"an empty row",
       "variable.csv",
       Variables({{9, ""}}),
       {" row 9: the row is empty; column 1 (ReviveTradeRate1) reads as 0"}},
      {"a garbage value",
       "variable.csv",
       Variables({{8, "ADForRevive,\x01garbage\xFF,x"}}),
       {" row 8 column 1: not an integer: \"\\x01garbage\\xFF\"; using 0"},
       [](const CSV&) { EXPECT_EQ(Config::Variable(Config::ADForRevive), 0); }},
      {"variables without their header",
       "variable.csv",
       Variables().substr(Variables().find('\n') + 1),
       {": the first line \"v1,1,note\" holds a number where the header is; with no header every row reads the value "
        "of the row after it"}},
      {"empty skins", "skin.csv", "", {": the table is empty; no skin unlocks by level, depth or material"}},
      {"short skins",
       "skin.csv",
       Skins({}, 3),
       {": 3 skin rows, the game has 20 skins; a skin without a row never unlocks"}},
      {"a header without dig",
       "skin.csv",
       Skins({}, 20, "id,skinid,open,level,deep,days,material,cash,name,desc"),
       {": the header has no column \"dig\"; it reads as 0 or empty in every row"},
       [](const CSV& t) { EXPECT_EQ(t.getIntOr(1, "dig", 9), 0); }},
      {"a header without two columns",
       "skin.csv",
       Skins({}, 20, "id,skinid,open,Level,dig,days,Material"),
       {": the header has no column \"level\" or \"material\"; they read as 0 or empty in every row"}},
      {"a short skin row",
       "skin.csv",
       Skins({{2, "2,1,1"}}),
       {" row 2: \"2,1,1\" has 3 cells, too few for level, dig and material; they read as 0 or empty"},
       [](const CSV& t) { EXPECT_EQ(t.getIntOr(2, "level", 9), 0); }},
      {"a garbage skin cell",
       "skin.csv",
       Skins({{4, "4,3,1,x!,0,0,0,0,N3,D3"}}),
       {" row 4 column level: not an integer: \"x!\"; using 0"}},
      {"a skin id out of range",
       "skin.csv",
       Skins({{3, "3,25,1,5,0,0,0,0,N,D"}}),
       {" row 3 column skinid: skin id 25 is outside 0 to 19; the row is skipped"}},
      {"a skin row of NULs", "skin.csv", Skins({{6, nuls}}), {" row 6: \"\\0\\0\\0", "has 1 cell, too few for skinid"}},
      {"empty levels", "GradeSet.csv", "", {": the table is empty; every level is built from empty cells"}},
      {"short levels",
       "GradeSet.csv",
       Levels({}, 120),
       {": 120 level rows, the game reads 300; the levels of rows 121 to 300 are built from empty cells"}},
      {"a level header without degree3",
       "GradeSet.csv",
       Levels({}, 300,
              "id,manual,degree1,degree2,degree3x,degree4,degree5,degree6,degree7,degree8,degree9,degree10,type,color,"
              "boost"),
       {": the header has no column \"degree3\"; it reads as 0 or empty in every row"}},
      {"a garbage tier count",
       "GradeSet.csv",
       Levels({{2, "2,,zz,1,0,0,0,0,0,0,0,0,0,1,0#0#0"}}),
       {" row 2 column degree1: not an integer: \"zz\"; using 0"}},
      {"a short reward row",
       "RewardSet.csv",
       Levels({{4, "4,,1,1"}}, 10),
       {" row 4: \"4,,1,1\" has 4 cells, too few for degree3, degree4, degree5, degree6, degree7, degree8, degree9, "
        "degree10, type, color and boost; they read as 0 or empty"}},
      {"a hell header without color",
       "GradeSetHell.csv",
       "id,name,desc,manual,type,colour,boost\n1,A,d,,0,1,0#0#0\n",
       {": the header has no column \"color\"; it reads as 0 or empty in every row"}},
  };
  for (const BadTable& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases share file names, so without this reset Table would return the grid of an earlier
    // case. Files of earlier cases stay in the folder, but LinesSaying counts only lines with the
    // path of this one.
    Config::Reset();
    Debug::ClearLog();
    Write(c.file, c.text);
    const CSV& table = Table(c.file);
    // Nothing has been read from the table yet, so the line must come from loading alone.
    EXPECT_EQ(LinesSaying(c.file, c.says), 1);
    // Readers that run every frame ask again and again: the line is not repeated.
    for (int pass = 0; pass < 3; ++pass)
      for (int row = 1; row <= table.length + 1; ++row)
        for (const char* column : {"NULL", "skinid", "level", "dig", "material", "degree1", "type", "color"})
          table.getIntOr(row, column, 0);
    // The passes also ask for columns this file may lack and for one row past its end; still the
    // line for this problem stays at one.
    EXPECT_EQ(LinesSaying(c.file, c.says), 1);
    // Runs before the reset below, while table still refers to the grid just loaded.
    c.reads(table);
    // A table loaded again tells its problems again.
    Config::Reset();
    // The log is not cleared here, so the new load adds its line to the first one and the count
    // becomes 2. What has been told is remembered per load, not for the whole run.
    Table(c.file);
    EXPECT_EQ(LinesSaying(c.file, c.says), 2);
  }
}

TEST_F(ConfigTablesTest, SoundTablesLoadWithoutAWord) {
  Write("variable.csv", Variables());
  Write("skin.csv", Skins());
  Write("GradeSet.csv", Levels());
  Write("RewardSet.csv", Levels({}, 10));
  Write("GradeSetHell.csv", "id,name,desc,manual,type,color,boost\n1,A,d,,0,1,0#0#0\n");
  for (const char* file : {"variable.csv", "skin.csv", "GradeSet.csv", "RewardSet.csv", "GradeSetHell.csv"})
    Table(file);
  // Empty cells are a documented way to write 0 or nothing, and columns no reader asks for may be missing.
  Config::Reset();
  // This row has eight cells: level to cash are present but empty, and name and desc are left off
  // without a complaint.
  Write("skin.csv", Skins({{5, "5,4,1,,,,,"}}));
  // Row 3 has no value cell, yet nothing is logged for it. Row 4 ends in a comma, so its value
  // cell exists and is empty, which reads as 0; the SpiritTradeRate1 row above had no comma and
  // was reported.
  Write("variable.csv", Variables({{3, "Reserved"}, {4, "ADForSpirit,"}}));
  Table("skin.csv");
  EXPECT_EQ(Config::Variable(Config::ADForSpirit), 0);
  // front() is safe on an empty list here because the streamed text is evaluated only when the
  // check fails.
  EXPECT_TRUE(Debug::logList().empty()) << Debug::logList().front();
}

TEST_F(ConfigTablesTest, ThePackagedTablesLoadWithoutAWord) {
  // Must come before the first Table call, as Config would otherwise look in the empty scratch
  // folder.
  Resources::SetSearchPaths({TORVEL_DATA_DIR});
  for (const char* file : {"variable.csv", "skin.csv", "GradeSet.csv", "RewardSet.csv", "GradeSetHell.csv"})
    Table(file);
  EXPECT_TRUE(Debug::logList().empty()) << Debug::logList().front();
}
}  // namespace
