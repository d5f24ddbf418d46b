#pragma once
#include <memory>

#include "core/CSV.h"

// The seven packaged configuration tables, each loaded on its first request
// and kept for the life of the process (a missing one stays cached empty and
// is never reloaded), and the row numbers of the tuning values in
// "variable.csv". A tuning value is the cell in column 1 of its row:
// Config::Instance().vardata().getInt(Config::SpiritMax, "NULL"). The rows
// are positional, so the file keeps all 26 rows in this order. A loaded table
// is checked against what the game's readers ask of it (its rows, columns and
// number cells), and each problem is logged once with the file, row and
// column; the cells still read as the miss values. Main thread only.
class Config final {
 public:
  static Config& Instance();

  const CSV& vardata() const { return Load(_vardata, "variable.csv", &CheckVariables); }
  const CSV& skindata() const { return Load(_skindata, "skin.csv", &CheckSkins); }
  const CSV& basedata() const { return Load(_basedata, "GradeSet.csv", &CheckLevels); }
  const CSV& rewardsdata() const { return Load(_rewardsdata, "RewardSet.csv", &CheckRewards); }
  const CSV& helldata() const { return Load(_helldata, "GradeSetHell.csv", &CheckHellStages); }
  // No rule of the game reads these two, so nothing is asked of their cells.
  const CSV& loginrewardsdata() const { return Load(_loginrewardsdata, "login_rewards.csv", nullptr); }
  const CSV& pumpindata() const { return Load(_pumpindata, "pumpin.csv", nullptr); }

  // A row of "variable.csv": a type of its own, so a row number is never
  // taken for the value it names.
  enum class Row : int {};
  // The row number, for reading the table directly.
  static constexpr int RowIndex(Row row) { return static_cast<int>(row); }
  // The tuning value of a "variable.csv" row; a bad cell is logged and reads as 0, like an empty one.
  static int Variable(Row row);
  // Row of "GradeSet.csv" (and "RewardSet.csv") for a level: level modulo 300, plus 1.
  static int LevelRow(int level);
  static constexpr int kLevelRows = 300;
  // Rows of "variable.csv" the game reads.
  static constexpr int kVariableRows = 26;
  // Whether a "skin.csv" skin id names one of the game's skins; logs once per load when not.
  static bool SkinIdInRange(const CSV& skins, int row, int id);

  // Forgets every loaded table so the next request loads again (tests only).
  static void Reset();

  static constexpr Row SpiritMax{1};
  static constexpr Row RespiritTime{2};
  // Row 3 keeps its place and has no reader.
  static constexpr Row ADForSpirit{4};
  static constexpr Row SpiritTradeRate1{5};
  static constexpr Row SpiritTradeRate2{6};
  static constexpr Row SpiritTradeRate3{7};
  static constexpr Row ADForRevive{8};
  static constexpr Row ReviveTradeRate1{9};
  static constexpr Row ReviveTradeRate2{10};
  static constexpr Row ReviveTradeRate3{11};
  static constexpr Row EnterUseSpirit{12};
  static constexpr Row FinishGiveSpirit{13};
  static constexpr Row ADForSpiritMax{14};
  static constexpr Row ADForReviveMax{15};
  static constexpr Row ReviveConfirm{16};
  static constexpr Row DaySpirit{17};
  static constexpr Row ReviveRate{18};
  static constexpr Row ProtectLevel{19};
  static constexpr Row FailBlessCount{20};
  static constexpr Row PumpinBoxCount{21};
  static constexpr Row ShowNoadsCount{22};
  static constexpr Row SkinTestCount{23};
  static constexpr Row GiftStartLevel{24};
  static constexpr Row GiftShowTime{25};
  static constexpr Row ADForReviveLev{26};

 private:
  Config() = default;
  using Check = void (*)(const CSV& table);
  static const CSV& Load(std::unique_ptr<CSV>& table, const char* file, Check check);
  static void CheckVariables(const CSV& table);
  static void CheckSkins(const CSV& table);
  static void CheckLevels(const CSV& table);
  static void CheckRewards(const CSV& table);
  static void CheckHellStages(const CSV& table);

  static inline std::unique_ptr<CSV> _vardata;
  static inline std::unique_ptr<CSV> _skindata;
  static inline std::unique_ptr<CSV> _basedata;
  static inline std::unique_ptr<CSV> _rewardsdata;
  static inline std::unique_ptr<CSV> _helldata;
  static inline std::unique_ptr<CSV> _loginrewardsdata;
  static inline std::unique_ptr<CSV> _pumpindata;
};
