// One attack of a fortress of twelve units at the shipped citadel of twelve: the aimed path,
// the search for aim points along it and the launch of every unit's first volley shot.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <filesystem>
#include <memory>
#include <random>

#include "fortress/Fortress.h"
#include "fortress/Unit.h"
#include "fortress/UnitPlace.h"
#include "fortress/UnitsDataBase.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/services/PlatformServices.h"
#include "platform/storage/SettingsStore.h"

namespace {

struct Siege {
  std::unique_ptr<platform::Engine> engine;
  fortfire::Fortress* attacker = nullptr;
  fortfire::Fortress* defender = nullptr;

  Siege() {
    platform::Log::SetEcho(false);
    engine = fortfire::bench::HeadlessEngine("fortfire-attack-bench-");
    engine->LoadProjectContext("ProjectContext");
    engine->LoadSceneFromTemplate("scenes/RenderDemo");
    // The last level's citadel with its twelve kinds, once on each side.
    constexpr std::array<const char*, 12> kinds = {"Bazooka", "Tank",      "Tank",           "Bazooka",
                                                   "Sniper",  "Jeep",      "Jeep",           "Sniper",
                                                   "Artillery", "RocketLauncher", "Artillery", "Helicopter"};
    defender = fortfire::bench::BuildCitadel(*engine, {0, 0, 58},
                                             platform::Quaternion(glm::radians(platform::Vector3(0, 180, 0))), kinds);
    attacker = fortfire::bench::BuildCitadel(*engine, {0, 0, 0}, platform::kIdentityRotation, kinds);
    attacker->SetTarget(defender);
    engine->StepFrames(2);
  }
};

void BM_FortressAttackOfTwelveUnits(benchmark::State& state) {
  Siege siege;
  const platform::Vector3 aim = glm::normalize(platform::Vector3(0, 1, 1));
  for (auto _ : state) {
    siege.attacker->TryAttack(aim, 24.0f);
    benchmark::DoNotOptimize(siege.attacker->IsAttacks());
    state.PauseTiming();
    // Let the volley land so the next attack starts from rest.
    for (int i = 0; i < 1200 && siege.attacker->IsAttacks(); ++i) siege.engine->StepFrames(1);
    state.ResumeTiming();
  }
  state.counters["units"] = static_cast<double>(siege.attacker->Units().size());
}
BENCHMARK(BM_FortressAttackOfTwelveUnits)->Unit(benchmark::kMicrosecond)->Iterations(30);

void BM_FortressAttackAimPointSearch(benchmark::State& state) {
  Siege siege;
  const fortfire::Trajectory path(siege.attacker->TrajectorySourcePoint(), glm::normalize(platform::Vector3(0, 1, 1)),
                                  24.0f, siege.attacker->HitLayers(), 150, 0.1f);
  for (auto _ : state) benchmark::DoNotOptimize(siege.attacker->GetAimPoints(path));
}
BENCHMARK(BM_FortressAttackAimPointSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
