#include <benchmark/benchmark.h>

#include <string>

#include "core/CSV.h"

namespace {
// A level table of the shipped shape: 300 rows, the ten tier columns and the
// text columns, about 15 kB.
std::string LevelTable() {
  std::string text =
      "id,manual,degree1,degree2,degree3,degree4,degree5,degree6,degree7,degree8,degree9,degree10,"
      "type,color,boost\n";
  for (int row = 1; row <= 300; ++row) {
    text.append(std::to_string(row)).append(",");
    if (row % 25 == 0) text.append("1:0:0#2:3:45#3:1:90#4:2:135");
    for (int tier = 1; tier <= 10; ++tier) text.append(",").append(std::to_string((row * 7 + tier * 3) % 9));
    text.append(",").append(std::to_string(row % 3));
    text.append(",").append(std::to_string(row % 10));
    text.append(",0#0#").append(std::to_string(row % 4)).append("\n");
  }
  return text;
}

// Parsing the whole level table, as the first level start does (target: well under 1 ms).
void BM_ParseLevelTable300Rows(benchmark::State& state) {
  const std::string text = LevelTable();
  for (auto _ : state) {
    CSV csv;
    benchmark::DoNotOptimize(csv.loadDataPublic(text));
    benchmark::DoNotOptimize(csv.length);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseLevelTable300Rows)->Unit(benchmark::kMicrosecond);

// 10,000 integer look-ups by column name: each repeats the header search,
// as the readers do (a level build reads a few dozen).
void BM_GetInt10000ByName(benchmark::State& state) {
  CSV csv;
  csv.loadDataPublic(LevelTable());
  const char* columns[] = {"degree1", "degree5", "degree10", "type", "color"};
  for (auto _ : state) {
    long sum = 0;
    for (int i = 0; i < 10000; ++i) sum += csv.getInt(1 + i % 300, columns[i % 5]);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_GetInt10000ByName)->Unit(benchmark::kMicrosecond);
}  // namespace
