// Engine core costs: instantiating a large template through the container, an empty frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/app/Engine.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/log/Log.h"

namespace {

std::filesystem::path MakeAssets() {
  auto dir = std::filesystem::temp_directory_path() / ("fortfire-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir / "bench");
  // 300 objects: 20 groups of 14 children plus their parents, each with a few fields to read.
  nlohmann::json root = {{"name", "Big"}, {"children", nlohmann::json::array()}};
  for (int g = 0; g < 20; ++g) {
    nlohmann::json group = {{"name", "Group" + std::to_string(g)}, {"position", {g, 0, 0}},
                            {"children", nlohmann::json::array()}};
    for (int c = 0; c < 14; ++c)
      group["children"].push_back({{"name", "Item" + std::to_string(c)}, {"position", {0, c, 0}},
                                   {"rotation", {0, c * 10, 0}}, {"scale", {1, 1, 1}}});
    root["children"].push_back(group);
  }
  std::ofstream(dir / "bench/Big.json") << root.dump();
  return dir;
}

void BM_InstantiateTemplate300Objects(benchmark::State& state) {
  auto dir = MakeAssets();
  platform::Engine engine({.headless = true, .assetsDir = dir.string(), .dataDir = (dir / "data").string()});
  auto prefab = engine.Templates().Load("bench/Big");
  auto& container = *engine.ActiveScene().container();
  for (auto _ : state) {
    platform::GameObject* root = container.Instantiate(prefab, nullptr);
    benchmark::DoNotOptimize(root);
    state.PauseTiming();
    platform::Destroy(*root);
    engine.Frame(0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 301);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InstantiateTemplate300Objects)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
  auto dir = MakeAssets();
  platform::Engine engine({.headless = true, .assetsDir = dir.string(), .dataDir = (dir / "data").string()});
  for (auto _ : state) engine.Frame(platform::Engine::HEADLESS_FRAME);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
