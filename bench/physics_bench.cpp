// Physics costs: an aim trajectory with all its line casts, a physics step full of bodies, and
// one frame's worth of projectile sphere casts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "ballistics/Trajectory.h"
#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/fracture/Fracturable.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/fracture/ConvexPolyhedron.h"
#include "platform/fracture/FractureCutter.h"
#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"

namespace {

using platform::Vector3;

// Gives each benchmark a headless engine that reads the project's own assets. The random suffix
// keeps the data folder apart from those of other benchmarks and earlier runs.
std::unique_ptr<platform::Engine> MakeEngine() {
  auto dir =
      std::filesystem::temp_directory_path() / ("fortfire-physics-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  return std::make_unique<platform::Engine>(platform::EngineOptions{
      .headless = true, .assetsDir = (std::filesystem::path(FORTFIRE_SOURCE_DIR) / "assets").string(),
      .dataDir = dir.string()});
}

// 500 crates and walls of assorted sizes scattered over a 200 x 200 field.
void BuildField(platform::Engine& engine) {
  // The fixed seed makes the same field on each run, so timings can be compared.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> place(-100, 100), size(0.5f, 4.0f);
  for (int i = 0; i < 500; ++i) {
    auto& go = engine.CreateObject("Crate" + std::to_string(i));
    const Vector3 s(size(rng), size(rng), size(rng));
    // Half the height as y stands each crate on y = 0: one 3 units high has its centre at 1.5.
    go.transform().SetPosition({place(rng), s.y * 0.5f, place(rng)});
    go.AddComponent<platform::BoxCollider>().SetSize(s);
  }
  // The callers cast straight after this without running a frame, so the crates' new positions
  // have to reach the physics here.
  platform::Physics::SyncTransforms();
}

void BM_Trajectory150SamplesWith149LineCastsIn500Colliders(benchmark::State& state) {
  auto engine = MakeEngine();
  BuildField(*engine);
  // Over the field and beyond it: nothing is hit, so every sample and cast is made.
  const Vector3 source(-100, 5, -100), direction = glm::normalize(Vector3(1, 1.414f, 1));
  size_t points = 0;
  for (auto _ : state) {
    fortfire::Trajectory t(source, direction, 50, platform::LayerMask::All(), 150, 0.1f);
    points = t.Points().size();
    benchmark::DoNotOptimize(points);
  }
  // As nothing is hit, this should read 150; a lower count would mean the path was cut short and
  // the time covers less work.
  state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_Trajectory150SamplesWith149LineCastsIn500Colliders)->Unit(benchmark::kMicrosecond);

void BM_FixedStepWith300DynamicBodies(benchmark::State& state) {
  auto engine = MakeEngine();
  auto& ground = engine->CreateObject("Ground");
  // The box is 1 unit thick, so a centre at -0.5 puts its top at y = 0.
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<platform::BoxCollider>().SetSize({60, 1, 60});
  std::vector<platform::Rigidbody*> bodies;
  std::vector<Vector3> starts;
  for (int i = 0; i < 300; ++i) {
    auto& go = engine->CreateObject("Ball" + std::to_string(i));
    // Three layers of 10 x 10 balls. Ball 257 has column 7, row 5 and layer 2, which gives (2.7,
    // 3.4, 0.5). A spacing of 1.1 or more against a diameter of 1 leaves the balls apart at the
    // start.
    const Vector3 p(static_cast<float>(i % 10) * 1.1f - 5.0f, 1.0f + static_cast<float>(i / 100) * 1.2f,
                    static_cast<float>((i / 10) % 10) * 1.1f - 5.0f);
    go.transform().SetPosition(p);
    go.AddComponent<platform::SphereCollider>().SetRadius(0.5f);
    bodies.push_back(&go.AddComponent<platform::Rigidbody>());
    // The small shift puts stacked balls out of line, so that the columns topple rather than
    // balance: balls 0, 100 and 200 start 0, 0.02 and 0.04 to the side. It is 0.06 at most, less
    // than the 0.1 gap between neighbours.
    starts.push_back(p + Vector3(0.01f * static_cast<float>(i % 7), 0, 0));
  }
  auto* physics = engine->GetModule<platform::PhysicsWorld>();
  int steps = 0;
  for (auto _ : state) {
    // The count is raised after the test, so the very first pass also resets the pile and every
    // run of 100 steps begins from the shifted starts.
    if (steps++ % 100 == 0) {
      // Start the pile again before it falls asleep.
      state.PauseTiming();
      for (size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->transform().SetPosition(starts[i]);
        // Replaces the speed left over from the last 100 steps, so each fall starts alike.
        bodies[i]->SetVelocity({0, -1, 0});
      }
      state.ResumeTiming();
    }
    // Called directly rather than through a frame, so that only the physics step is timed.
    physics->OnFixedStep(0.02f);
  }
}
BENCHMARK(BM_FixedStepWith300DynamicBodies)->Unit(benchmark::kMicrosecond);

