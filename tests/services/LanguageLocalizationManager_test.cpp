/*
 * Tests the lookup of translated texts in Localization.csv, first on small tables written to a
 * scratch directory, then on the packaged table. The fixture points the resource search paths at
 * the scratch directory, so a test writes its table, sets the system locale and then asks the
 * manager for text. A manager reads its table once, in the language found at that time, so a test
 * that needs another language or table calls Engine::Shutdown and fetches a new manager. The tests
 * of the packaged table also read its raw rows and compare them with the keys that the code and
 * two other data tables use.
 */
#include "services/LanguageLocalizationManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/CSV.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/store/PlayerPrefs.h"
#include "services/CsvLineSplitter.h"
#include "services/Debug.h"
#include "support/DebugLog.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
// Cells in a full row: the key in cell 0, then nine languages in cells 1 to 9.
constexpr std::size_t kColumns = 10;

// Keys the game's code looks up by name; the skin keys come from skin.csv.
const std::vector<std::string> kKeysTheGameLooksUp = {
    "NOSPIRIT",       "NOTICKET",      "GETSKIN",    "NOTOPEN",   "GETBYLEVELS", "GETBYLEVEL",
    "GETBYDEEPTHS",   "GETBYDEEPTH",   "GETBYDAYSS", "GETBYDAYS", "GETBYCASHS",  "GETBYCASH",
    "GETBYMATERIALS", "GETBYMATERIAL", "7_DAY",      "X_DAY",     "ADNOTREADY",  "FORFREE",
    "NEW_RECORD",     "REWARDS",       "Yes",        "No",        "SHOP",        "HELLSTAGELIMIT"};

// Reads in binary mode, so carriage returns stay in the text for the caller to handle. A file that
// cannot be opened gives an empty string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Gives each test an in-memory preference store, an empty scratch directory as the only search
// path, and the English locale. A test that writes no table therefore runs without one.
class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::ClearLog();
    PlayerPrefs::OpenInMemory();
    // The old paths must be saved before the next call replaces them, because TearDown puts them
    // back.
    savedPaths_ = Resources::searchPaths();
    Resources::SetSearchPaths({dir_});
    LanguageLocalizationManager::RegisterTemplate();
    Application::SetSystemLocale("en");
  }
  // Undoes the process-wide state that SetUp and the test changed. The locale goes back to English
  // since many tests set another one, and the next test would otherwise start in it.
  void TearDown() override {
    Engine::Shutdown();
    Resources::ClearBuiltTemplates();
    Resources::SetSearchPaths(savedPaths_);
    PlayerPrefs::Close();
    Application::SetSystemLocale("en");
  }

  // Replaces any earlier table. The stream is a temporary, so the file is flushed and closed when
  // the statement ends, before a manager can read it. Binary mode keeps the line endings just as
  // the test spells them.
  void WriteTable(const std::string& text) { std::ofstream(dir_ / "Localization.csv", std::ios::binary) << text; }
  static LanguageLocalizationManager& Manager() {
    auto* m = LanguageLocalizationManager::GetInstance();
    EXPECT_NE(m, nullptr);
    return *m;
  }

  ScratchDir scratch_{"l10n"};
  // Initialised from scratch_, so it must stay declared after it: members are initialised in order
  // of declaration.
  const fs::path dir_ = scratch_.path();
  std::vector<fs::path> savedPaths_;
};

TEST_F(LocalizationTest, GetInstanceBuildsOneManagerUnderGameManagers) {
  WriteTable("KEY,Hello\n");
  auto* first = LanguageLocalizationManager::GetInstance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(LanguageLocalizationManager::GetInstance(), first);
  ASSERT_NE(first->transform()->parent(), nullptr);
  EXPECT_EQ(first->transform()->parent()->gameObject()->name(), "GameManagers");
}

// The index counts languages, not cells: 0 is English, whose text is in cell 1 of a row, and 8 is
// Russian, in cell 9.
struct LocaleCase {
  const char* locale;
  int index;
};

class LanguageIndexTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageIndexTest, MapsTheSystemLocaleToItsColumn) {
  EXPECT_EQ(LanguageLocalizationManager::LanguageIndexFor(GetParam().locale), GetParam().index)
      << "locale: " << GetParam().locale;
}

