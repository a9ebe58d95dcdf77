// A shipped level's battle frame as the player sees it, drawn offscreen by Mesa at 540x960: the
// saved game starts the level, and a pull each few seconds keeps shots flying and the camera on
// the move through aiming, volleys and the enemy's turns. One of each kind of level: by day, at
// dusk, at night with its lamps, a campaign boss fight and a bonus one.
//
// Mesa's software rasteriser draws on threads of its own, so the figure that counts is the
// process's CPU time a frame (cpu_ms_per_frame, all threads), not the benchmark's own time: at
// 60 frames a second, one core is 16.7 ms a frame. Pin it to two cores (taskset -c 2,3).
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <ctime>
#include <string>

#include "app/Game.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/SettingsStore.h"

namespace {

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

enum class LevelKind { Ordinary, Boss };

void RunLevelFrame(benchmark::State& state, LevelKind kind, int number) {
  platform::Log::SetEcho(false);
  const auto dir = fortfire::bench::FreshDataDir("fortfire-level-frame-");
  {
    platform::SettingsStore settings(dir);
    for (const char* lesson : {"BuymentTutorialComplete", "MergeTutorialComplete", "NukeTutorialComplete"})
      settings.SetInt(lesson, 1);
    if (kind == LevelKind::Ordinary) {
      settings.SetInt("CurrentLevel", number);
      settings.SetInt("PlayingLevel", number);
    } else {
      settings.SetInt("Is nextLevelBonus", 1);
      settings.SetInt("CurrentBossLevel", number);
    }
    const char* units[] = {"Sniper", "Bazooka", "Bazooka", "Grenadier", "Grenadier", "MachineGunner"};
    for (int i = 0; i < 6; ++i) settings.SetString("Saved Unit " + std::to_string(i + 1), units[i]);
  }
  fortfire::Game game(platform::EngineOptions{
      .headless = true, .assetsDir = fortfire::bench::ProjectAssets(), .dataDir = dir.string(), .seed = 5});
  auto* render = game.engine().GetModule<platform::RenderSystem>();
  if (!render || !render->OpenOffscreen(540, 960)) {
    state.SkipWithError(("no offscreen GL context: " + (render ? render->lastError() : std::string("none"))).c_str());
    return;
  }
  platform::ScriptDriver driver(game.engine());
  for (const char* line : {"wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 30",
                           "tap Canvas/StartButton", "wait-until Game/GameState GameStateController IsPlaying true 10",
                           "wait 2"})
    if (driver.Run(line)["ok"] != true) {
      state.SkipWithError(("the level did not start: " + driver.ErrorLine()).c_str());
      return;
    }
  double cpu = 0;
  long frames = 0;
  for (auto _ : state) {
    // A short pull now and then, untimed: ignored while the player may not shoot. Its volley
    // falls short, so the battle goes on (a full one would win the level and leave its result).
    if (frames % 180 == 0) {
      state.PauseTiming();
      for (const char* line : {"press 270 480", "move 250 460", "wait 0.1", "release"}) driver.Run(line);
      state.ResumeTiming();
    }
    const double start = ProcessCpuSeconds();
    game.engine().Frame(platform::Engine::HEADLESS_FRAME);
    // Offscreen nothing waits for the picture, and the next frame's clear would drop it undrawn.
    render->Finish();
    cpu += ProcessCpuSeconds() - start;
    ++frames;
  }
  state.counters["cpu_ms_per_frame"] = 1000.0 * cpu / static_cast<double>(frames);
}

void BM_LevelFrameDayLevel01(benchmark::State& state) { RunLevelFrame(state, LevelKind::Ordinary, 1); }
BENCHMARK(BM_LevelFrameDayLevel01)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

void BM_LevelFrameDuskLevel03(benchmark::State& state) { RunLevelFrame(state, LevelKind::Ordinary, 3); }
BENCHMARK(BM_LevelFrameDuskLevel03)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

void BM_LevelFrameNightLevel05(benchmark::State& state) { RunLevelFrame(state, LevelKind::Ordinary, 5); }
BENCHMARK(BM_LevelFrameNightLevel05)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

// The campaign's first boss fight, at dusk.
void BM_LevelFrameBossLevel06(benchmark::State& state) { RunLevelFrame(state, LevelKind::Ordinary, 6); }
BENCHMARK(BM_LevelFrameBossLevel06)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

// A bonus boss fight, between campaign levels.
void BM_LevelFrameBonusBoss01(benchmark::State& state) { RunLevelFrame(state, LevelKind::Boss, 1); }
BENCHMARK(BM_LevelFrameBonusBoss01)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

}  // namespace
