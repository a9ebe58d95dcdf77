// The battle's heaviest frame (two twelve-unit fortresses under fire, 200 shells in the air)
// and whole scripted battles headless: Level01 from the menu, and one level of each kind.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Game.h"
#include "ballistics/Projectile.h"
#include "ballistics/ProjectileData.h"
#include "fortress/Fortress.h"
#include "fortress/Unit.h"
#include "fortress/UnitPlace.h"
#include "fortress/UnitsDataBase.h"
#include "platform/app/Engine.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/pool/ObjectPool.h"
#include "platform/routine/Time.h"
#include "platform/storage/SettingsStore.h"

namespace {

using fortfire::bench::FreshDataDir;
using fortfire::bench::ProjectAssets;

// The main scene with two citadels of twelve units facing each other.
struct Battlefield {
  std::unique_ptr<platform::Engine> engine;
  fortfire::Fortress* west = nullptr;
  fortfire::Fortress* east = nullptr;
  const fortfire::ProjectileData* shell = nullptr;
  std::vector<platform::Ref<fortfire::Projectile>> shells;

  Battlefield() {
    platform::Log::SetEcho(false);
    engine = fortfire::bench::HeadlessEngine("fortfire-battle-bench-", 3);
    engine->SetSceneList({"scenes/Startup", "scenes/Main"});
    engine->LoadProjectContext("ProjectContext");
    engine->LoadSceneNow(1);
    constexpr std::array<const char*, 12> kinds = {"Rifleman", "MachineGunner",  "Grenadier", "Bazooka",
                                                   "Sniper",   "Jeep",           "Tank",      "Artillery",
                                                   "RocketLauncher", "Rifleman", "Grenadier", "Bazooka"};
    west = fortfire::bench::BuildCitadel(*engine, {-60, 0, 0}, platform::kIdentityRotation, kinds);
    east = fortfire::bench::BuildCitadel(*engine, {-60, 0, 58},
                                         platform::Quaternion(glm::radians(platform::Vector3(0, 180, 0))), kinds);
    west->SetTarget(east);
    east->SetTarget(west);
    shell = engine->Assets().Load<fortfire::ProjectileData>("Projectiles/Shell");
    engine->StepFrames(2);
  }