// Region, encoding and letter case do not matter for most languages: "de", "DE" and "de_AT.UTF-8"
// all give 1. Chinese gives 6 only for simplified script, named by Hans or implied by CN or SG. A
// named script outranks the region, so "zh-Hans-HK" is 6 while "zh-Hant-CN" is 0. Locales without
// a column, such as "ko", "C" and the empty one, fall back to 0, English.
INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageIndexTest,
    ::testing::Values(LocaleCase{"en", 0}, LocaleCase{"en_US.UTF-8", 0}, LocaleCase{"ko", 0}, LocaleCase{"de", 1},
                      LocaleCase{"de_AT.UTF-8", 1}, LocaleCase{"DE", 1}, LocaleCase{"it_IT", 2}, LocaleCase{"es_MX", 3},
                      LocaleCase{"pt_BR.UTF-8", 4}, LocaleCase{"ja_JP.UTF-8", 5}, LocaleCase{"zh_CN.UTF-8", 6},
                      LocaleCase{"zh_SG", 6}, LocaleCase{"zh-Hans", 6}, LocaleCase{"zh-Hans-HK", 6},
                      LocaleCase{"zh", 0}, LocaleCase{"zh_TW.UTF-8", 0}, LocaleCase{"zh_HK", 0},
                      LocaleCase{"zh-Hant", 0}, LocaleCase{"zh-Hant-CN", 0}, LocaleCase{"fr_CA", 7},
                      LocaleCase{"ru_RU.UTF-8", 8}, LocaleCase{"C", 0}, LocaleCase{"", 0}));

// The stored full locale counts only while its language matches the system language. Once the
// language is set to "de", the older "zh_CN.UTF-8" no longer fits and the bare "de" is the answer.
TEST_F(LocalizationTest, FullLocaleRefinesOnlyTheSameLanguage) {
  Application::SetSystemLocale("zh_CN.UTF-8");
  EXPECT_EQ(LanguageLocalizationManager::SystemLocale(), "zh_CN.UTF-8");
  // A language set on its own (as tests and --language do) is not overruled by an older locale.
  Application::SetSystemLanguage("de");
  EXPECT_EQ(LanguageLocalizationManager::SystemLocale(), "de");
}

TEST_F(LocalizationTest, SystemLanguageChoosesTheColumnAndIsStored) {
  struct Case {
    const char* locale;
    const char* text;
    int index;
  };
  for (const Case& c : {Case{"de", "Hallo", 1}, Case{"ko", "Hello", 0}, Case{"ru_RU.UTF-8", "Привет", 8},
                        Case{"zh_CN.UTF-8", "你好", 6}, Case{"zh_TW.UTF-8", "Hello", 0}}) {
    // All nine languages have their own text here, so a wrong column shows up as a wrong word.
    // Traditional Chinese and Korean must both end at "Hello".
    WriteTable("KEY,Hello,Hallo,Ciao,Hola,Olá,こんにちは,你好,Bonjour,Привет\n");
    Application::SetSystemLocale(c.locale);
    auto& m = Manager();
    EXPECT_EQ(m.GetString("KEY"), c.text) << c.locale;
    EXPECT_EQ(m.GetCurrentLanguage(), c.index) << c.locale;
    // The default of -1 tells a stored 0 for English apart from a value that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("currentLanguage", -1), c.index) << c.locale;
    // Ends this manager, so that the next pass builds one that reads the new locale.
    Engine::Shutdown();
  }
}

TEST_F(LocalizationTest, CurrentLanguageIsKnownBeforeAnyLookup) {
  WriteTable("KEY,Hello,Hallo\n");
  Application::SetSystemLocale("de_DE.UTF-8");
  EXPECT_EQ(Manager().GetCurrentLanguage(), 1);
}

