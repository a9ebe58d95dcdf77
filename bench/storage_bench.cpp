#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/storage/SettingsStore.h"

// One committed settings write, as the game makes whenever a unit moves or coins change.
static void BM_SettingsStoreWrite(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "fortfire-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("cannot create a temporary folder");
    return;
  }
  {
    platform::SettingsStore store(pattern);
    int value = 0;
    for (auto _ : state) store.SetInt("Coins", ++value);
    state.SetItemsProcessed(state.iterations());
  }
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_SettingsStoreWrite);
