// Engine core costs: instantiating a large template through the container, an empty frame,
// building and tearing down a wide family, a routine's whole life, raising an event.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/app/Engine.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/events/Event.h"
#include "platform/routine/Routine.h"
#include "platform/routine/Time.h"
#include "platform/log/Log.h"

#include "../tests/platform/routine/TimeTestAccess.h"  // the scheduler benchmark steps the clock itself

namespace {

// Writes one template file into a new temporary folder and returns that folder. The benchmarks put
// the engine's data folder inside it too, so a single remove_all at their end clears both.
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
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // an engine loads it.
  std::ofstream(dir / "bench/Big.json") << root.dump();
  return dir;
}

// Times only the Instantiate call. Destroying the copy and running the frame that disposes of it
// happen with the timer paused; without them the copies would pile up in the scene and later
// iterations would run against a fuller one.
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
  // The root counts as well: 1 + 20 * (1 + 14) = 301 objects.
  state.SetItemsProcessed(state.iterations() * 301);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InstantiateTemplate300Objects)->Unit(benchmark::kMicrosecond);

// The template is written but never loaded, so this is the cost of a frame with nothing added to
// the scene, a baseline for the benchmarks that step frames inside their timing.
void BM_EmptyFrame(benchmark::State& state) {
  auto dir = MakeAssets();
  platform::Engine engine({.headless = true, .assetsDir = dir.string(), .dataDir = (dir / "data").string()});
  for (auto _ : state) engine.Frame(platform::Engine::HEADLESS_FRAME);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// A minimal behaviour with three uses here: a component to attach to many children, an owner for
// routines, and an event subscriber whose sum shows how often it was called.
class Ticker : public platform::Behaviour {
 public:
  int ticks = 0;
  void OnTick(int v) { ticks += v; }
};

// One parent with many children, each with a behaviour: made, then destroyed at the frame's end.
void BM_BuildAndDestroyChildren(benchmark::State& state) {
  auto dir = MakeAssets();
  platform::Engine engine({.headless = true, .assetsDir = dir.string(), .dataDir = (dir / "data").string()});
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto& parent = engine.CreateObject("Parent");
    for (int i = 0; i < count; ++i)
      engine.CreateObject("Child", &parent.transform()).AddComponent<Ticker>();
    // Destroying the parent takes its children along. Unlike in the template benchmark the timer
    // keeps running, so teardown is part of the result.
    platform::Destroy(parent);
    engine.Frame(0);
  }
  // Counts children only, not the parent. Comparing the rates for 2000 and 20000 shows whether the
  // cost per child grows with the family.
  state.SetItemsProcessed(state.iterations() * count);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BuildAndDestroyChildren)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Adds to the counter only after the second wait, so an unfinished routine leaves no mark. The
// coroutine keeps just the pointer, so the int must outlive it.
platform::Routine TwoFrames(int* done) {
  co_await platform::NextFrame();
  co_await platform::NextFrame();
  ++*done;
}

// A routine started on a behaviour and run to its end (two frame waits), frames included.
void BM_RoutineStartToEnd(benchmark::State& state) {
  auto dir = MakeAssets();
  platform::Engine engine({.headless = true, .assetsDir = dir.string(), .dataDir = (dir / "data").string()});
  auto& owner = engine.CreateObject("Owner").AddComponent<Ticker>();
  int done = 0;
  for (auto _ : state) {
    owner.StartRoutine(TwoFrames(&done));
    engine.Frame(platform::Engine::HEADLESS_FRAME);
    engine.Frame(platform::Engine::HEADLESS_FRAME);
  }
  // Two frames an iteration must be enough for each routine: 1000 iterations have to leave done at
  // 1000, and a routine still waiting leaves it short.
  if (done != static_cast<int>(state.iterations())) state.SkipWithError("a routine did not finish");
  state.SetItemsProcessed(state.iterations());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RoutineStartToEnd)->Unit(benchmark::kMicrosecond);

// The same without the frames around it: the scheduler's own cost for one routine's life.
void BM_RoutineSchedulerStartToEnd(benchmark::State& state) {
  platform::RoutineScheduler routines;
  // No engine or behaviour exists here, so Start is given this shared byte and its address
  // instead. It is held until the loop is over.
  auto life = std::make_shared<char>(0);
  int done = 0;
  // The clock is static and shared by the whole process, so it is reset before this benchmark
  // steps it by hand.
  platform::TimeTestAccess::Reset();
  auto tick = [&routines] {
    // The clock steps first, so that Tick receives the number of the frame just begun.
    platform::TimeTestAccess::BeginFrame(0, 0);
    routines.Tick(0, platform::Time::frameCount());
  };
  for (auto _ : state) {
    routines.Start(TwoFrames(&done), life, life.get());
    tick();
    tick();
  }
  if (done != static_cast<int>(state.iterations())) state.SkipWithError("a routine did not finish");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoutineSchedulerStartToEnd)->Unit(benchmark::kNanosecond);

// One event raised to 100 subscribers (behaviours, by method).
void BM_RaiseEventTo100Subscribers(benchmark::State& state) {
  auto dir = MakeAssets();
  platform::Engine engine({.headless = true, .assetsDir = dir.string(), .dataDir = (dir / "data").string()});
  // Declared after the engine, so it is destroyed before it.
  platform::Event<int> event;
  std::vector<Ticker*> tickers;
  for (int i = 0; i < 100; ++i) {
    tickers.push_back(&engine.CreateObject("T").AddComponent<Ticker>());
    event.Subscribe(tickers.back(), &Ticker::OnTick);
  }
  for (auto _ : state) event.Raise(1);
  // Each raise adds 1, so the first subscriber's sum must equal the number of raises. The other 99
  // are not checked.
  if (tickers.front()->ticks != static_cast<int>(state.iterations())) state.SkipWithError("a subscriber was missed");
  // An item is one subscriber call, while the reported time is for a whole raise to all 100.
  state.SetItemsProcessed(state.iterations() * 100);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RaiseEventTo100Subscribers)->Unit(benchmark::kNanosecond);

}  // namespace
