#include "core/Config.h"

Config& Config::Instance() {
  static Config instance;
  return instance;
}

const CSV& Config::Load(std::unique_ptr<CSV>& table, const char* file, Check check) {
  if (!table) {
    table = std::make_unique<CSV>();
    // A missing table is logged by the loader and stays cached empty: its
    // lookups give the miss values, and nothing is reloaded.
    if (table->loadFileFromResources(file) && check) check(*table);
  }
  return *table;
}

int Config::Variable(Row row) { return Instance().vardata().getIntOr(RowIndex(row), "NULL", 0); }

int Config::LevelRow(int level) {
  // A negative level (a bad stored value) must still land on a real row.
  const int wrapped = ((level % kLevelRows) + kLevelRows) % kLevelRows;
  return wrapped + 1;
}

void Config::Reset() {
  _vardata.reset();
  _skindata.reset();
  _basedata.reset();
  _rewardsdata.reset();
  _helldata.reset();
  _loginrewardsdata.reset();
  _pumpindata.reset();
}