void BM_200ProjectileSphereCasts(benchmark::State& state) {
  auto engine = MakeEngine();
  BuildField(*engine);
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> place(-100, 100), height(0.2f, 6.0f), dir(-1, 1);
  std::vector<std::pair<Vector3, Vector3>> shots;
  // Shots are drawn before the timed loop. The fixed -0.5 sends them all downwards, and also keeps
  // the vector from having zero length when it is normalised.
  for (int i = 0; i < 200; ++i)
    shots.emplace_back(Vector3(place(rng), height(rng), place(rng)),
                       glm::normalize(Vector3(dir(rng), -0.5f, dir(rng))));
  int hits = 0;
  for (auto _ : state) {
    // Starting from 0 on each pass makes the reported counter the hits among 200 casts, not a sum
    // that grows with the iterations.
    hits = 0;
    for (auto& [origin, direction] : shots) {
      platform::RaycastHit hit;
      // One physics step of a projectile flying at 40 units a second.
      hits += platform::Physics::SphereCast(origin, 0.2f, direction, hit, 40 * 0.02f) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = hits;
}
BENCHMARK(BM_200ProjectileSphereCasts)->Unit(benchmark::kMicrosecond);

// The cut alone: a box into 8 convex pieces along random planes.
void BM_CutBoxInto8Pieces(benchmark::State& state) {
  const platform::ConvexPolyhedron box = platform::ConvexPolyhedron::Box({2, 1, 1});
  // Made and seeded once, before the loop, so that seeding is not part of the timed cut.
  platform::Random random(5);
  size_t pieces = 0;
  for (auto _ : state) {
    pieces = platform::FractureCutter::Cut(box, 8, 1, random).size();
    benchmark::DoNotOptimize(pieces);
  }
  state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_CutBoxInto8Pieces)->Unit(benchmark::kMicrosecond);

// A whole break: cutting a crate into 8 and making the 8 piece objects (mesh, hull, body).
void BM_FractureCrateInto8Pieces(benchmark::State& state) {
  auto engine = MakeEngine();
  for (auto _ : state) {
    // Making the crate is left out of the timing; only Fracture runs with the clock on.
    state.PauseTiming();
    auto& crate = engine->CreateObject("Crate");
    crate.AddComponent<platform::MeshRenderer>();
    auto& fracturable = crate.AddComponent<platform::Fracturable>();
    state.ResumeTiming();
    fracturable.Fracture({0, 0.5f, 0}, 1.0f);
    state.PauseTiming();
    // The pieces go before the crate, because the list being walked belongs to the crate's own
    // component. Clearing up on each pass, untimed, keeps old pieces from piling up and slowing
    // later breaks.
    for (auto& piece : fracturable.pieces()) engine->Destroy(*piece);
    engine->Destroy(crate);
    engine->StepFrames(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FractureCrateInto8Pieces)->Unit(benchmark::kMicrosecond);

}  // namespace