  // Keeps 200 shells in the air over the field, high enough to stay up for seconds.
  void TopUpShells() {
    std::erase_if(shells, [](const platform::Ref<fortfire::Projectile>& p) { return !p || !p->IsFlying(); });
    auto* pool = engine->ProjectContainer().TryResolve<platform::ObjectPool>();
    static std::mt19937 random(5);
    std::uniform_real_distribution<float> spread(-20.0f, 20.0f);
    while (shells.size() < 200 && pool) {
      const platform::Vector3 from(-60 + spread(random), 30, 29 + spread(random));
      auto* object = pool->Get(shell->PoolName(), from);
      auto* projectile = object ? object->GetComponent<fortfire::Projectile>() : nullptr;
      if (!projectile) break;
      projectile->Initialize(shell, fortfire::FractionSide::PlayerHelperFortress);
      projectile->Launch(glm::normalize(platform::Vector3(spread(random) * 0.01f, 1, spread(random) * 0.01f)), 25.0f);
      shells.emplace_back(projectile);
    }
  }
};

void BM_BattleHeaviestFrame(benchmark::State& state) {
  Battlefield field;
  const platform::Vector3 aim = glm::normalize(platform::Vector3(0, 1, 1));
  size_t flying = 0;
  for (auto _ : state) {
    state.PauseTiming();
    field.TopUpShells();
    if (!field.west->IsAttacks()) field.west->TryAttack(aim, 24.0f);
    if (!field.east->IsAttacks()) field.east->TryAttack(glm::normalize(platform::Vector3(0, 1, -1)), 24.0f);
    flying = field.shells.size();
    state.ResumeTiming();
    field.engine->StepFrames(1);
  }
  state.counters["shells"] = static_cast<double>(flying);
  state.counters["units"] = static_cast<double>(field.west->Units().size() + field.east->Units().size());
}
BENCHMARK(BM_BattleHeaviestFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// One diagonal pull a turn for `player` until the battle ends or `turns` are played.
void PullEachTurn(platform::ScriptDriver& driver, const std::string& player, int turns) {
  for (int turn = 0; turn < turns; ++turn) {
    if (driver.Run("wait-until Game/GameState GameStateController IsPlaying true 0")["ok"] != true) break;
    if (driver.Run("wait-until " + player + " PlayerFortressController IsCanAttack true 60")["ok"] != true) break;
    driver.Run("press 270 480");
    driver.Run("move 170 380");
    driver.Run("wait 0.1");
    driver.Run("release");
  }
}

// Level01 from the menu to its end as a script plays it: six units bought for ads, one pull a
// turn. Reports game seconds per wall second.
void BM_BattleScriptedLevel01(benchmark::State& state) {
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    platform::Log::SetEcho(false);
    fortfire::Game game(platform::EngineOptions{.headless = true, .assetsDir = ProjectAssets(),
                                                .dataDir = FreshDataDir("fortfire-battle-run-").string(), .seed = 7});
    platform::ScriptDriver driver(game.engine());
    const auto start = std::chrono::steady_clock::now();
    driver.Run("ads rewarded complete");
    driver.Run("wait-until Canvas/BuyUnitButton GameObject activeInHierarchy true 20");
    for (int i = 0; i < 6; ++i) {
      driver.Run("tap Canvas/BuyUnitButton/Content");
      driver.Run("wait 7.5");
    }
    driver.Run("tap Canvas/StartButton");
    PullEachTurn(driver, "LevelsParent/Level01/Player", 20);
    driver.Run("wait-until Game/GameState GameStateController IsEnded true 60");
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds += platform::Time::time();
  }
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BattleScriptedLevel01)->Unit(benchmark::kMillisecond)->Iterations(1);

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A saved game at level `number` with `units` on the first places, started and played to its end
// by one diagonal pull a turn; reports game seconds per second of the process's CPU time, which
// a loaded machine disturbs less than wall time (run it pinned to one core).
void PlayScriptedLevel(benchmark::State& state, int number, const std::string& name,
                       const std::vector<std::string>& units) {
  double gameSeconds = 0, cpuSeconds = 0;
  for (auto _ : state) {
    platform::Log::SetEcho(false);
    const std::filesystem::path dir = FreshDataDir("fortfire-battle-level-");
    {
      platform::SettingsStore settings(dir);
      settings.SetInt("CurrentLevel", number);
      settings.SetInt("PlayingLevel", number);
      for (size_t i = 0; i < units.size(); ++i) settings.SetString("Saved Unit " + std::to_string(i + 1), units[i]);
    }
    fortfire::Game game(platform::EngineOptions{
        .headless = true, .assetsDir = ProjectAssets(), .dataDir = dir.string(), .seed = 11});
    platform::ScriptDriver driver(game.engine());
    const double start = ProcessCpuSeconds();
    driver.Run("wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 10");
    driver.Run("tap Canvas/StartButton");
    driver.Run("wait-until Game/GameState GameStateController IsPlaying true 3");
    const std::string player = "LevelsParent/" + name + "/Player";
    PullEachTurn(driver, player, 15);
    driver.Run("wait-until Game/GameState GameStateController IsEnded true 60");
    cpuSeconds += ProcessCpuSeconds() - start;
    gameSeconds += platform::Time::time();
  }
  state.counters["game_s_per_cpu_s"] = gameSeconds / cpuSeconds;
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
}

// One level of each kind, each with a base of units fitting its place in the campaign: the
// first level by day, an ordinary dusk level, an ordinary night level with its lamps, and the
// first boss fight.
void BM_HeadlessBattleDayLevel01(benchmark::State& state) {
  PlayScriptedLevel(state, 1, "Level01", {"Rifleman", "Rifleman", "Rifleman", "Rifleman"});
}
BENCHMARK(BM_HeadlessBattleDayLevel01)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HeadlessBattleDuskLevel03(benchmark::State& state) {
  PlayScriptedLevel(state, 3, "Level03", {"Rifleman", "Rifleman", "Grenadier", "Grenadier", "MachineGunner"});
}
BENCHMARK(BM_HeadlessBattleDuskLevel03)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HeadlessBattleNightLevel05(benchmark::State& state) {
  PlayScriptedLevel(state, 5, "Level05",
                    {"Sniper", "Bazooka", "Grenadier", "Grenadier", "MachineGunner", "Rifleman"});
}
BENCHMARK(BM_HeadlessBattleNightLevel05)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HeadlessBattleBossLevel06(benchmark::State& state) {
  PlayScriptedLevel(state, 6, "Level06",
                    {"Sniper", "Bazooka", "Bazooka", "Grenadier", "Grenadier", "MachineGunner"});
}
BENCHMARK(BM_HeadlessBattleBossLevel06)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
