// Pool costs: one take and return of a pooled shell with a few components, as the battle does
// hundreds of times a volley.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "platform/app/Engine.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/di/Container.h"
#include "platform/pool/ObjectPool.h"

namespace {

// Writes a small asset folder of its own, a shell template and a level holding the pool, so the
// result does not depend on the game's data.
void BM_PoolTakeAndReturn(benchmark::State& state) {
  const auto base =
      std::filesystem::temp_directory_path() / ("fortfire-pool-bench-" + std::to_string(std::random_device{}()));
  // This makes the assets folder too, where the level's file goes.
  std::filesystem::create_directories(base / "assets" / "fx");
  std::filesystem::create_directories(base / "data");
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the engine reads it.
  std::ofstream(base / "assets" / "fx" / "Shell.json")
      << R"({"name": "Shell", "components": [{"type": "SphereCollider", "_radius": 0.2}, {"type": "Rigidbody"}],
            "children": [{"name": "Trail"},
                         {"name": "Body", "components": [{"type": "MeshRenderer", "_mesh": "Sphere"}]}]})";
  std::ofstream(base / "assets" / "Level.json")
      << R"({"name": "Level", "children": [{"name": "Pool", "components": [{"type": "ObjectPool",
            "_pools": [{"name": "shells", "template": "fx/Shell", "preload": 4}]}]}]})";
  {
    // The engine lives in an inner block so that it is gone before its folders are removed below.
    platform::Engine engine(platform::EngineOptions{
        .headless = true, .assetsDir = (base / "assets").string(), .dataDir = (base / "data").string()});
    engine.LoadSceneFromTemplate("Level");
    auto* pool = engine.ActiveScene().Find("Pool")->GetComponent<platform::ObjectPool>();
    int step = 0;
    for (auto _ : state) {
      platform::GameObject* shell = pool->Get("shells", {static_cast<float>(step++ % 10), 2, 0});
      benchmark::DoNotOptimize(shell);
      // Returned in the same pass, so one shell is out at a time against the four preloaded.
      pool->Release(*shell);
    }
  }
  std::filesystem::remove_all(base);
}
BENCHMARK(BM_PoolTakeAndReturn)->Unit(benchmark::kMicrosecond);

}  // namespace