// The rows pin down the parser's rules: quotes protect a comma, blank lines are skipped, a last
// line without a line break is still read, and doubled quotes inside a quoted cell stay doubled.
// The header is stored like any other row, so looking up "Key" gives "English". An empty English
// cell is a valid empty text, unlike a missing key.
TEST_F(LocalizationTest, LookupsFollowTheTableRules) {
  WriteTable(
      "Key,English,German\n"
      "QUOTED,\"a, b\",c\n"
      "EMPTY,,x\n"
      "MARKUP,Get <<5>> coins,x\n"
      "CRLF,Hello,Hallo\r\n"
      "\n"
      "\r\n"
      "PLAIN,Hello,Hallo\n"
      "DOUBLED,\"say \"\"hi\"\"\",x");
  struct Case {
    const char* key;
    const char* text;
  };
  auto& m = Manager();
  for (const Case& c :
       {Case{"QUOTED", "a, b"}, Case{"EMPTY", ""}, Case{"MARKUP", "Get <color=#ffffffff>5</color> coins"},
        Case{"CRLF", "Hello"}, Case{"PLAIN", "Hello"}, Case{"DOUBLED", "say \"\"hi\"\""}, Case{"Key", "English"},
        Case{"MISSING", "String not found!"}, Case{"", "String not found!"}})
    EXPECT_EQ(m.GetString(c.key), c.text) << "key: " << c.key;
  // The carriage return of a CRLF line does not reach the last cell.
  Application::SetSystemLocale("de");
  // The English manager has to go first, since it would keep answering from the column it loaded.
  Engine::Shutdown();
  EXPECT_EQ(Manager().GetString("CRLF"), "Hallo");
}

TEST_F(LocalizationTest, LfCrLfAndCrLineEndingsReadTheSame) {
  const std::vector<std::string> lines = {"Key,English,German", "HELLO,Hello,Hallo", "",
                                          "QUOTED,\"a, b\",c",  "SHORT,Bye",         "LAST,Last,Letzte"};
  Application::SetSystemLocale("de");
  for (const char* ending : {"\n", "\r\n", "\r"}) {
    // PrintToString escapes the control characters, so a failure shows a readable "\r\n" instead
    // of a raw line break.
    SCOPED_TRACE(::testing::PrintToString(std::string(ending)));
    std::string text;
    for (const std::string& line : lines) text += line + ending;
    WriteTable(text);
    // Without this the SHORT message of the previous ending would be counted again and the count
    // of 1 below would fail.
    Debug::ClearLog();
    Engine::Shutdown();
    auto& m = Manager();
    EXPECT_EQ(m.GetString("HELLO"), "Hallo");
    EXPECT_EQ(m.GetString("QUOTED"), "c");
    EXPECT_EQ(m.GetString("SHORT"), "Bye");
    EXPECT_EQ(m.GetString("LAST"), "Letzte");
    // Six lines less the blank one leave five entries, the header among them.
    EXPECT_EQ(m.localization->size(), 5u);
    EXPECT_EQ(DebugLog::LinesWith("\"SHORT\" (line 5)"), 1) << "lines are counted the same way";
  }
}

// The first argument replaces each XXX and the second each YYY. With one argument YYY stays in the
// text, and the << >> marks are kept as they are, whereas the lookup without arguments turns them
// into colour tags.
TEST_F(LocalizationTest, PlaceholdersAreReplacedWithoutMarkupExpansion) {
  WriteTable(
      "LEVEL,Level XXX\n"
      "PROGRESS,<<XXX>> of YYY (XXX)\n");
  auto& m = Manager();
  EXPECT_EQ(m.GetString("LEVEL", "7"), "Level 7");
  EXPECT_EQ(m.GetString("PROGRESS", "3"), "<<3>> of YYY (3)");
  EXPECT_EQ(m.GetString("PROGRESS", "3", "10"), "<<3>> of 10 (3)");
  // An argument that holds the placeholder itself is inserted once, not expanded again.
  EXPECT_EQ(m.GetString("LEVEL", "XXX!"), "Level XXX!");
  EXPECT_EQ(m.GetString("MISSING", "7"), "String not found!");
  EXPECT_EQ(m.GetString("MISSING", "7", "8"), "String not found!");
  // The one-argument lookup leaves the placeholder for the caller to replace.
  EXPECT_EQ(m.GetString("LEVEL"), "Level XXX");
}

// With an argument, the placeholder is filled in the fallback text just as in the table's text:
// "Stage XXX" becomes "Stage 7". Without one, the table's markup is expanded as in a plain lookup.
TEST_F(LocalizationTest, TextOrFallsBackWhenTheTableLacksTheKey) {
  WriteTable(
      "LEVEL,Level XXX\n"
      "HI,<<Hi>>\n");
  EXPECT_EQ(LanguageLocalizationManager::TextOr("LEVEL", "Stage XXX", "7"), "Level 7");
  EXPECT_EQ(LanguageLocalizationManager::TextOr("HI", "Hello"), "<color=#ffffffff>Hi</color>");
  EXPECT_EQ(LanguageLocalizationManager::TextOr("MISSING", "Stage XXX", "7"), "Stage 7");
  EXPECT_EQ(DebugLog::LinesWith("MISSING"), 0) << "an expected absence is not a warning";
}

