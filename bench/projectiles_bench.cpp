// The battle's busiest physics step: 200 shots in flight, each with its look-ahead sphere cast,
// among 24 units whose ragdoll bones are in the world as kinematic triggers.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "ballistics/Projectile.h"
#include "ballistics/ProjectileData.h"
#include "fortress/Unit.h"
#include "fortress/UnitData.h"
#include "platform/app/Engine.h"
#include "platform/core/Scene.h"
#include "platform/data/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/pool/ObjectPool.h"
#include "platform/routine/Time.h"

namespace {

using platform::Vector3;

// Owns the engine and keeps plain pointers to the pool, the bullet data and the shots, which all
// come from that engine and are of use only while it lives.
struct Battle {
  std::unique_ptr<platform::Engine> engine;
  platform::ObjectPool* pool = nullptr;
  const fortfire::ProjectileData* bullet = nullptr;
  std::vector<fortfire::Projectile*> shots;
  std::mt19937 rng{11};

  Battle() {
    platform::Log::SetEcho(false);
    engine = fortfire::bench::HeadlessEngine("fortfire-projectiles-bench-");
    engine->LoadProjectContext("ProjectContext");
    engine->LoadSceneFromTemplate("scenes/RenderDemo");
    // The pool is found in the persistent scene under ProjectContext, so the project context has
    // to be loaded first.
    pool = engine->PersistentScene().Find("ProjectContext/ObjectPool")->GetComponent<platform::ObjectPool>();
    bullet = engine->Assets().Load<fortfire::ProjectileData>("Projectiles/Bullet");
    const char* kinds[] = {"UnitsData/Rifleman", "UnitsData/Sniper", "UnitsData/Tank", "UnitsData/Grenadier"};
    for (int i = 0; i < 24; ++i) {
      auto* kind = engine->Assets().Load<fortfire::UnitData>(kinds[i % 4]);
      // Six units to a row, four rows, 3 units apart: unit 13 has column 1 and row 2, so it stands
      // at x = -4.5, z = 16. The field spans x from -7.5 to 7.5 and z from 10 to 19.
      const Vector3 at(static_cast<float>(i % 6) * 3.0f - 7.5f, 0, static_cast<float>(i / 6) * 3.0f + 10.0f);
      auto* object =
          engine->ActiveScene().container()->Instantiate(kind->Template(), nullptr, at, platform::kIdentityRotation);
      object->GetComponent<fortfire::Unit>()->SetData(kind);
    }
    for (int i = 0; i < 200; ++i)
      shots.push_back(pool->Get("Bullet", {0, 0, 0})->GetComponent<fortfire::Projectile>());
    LaunchAll();
    // One untimed step takes in the new units and shots before measuring starts.
    engine->Frame(platform::Time::FIXED_STEP);
  }
  // Shots cross the unit field just above their heads, so every cast looks among the bones.
  void LaunchAll() {
    // Starts lie at z from 0 to 6, short of the first row at z = 10, and the shots fly towards
    // larger z.
    std::uniform_real_distribution<float> x(-9, 9), z(0, 6);
    // Taken by reference, so that a shot replaced below is also replaced in the list. An inactive
    // one has ended its flight and may not be reused directly; the pool hands out another.
    for (auto*& shot : shots) {
      if (!shot->gameObject().activeSelf()) shot = pool->Get("Bullet", {0, 0, 0})->GetComponent<fortfire::Projectile>();
      shot->transform().SetPosition({x(rng), 2.2f, z(rng)});
      shot->Initialize(bullet, fortfire::FractionSide::PlayerFortress);
      shot->Launch({0, 0.3f, 1}, 12.0f);
    }
  }
};

void BM_ProjectilesFixedStep(benchmark::State& state) {
  Battle battle;
  int steps = 0;
  for (auto _ : state) {
    battle.engine->Frame(platform::Time::FIXED_STEP);
    // Relaunching every 50 steps, untimed, keeps the number in flight near 200 as shots end.
    if (++steps % 50 == 0) {
      state.PauseTiming();
      battle.LaunchAll();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_ProjectilesFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
