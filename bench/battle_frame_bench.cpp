// One frame of the battle as the player sees it, drawn offscreen by Mesa at 540x960: the main
// scene and its first level, 24 units with their health bars up, the battle camera following a
// shot in flight, the aiming preview's dots and the sun's shadows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "ballistics/Projectile.h"
#include "ballistics/ProjectileData.h"
#include "ballistics/Trajectory.h"
#include "ballistics/TrajectoryCalculator.h"
#include "ballistics/TrajectoryRenderer.h"
#include "camera/CameraController.h"
#include "ui/HealthBarController.h"
#include "damage/Live.h"
#include "fortress/Unit.h"
#include "fortress/UnitData.h"
#include "platform/app/Engine.h"
#include "platform/core/Scene.h"
#include "platform/data/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/routine/Time.h"
#include "ui/UIBar.h"

namespace {

using platform::Vector3;

struct BattleView {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("fortfire-battle-frame-bench-" + std::to_string(std::random_device{}()));
  std::unique_ptr<platform::Engine> engine;
  fortfire::Projectile* shot = nullptr;
  fortfire::CameraController* camera = nullptr;
  int barsShowing = 0;
  bool shadows = true;
  int lamps = 0;

  explicit BattleView(bool shadows, int lamps) : shadows(shadows), lamps(lamps) {
    platform::Log::SetEcho(false);
    std::filesystem::create_directories(dir);
    engine = std::make_unique<platform::Engine>(platform::EngineOptions{
        .headless = true, .assetsDir = (std::filesystem::path(FORTFIRE_SOURCE_DIR) / "assets").string(),
        .dataDir = dir.string()});
  }
  ~BattleView() {
    engine.reset();
    platform::RenderSettings::SetShadows(true);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  bool Open(std::string& error) {
    auto* render = engine->GetModule<platform::RenderSystem>();
    if (!render || !render->OpenOffscreen(540, 960)) {
      error = render ? render->lastError() : "no render system";
      return false;
    }
    engine->SetSceneList({"scenes/Startup", "scenes/Main"});
    engine->LoadProjectContext("ProjectContext");
    engine->LoadSceneNow(1);
    platform::RenderSettings::SetShadows(shadows);  // over the player's stored choice, which the scene applied
    engine->Frame(platform::Engine::HEADLESS_FRAME);
    auto& scene = engine->ActiveScene();
    const char* kinds[] = {"UnitsData/Rifleman", "UnitsData/Sniper", "UnitsData/Tank", "UnitsData/Grenadier"};
    for (int i = 0; i < 24; ++i) {
      auto* kind = engine->Assets().Load<fortfire::UnitData>(kinds[i % 4]);
      const bool enemy = i >= 12;
      const Vector3 at(static_cast<float>(i % 4) * 2.5f - 3.75f, 0,
                       static_cast<float>(i % 12 / 4) * 2.5f + (enemy ? 44.0f : 1.0f));
      auto* object = scene.container()->Instantiate(kind->Template(), nullptr, at, platform::kIdentityRotation);
      object->GetComponent<fortfire::Unit>()->SetData(kind);
      object->GetComponent<fortfire::HealthBarController>()->SetHideDelay(1e6f);
    }
    // Lamps along both sides of the field, as the night levels stand them.
    for (int i = 0; i < lamps; ++i) {
      auto& lamp = engine->CreateObject("Lamp");
      lamp.transform().SetPosition({i % 2 ? 6.0f : -6.0f, 2.5f, 4.0f + static_cast<float>(i / 2) * 11.0f});
      auto& light = lamp.AddComponent<platform::Light>();
      light.SetType(platform::LightType::Point);
      light.SetColor({1.0f, 0.8f, 0.5f});
      light.SetRange(9);
    }
    engine->Frame(platform::Engine::HEADLESS_FRAME);
    engine->Frame(platform::Engine::HEADLESS_FRAME);
    for (auto* live : scene.FindObjectsOfType<fortfire::Live>()) (void)live->TryTakeDamage(nullptr, 1);

    // The aim being drawn, from the player's side to the enemy's.
    auto* aim = scene.Find("Game/AimingAid")->GetComponent<fortfire::TrajectoryRenderer>();
    aim->DrawTrajectory(
        fortfire::TrajectoryCalculator::GetTrajectoryToPoint({0, 2, 0}, {0, 0, 46}, 45, platform::LayerMask()));

    camera = scene.Find("CameraRig")->GetComponent<fortfire::CameraController>();
    auto* pool = engine->PersistentScene().Find("ProjectContext/ObjectPool")->GetComponent<platform::ObjectPool>();
    shot = pool->Get("Shell", {0, 2, 0})->GetComponent<fortfire::Projectile>();
    shot->Initialize(engine->Assets().Load<fortfire::ProjectileData>("Projectiles/Shell"),
                     fortfire::FractionSide::PlayerFortress);
    Launch();
    engine->Frame(platform::Engine::HEADLESS_FRAME);
    for (auto* bar : scene.FindObjectsOfType<fortfire::UIBar>()) barsShowing += bar->IsShowing() ? 1 : 0;
    return true;
  }
  void Launch() {
    shot->transform().SetPosition({0, 2, 0});
    shot->Launch(glm::normalize(Vector3(0, 1, 1)), 20.5f);
    camera->FollowProjectile(shot, nullptr, fortfire::CameraState::PlayerProjectile);
  }
};

void RunBattleFrame(benchmark::State& state, bool shadows, int lamps = 0) {
  BattleView view(shadows, lamps);
  std::string error;
  if (!view.Open(error)) {
    state.SkipWithError(("no offscreen GL context: " + error).c_str());
    return;
  }
  int frames = 0;
  auto* render = view.engine->GetModule<platform::RenderSystem>();
  for (auto _ : state) {
    view.engine->Frame(platform::Engine::HEADLESS_FRAME);
    // Offscreen nothing waits for the picture, and the next frame's clear would drop it undrawn.
    render->Finish();
    // A shell is in the air about three seconds; a fresh one keeps the camera on the move.
    if (++frames % 150 == 0) view.Launch();
  }
  platform::Image image;
  if (!view.engine->GetModule<platform::RenderSystem>()->ReadPixels(image)) state.SkipWithError("no picture to read");
  state.counters["healthBars"] = view.barsShowing;
}

void BM_BattleFrameOffscreenMesa540x960(benchmark::State& state) { RunBattleFrame(state, true); }
BENCHMARK(BM_BattleFrameOffscreenMesa540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BattleFrameNoShadowsOffscreenMesa540x960(benchmark::State& state) { RunBattleFrame(state, false); }
BENCHMARK(BM_BattleFrameNoShadowsOffscreenMesa540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

// Eight lamps lit, as on a night level: every pixel adds up their light.
void BM_BattleFrameEightLampsOffscreenMesa540x960(benchmark::State& state) { RunBattleFrame(state, true, 8); }
BENCHMARK(BM_BattleFrameEightLampsOffscreenMesa540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