TEST_F(LocalizationTest, MissingKeyIsReportedOnce) {
  WriteTable("KEY,Hello\n");
  auto& m = Manager();
  m.GetString("NOPE");
  // The lookup with an argument shares the record of reported keys with the plain one, so this
  // second miss adds no line.
  m.GetString("NOPE", "1");
  EXPECT_EQ(DebugLog::LinesWith("no text for key \"NOPE\""), 1);
}

// With German chosen, SHORT, TRAILING and KEYONLY lack a German cell, and one message covers the
// three. The first two still have an English text to show, while KEYONLY has no text at all and
// reads as not found.
TEST_F(LocalizationTest, ShortRowsFallBackToEnglishAndAreLoggedOnce) {
  WriteTable(
      "FULL,Hello,Hallo\n"
      "SHORT,Bye\n"
      "TRAILING,Hi,\n"
      "KEYONLY\n");
  Application::SetSystemLocale("de");
  auto& m = Manager();
  EXPECT_EQ(m.GetString("FULL"), "Hallo");
  EXPECT_EQ(m.GetString("SHORT"), "Bye");
  // A trailing comma opens no empty German cell, so the row is short too.
  EXPECT_EQ(m.GetString("TRAILING"), "Hi");
  EXPECT_EQ(m.GetString("KEYONLY"), "String not found!");
  EXPECT_EQ(DebugLog::LinesWith("have no German text"), 1);
  EXPECT_TRUE(DebugLog::Has((dir_ / "Localization.csv").string() + ": 3 row(s) have no German text"));
  EXPECT_TRUE(DebugLog::Has("\"SHORT\" (line 2)"));
  EXPECT_TRUE(DebugLog::Has("\"KEYONLY\" (line 4)"));
}

// The later row is dropped, not merged, and the message names the line of the repeat, here 2.
TEST_F(LocalizationTest, DuplicateKeyKeepsTheFirstText) {
  WriteTable(
      "KEY,First\n"
      "KEY,Second\n");
  EXPECT_EQ(Manager().GetString("KEY"), "First");
  EXPECT_TRUE(DebugLog::Has((dir_ / "Localization.csv").string() + " line 2: key \"KEY\" given again"));
}

TEST_F(LocalizationTest, MissingTableLogsAndAnswersNotFound) {
  auto& m = Manager();
  EXPECT_EQ(m.GetString("Yes"), "String not found!");
  EXPECT_TRUE(DebugLog::Has("Localization.csv is missing: no Localization.csv in " + dir_.string()));
  // The language is still chosen and stored when the table is absent.
  EXPECT_EQ(PlayerPrefs::GetInt("currentLanguage", -1), 0);
}

TEST_F(LocalizationTest, TableLoadsOnceForTheLifeOfTheManager) {
  WriteTable("KEY,Hello,Hallo\n");
  auto& m = Manager();
  EXPECT_EQ(m.GetString("KEY"), "Hello");
  // A later language change does not reload: it shows at the next start.
  Application::SetSystemLocale("de");
  WriteTable("KEY,Changed,Geändert\n");
  EXPECT_EQ(m.GetString("KEY"), "Hello");
  EXPECT_EQ(m.GetCurrentLanguage(), 0);
}

// The packaged table itself.
class PackagedTableTest : public LocalizationTest {
 protected:
  // The base SetUp must run first: it saves the original paths that the inherited TearDown
  // restores. Only then is the scratch directory swapped for the packaged data.
  void SetUp() override {
    LocalizationTest::SetUp();
    Resources::SetSearchPaths({TORVEL_DATA_DIR});
  }
  // Splits the packaged table without the manager, so the checks see every cell, even those a
  // fallback to English would hide. Blank lines are left out, and a carriage return is removed so
  // that it does not cling to the last cell.
  static std::vector<std::vector<std::string>> Rows() {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(ReadFile(fs::path(TORVEL_DATA_DIR) / "Localization.csv"));
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) rows.push_back(CsvLineSplitter::Split(line));
    }
    return rows;
  }
};

