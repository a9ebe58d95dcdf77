// Designer data costs: building templates whose instances nest, and reading JSON text with the
// engine's nesting limit.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/app/Engine.h"
#include "platform/data/JsonText.h"
#include "platform/data/TemplateLibrary.h"

namespace {

// levels of templates, each holding eight instances of the next; the last holds eight leaves.
std::filesystem::path MakeNestedAssets(int levels) {
  auto dir = std::filesystem::temp_directory_path() / ("fortfire-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir / "nest");
  for (int level = 0; level < levels; ++level) {
    nlohmann::json node = {{"name", "L" + std::to_string(level)}, {"children", nlohmann::json::array()}};
    for (int i = 0; i < 8; ++i) {
      if (level + 1 < levels)
        node["children"].push_back({{"template", "nest/L" + std::to_string(level + 1)},
                                    {"name", "c" + std::to_string(i)},
                                    {"position", {i, 0, 0}}});
      else
        node["children"].push_back({{"name", "leaf"}, {"position", {0, i, 0}}});
    }
    std::ofstream(dir / ("nest/L" + std::to_string(level) + ".json")) << node.dump();
  }
  return dir;
}

// Objects per second stay level as the nesting deepens: the cost is linear in what is built.
void BM_BuildNestedInstances(benchmark::State& state) {
  const int levels = static_cast<int>(state.range(0));
  auto dir = MakeNestedAssets(levels);
  {
    platform::Engine engine({.headless = true, .assetsDir = dir.string(), .dataDir = (dir / "data").string()});
    auto prefab = engine.Templates().Load("nest/L0");
    const size_t objects = engine.Templates().ObjectCount(prefab);
    auto& container = *engine.ActiveScene().container();
    for (auto _ : state) {
      platform::GameObject* root = container.Instantiate(prefab, nullptr);
      benchmark::DoNotOptimize(root);
      state.PauseTiming();
      platform::Destroy(*root);
      engine.Frame(0);
      state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * objects));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BuildNestedInstances)->DenseRange(2, 4)->Unit(benchmark::kMicrosecond);

// Refusing a template that would multiply into millions of objects costs a count of its files.
void BM_RefuseTemplatePastTheObjectBudget(benchmark::State& state) {
  auto dir = MakeNestedAssets(7);
  {
    platform::Engine engine({.headless = true, .assetsDir = dir.string(), .dataDir = (dir / "data").string()});
    auto prefab = engine.Templates().Load("nest/L0");
    auto& container = *engine.ActiveScene().container();
    for (auto _ : state) {
      try {
        container.Instantiate(prefab, nullptr);
        state.SkipWithError("the template was built");
        break;
      } catch (const platform::DataError&) {
      }
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RefuseTemplatePastTheObjectBudget)->Unit(benchmark::kMicrosecond);

std::string LargeDocument() {
  nlohmann::json doc = nlohmann::json::array();
  for (int i = 0; i < 5000; ++i)
    doc.push_back({{"name", "Item " + std::to_string(i)}, {"position", {i, 0.5, -i}}, {"tags", {"a[", "b{", "c"}}});
  return doc.dump();
}

// The nesting check before parsing, against the parse alone.
void BM_ParseJsonWithNestingLimit(benchmark::State& state) {
  const std::string text = LargeDocument();
  for (auto _ : state) benchmark::DoNotOptimize(platform::ParseJson(text, "bench.json"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseJsonWithNestingLimit)->Unit(benchmark::kMicrosecond);

void BM_ParseJsonLibraryOnly(benchmark::State& state) {
  const std::string text = LargeDocument();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseJsonLibraryOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
