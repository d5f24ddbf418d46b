#pragma once
#include <memory>

#include "core/CSV.h"

// The seven packaged configuration tables, each loaded on its first request
// and kept for the life of the process (a missing one stays cached empty and
// is never reloaded), and the row numbers of the tuning values in
// "variable.csv". A tuning value is the cell in column 1 of its row:
// Config::Instance().vardata().getInt(Config::SpiritMax, "NULL"). The rows
// are positional, so the file keeps all 26 rows in this order. Main thread only.
class Config final {
 public:
  static Config& Instance();

  const CSV& vardata() const { return Load(_vardata, "variable.csv"); }
  const CSV& skindata() const { return Load(_skindata, "skin.csv"); }
  const CSV& basedata() const { return Load(_basedata, "GradeSet.csv"); }
  const CSV& rewardsdata() const { return Load(_rewardsdata, "RewardSet.csv"); }
  const CSV& helldata() const { return Load(_helldata, "GradeSetHell.csv"); }
  const CSV& loginrewardsdata() const { return Load(_loginrewardsdata, "login_rewards.csv"); }
  const CSV& pumpindata() const { return Load(_pumpindata, "pumpin.csv"); }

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
  static const CSV& Load(std::unique_ptr<CSV>& table, const char* file);

  static inline std::unique_ptr<CSV> _vardata;
  static inline std::unique_ptr<CSV> _skindata;
  static inline std::unique_ptr<CSV> _basedata;
  static inline std::unique_ptr<CSV> _rewardsdata;
  static inline std::unique_ptr<CSV> _helldata;
  static inline std::unique_ptr<CSV> _loginrewardsdata;
  static inline std::unique_ptr<CSV> _pumpindata;
};