TEST_F(PackagedTableTest, EveryRowHasAllNineLanguagesAndAUniqueKey) {
  const auto rows = Rows();
  // Guards the loop below, which would pass without checking anything if the file were missing or
  // empty.
  ASSERT_GT(rows.size(), kKeysTheGameLooksUp.size());
  std::set<std::string> keys;
  for (const auto& row : rows) {
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(row.size(), kColumns) << "row " << row[0];
    // The second member of insert's result is false when the key is already in the set.
    EXPECT_TRUE(keys.insert(row[0]).second) << "duplicate key " << row[0];
    for (std::size_t i = 0; i < row.size(); ++i) EXPECT_FALSE(row[i].empty()) << "row " << row[0] << " cell " << i;
  }
}

// Compares each translation with the English cell of its row for the presence of a mark, not for
// how often it occurs. A mark missing from the English text must be missing from the translations
// too.
TEST_F(PackagedTableTest, EveryTranslationKeepsThePlaceholdersAndMarkup) {
  for (const auto& row : Rows()) {
    // Stops before the indexing below, which relies on cells 1 to 9 being there.
    ASSERT_EQ(row.size(), kColumns);
    for (const char* mark : {"XXX", "YYY", "<<", ">>"}) {
      const bool english = row[1].find(mark) != std::string::npos;
      for (std::size_t i = 2; i < kColumns; ++i)
        EXPECT_EQ(row[i].find(mark) != std::string::npos, english) << "row " << row[0] << " cell " << i << " " << mark;
    }
  }
}

// The skin table's texts are keys; the hell table's names and descriptions,
// and the resource panel's three titles, are their own keys.
TEST_F(PackagedTableTest, HoldsEveryKeyTheGameTheSkinAndTheHellTablesUse) {
  // Starts as a copy of the fixed keys, to which the titles and the name and description of each
  // skin and hell row are added.
  std::vector<std::string> wanted = kKeysTheGameLooksUp;
  for (const char* title : {"体力", "金币", "复活币"}) wanted.push_back(title);
  CSV skins;
  ASSERT_TRUE(skins.loadDataPublic(ReadFile(fs::path(TORVEL_DATA_DIR) / "skin.csv")));
  // Data rows are numbered from 1 to length inclusive.
  for (int row = 1; row <= skins.length; ++row)
    for (const char* column : {"name", "desc"}) wanted.push_back(skins.getString(row, column));
  CSV hell;
  ASSERT_TRUE(hell.loadDataPublic(ReadFile(fs::path(TORVEL_DATA_DIR) / "GradeSetHell.csv")));
  ASSERT_EQ(hell.length, 19);
  for (int row = 1; row <= hell.length; ++row)
    for (const char* column : {"name", "desc"}) wanted.push_back(hell.getString(row, column));
  // Checks that the loops gathered everything: 24 fixed keys, 3 titles, 2 for each skin and 38 for
  // the 19 hell rows.
  ASSERT_EQ(wanted.size(), kKeysTheGameLooksUp.size() + 3u + 2u * skins.length + 2u * hell.length);

  std::set<std::string> keys;
  for (const auto& row : Rows()) keys.insert(row[0]);
  for (const auto& key : wanted) EXPECT_TRUE(keys.count(key)) << "missing key " << key;
}

TEST_F(PackagedTableTest, LoadsCleanlyInEveryLanguage) {
  struct Case {
    const char* locale;
    const char* yes;
  };
  for (const Case& c : {Case{"en", "Yes"}, Case{"de", "Ja"}, Case{"it", "Sì"}, Case{"es", "Sí"}, Case{"pt", "Sim"},
                        Case{"ja", "はい"}, Case{"zh_CN", "是"}, Case{"fr", "Oui"}, Case{"ru", "Да"}}) {
    // The warning check below reads the whole log, so each language has to start with an empty
    // one.
    Debug::ClearLog();
    Application::SetSystemLocale(c.locale);
    auto& m = Manager();
    EXPECT_EQ(m.GetString("Yes"), c.yes) << c.locale;
    // The number must show up in the translated text, which proves that this language's cell has
    // the XXX placeholder.
    EXPECT_EQ(m.GetString("X_DAY", "3").find("3") != std::string::npos, true) << c.locale;
    for (const auto& line : Debug::logList()) EXPECT_EQ(line.find("[Warning]"), std::string::npos) << line;
    Engine::Shutdown();
  }
}
}  // namespace
