#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/store/SettingsStore.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
// A real settings.db in a fresh temporary folder, removed afterwards.
class TempStore {
 public:
  TempStore() {
    store.Open(scratch_.path() / "settings.db");
    for (int i = 0; i < 100; ++i) store.SetInt("key" + std::to_string(i), i);
  }
  ~TempStore() { store.Close(); }
  SettingsStore store;

 private:
  ScratchDir scratch_{"bench-store"};
};

// One committed integer write to the file (target: under 50 µs).
void BM_SettingsStoreCommittedSetInt(benchmark::State& state) {
  TempStore t;
  int i = 0;
  for (auto _ : state) t.store.SetInt("currentCoin", ++i);
  state.counters["persistent"] = t.store.persistent();
}
BENCHMARK(BM_SettingsStoreCommittedSetInt)->Unit(benchmark::kMicrosecond);

// One committed text write of a 20-entry list (target: under 50 µs).
void BM_SettingsStoreCommittedSetString(benchmark::State& state) {
  TempStore t;
  std::string list = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
  int i = 0;
  for (auto _ : state) {
    list[0] = static_cast<char>('0' + (++i % 10));
    t.store.SetString("strShopData", list);
  }
}
BENCHMARK(BM_SettingsStoreCommittedSetString)->Unit(benchmark::kMicrosecond);

// One integer read among 100 keys (target: under 1 µs).
void BM_SettingsStoreGetInt(benchmark::State& state) {
  TempStore t;
  t.store.SetInt("currentCoin", 7);
  for (auto _ : state) benchmark::DoNotOptimize(t.store.GetInt("currentCoin"));
}
BENCHMARK(BM_SettingsStoreGetInt)->Unit(benchmark::kNanosecond);
}  // namespace
