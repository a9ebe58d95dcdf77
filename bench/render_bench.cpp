// Rendering costs: a frame of 500 mesh renderers headless (null renderer), gathering that frame's
// draw lists, and the same frame drawn offscreen by Mesa at 540x960; then 500 run-time mesh
// pieces (as a shattered wall makes), gathered with culling and drawn offscreen.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderSystem.h"

namespace {

constexpr int MESHES = 500;

struct BenchWorld {
  // Declared before the engine, whose options are built from this path; members are initialised in
  // order of declaration.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("fortfire-render-bench-" + std::to_string(std::random_device{}()));
  platform::Engine engine{{.headless = true, .assetsDir = dir.string(), .dataDir = (dir / "data").string()}};

  BenchWorld() {
    using namespace platform;
    auto& cam = engine.CreateObject("Camera");
    cam.transform().SetPosition({0, 14, -34});
    cam.transform().SetRotation(EulerToQuaternion({22, 0, 0}));
    cam.AddComponent<Camera>().SetIsMain(true);
    engine.CreateObject("Sun").AddComponent<Light>().transform().SetRotation(EulerToQuaternion({50, -30, 0}));
    // The kinds take turns through i % 5, so each makes up 100 of the 500 meshes.
    const PrimitiveType kinds[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                   PrimitiveType::Cylinder, PrimitiveType::Cone};
    for (int i = 0; i < MESHES; ++i) {
      auto& go = engine.CreateObject("Mesh" + std::to_string(i));
      // The integer divisions lay out 25 columns, 5 rows and 4 layers. Mesh 188 has column 13, row
      // 2 and layer 1, so it sits at (1, 1.2, 4).
      go.transform().SetPosition({(i % 25) - 12.0f, (i / 125) * 1.2f, (i / 25 % 5) * 2.0f});
      auto& r = go.AddComponent<MeshRenderer>();
      r.SetMesh(kinds[i % 5]);
      // Red follows i % 5, as the shape does, and blue follows i % 7, so the 500 meshes ask for 35
      // different colours between them.
      r.SetMaterials({Material::Shared({0.2f + 0.15f * (i % 5), 0.6f, 0.9f - 0.1f * (i % 7)}, false)});
    }
  }
  ~BenchWorld() {
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the process.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_Frame500MeshesNullRenderer(benchmark::State& state) {
  BenchWorld world;
  // Times the whole engine frame, not just the rendering part of it.
  for (auto _ : state) world.engine.Frame(platform::Engine::HEADLESS_FRAME);
}
BENCHMARK(BM_Frame500MeshesNullRenderer)->Unit(benchmark::kMicrosecond);

void BM_Gather500MeshesDrawLists(benchmark::State& state) {
  BenchWorld world;
  platform::RenderFrame frame;
  for (auto _ : state) {
    // Called without running a frame, so the time is that of filling the lists alone.
    frame.Gather(540, 960, nullptr);
    benchmark::DoNotOptimize(frame.opaque.data());
  }
  state.SetItemsProcessed(state.iterations() * MESHES);
}
BENCHMARK(BM_Gather500MeshesDrawLists)->Unit(benchmark::kMicrosecond);

// Draws the engine's frames offscreen at 540x960, each to the end (offscreen nothing else waits,
// and a frame left queued may be cut short by the next). Null, the benchmark skipped, without GL.
platform::RenderSystem* DrawFramesOffscreen(benchmark::State& state, platform::Engine& engine) {
  // The context is opened before the timed loop, so its set-up cost stays out of the figures.
  auto* render = engine.GetModule<platform::RenderSystem>();
  if (!render || !render->OpenOffscreen(540, 960)) {
    state.SkipWithError(
        ("no offscreen GL context: " + (render ? render->lastError() : std::string("no render system"))).c_str());
    return nullptr;
  }
  for (auto _ : state) {
    engine.Frame(platform::Engine::HEADLESS_FRAME);
    render->Finish();
  }
  return render;
}

void BM_Frame500MeshesOffscreenMesa540x960(benchmark::State& state) {
  BenchWorld world;
  DrawFramesOffscreen(state, world.engine);
}
BENCHMARK(BM_Frame500MeshesOffscreenMesa540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

// 500 pieces of 12 triangles each, every one its own mesh, half of them out of view.
struct PiecesWorld : BenchWorld {
  // The base constructor has already run, so these pieces come on top of its camera, light and 500
  // primitive meshes: 1000 renderers in all.
  PiecesWorld() {
    using namespace platform;
    for (int i = 0; i < MESHES; ++i) {
      auto mesh = std::make_shared<MeshData>();
      for (int t = 0; t < 12; ++t) {
        const float a = 0.5f * static_cast<float>(t);
        // The 12 triangles fan out around one shared upright edge, each turned 0.5 radians further
        // than the last.
        for (Vector3 p : {Vector3(0, 0, 0), Vector3(std::cos(a), 0.3f, std::sin(a)), Vector3(0, 1, 0)}) {
          // Read before the vertex is added, the size is that vertex's own index. No vertex is
          // shared: triangle 2 uses indices 6, 7 and 8, and a piece has 36 vertices.
          mesh->indices.push_back(static_cast<uint32_t>(mesh->positions.size()));
          mesh->positions.push_back(p * 0.4f);
          mesh->normals.push_back(glm::normalize(Vector3(std::cos(a), 0.5f, std::sin(a))));
        }
      }
      auto& go = engine.CreateObject("Piece" + std::to_string(i));
      // Odd pieces are moved back by 80, to z between -80 and -72. That is behind the camera,
      // which stands at z = -34 and faces the other way, so culling has something to drop.
      go.transform().SetPosition(
          {(i % 25) - 12.0f, 2.0f + (i / 125) * 1.2f, (i / 25 % 5) * 2.0f - (i % 2 ? 80.0f : 0.0f)});
      auto& r = go.AddComponent<MeshRenderer>();
      // The mesh is handed over last, once filled; the local pointer is empty afterwards.
      r.SetRuntimeMesh(std::move(mesh));
      r.SetMaterials({Material::Shared({0.7f, 0.6f, 0.5f}, false)});
    }
  }
};

void BM_Gather500PiecesAndCull(benchmark::State& state) {
  PiecesWorld world;
  platform::RenderFrame frame;
  size_t seen = 0;
  for (auto _ : state) {
    frame.Gather(540, 960, nullptr);
    // The base world makes a single camera, so index 0 is the one that sees the scene.
    seen = frame.VisibleCount(frame.cameras[0]);
    benchmark::DoNotOptimize(seen);
  }
  state.counters["visible"] = static_cast<double>(seen);
  // Doubled because the base world's 500 meshes are gathered along with the 500 pieces.
  state.SetItemsProcessed(state.iterations() * MESHES * 2);
}
BENCHMARK(BM_Gather500PiecesAndCull)->Unit(benchmark::kMicrosecond);

void BM_Frame500PiecesOffscreenMesa540x960(benchmark::State& state) {
  PiecesWorld world;
  // Null means the benchmark was skipped, and then there is no count to report.
  if (auto* render = DrawFramesOffscreen(state, world.engine))
    state.counters["gpuMeshes"] = static_cast<double>(render->CachedMeshCount());
}
BENCHMARK(BM_Frame500PiecesOffscreenMesa540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
