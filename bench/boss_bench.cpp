// One frame of the heaviest bonus boss battle (Bonus03): the monster walking and throwing among
// its towers, three allied fortresses and the player bombarding it, their projectiles in flight.
// Its fall as a ragdoll is measured too: the loose bones step with the physics.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include "bosses/Kaiju.h"
#include "fortress/Fortress.h"
#include "fortress/SavingUnitPlace.h"
#include "game/GameStateController.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/PlatformServices.h"
#include "platform/storage/SettingsStore.h"

namespace {

struct BossBattlefield {
  std::unique_ptr<platform::Engine> engine;
  fortfire::Kaiju* kaiju = nullptr;
  fortfire::Fortress* player = nullptr;

  std::string error;

  explicit BossBattlefield(bool drawn = false) {
    platform::Log::SetEcho(false);
    engine = fortfire::bench::HeadlessEngine("fortfire-boss-bench-", 4);
    if (drawn) {
      auto* render = engine->GetModule<platform::RenderSystem>();
      if (!render || !render->OpenOffscreen(540, 960)) {
        error = render ? render->lastError() : "no render system";
        return;
      }
    }
    // The bonus level after a win: the third bonus level.
    platform::Settings().SetInt("Is nextLevelBonus", 1);
    platform::Settings().SetInt("CurrentBossLevel", 3);
    const char* kinds[] = {"Bazooka", "Grenadier", "Tank", "Artillery", "Bazooka", "Grenadier"};
    for (int id = 1; id <= 6; ++id)
      platform::Settings().SetString(std::string(fortfire::SavingUnitPlace::SAVED_UNIT_KEY) + std::to_string(id),
                                     kinds[id - 1]);
    engine->SetSceneList({"scenes/Startup", "scenes/Main"});
    engine->LoadProjectContext("ProjectContext");
    engine->LoadSceneNow(1);
    engine->StepFrames(2);
    auto& scene = engine->ActiveScene();
    kaiju = scene.Find("LevelsParent/Bonus03/Kaiju")->GetComponent<fortfire::Kaiju>();
    player = scene.Find("LevelsParent/Bonus03/Player")->GetComponent<fortfire::Fortress>();
    scene.Find("Game/GameState")->GetComponent<fortfire::GameStateController>()->TryStartGame();
    // Into the battle: the monster on its way, the allies' first volleys up.
    engine->StepFrames(240);
  }
  void KeepFiring() {
    if (player->IsCanAttack() && !player->IsAttacks())
      player->TryAttack(glm::normalize(platform::Vector3(0, 1, 1)), 24.0f);
  }
};

void BM_BossBattleFrame(benchmark::State& state) {
  BossBattlefield field;
  for (auto _ : state) {
    state.PauseTiming();
    field.KeepFiring();
    // A fight that lasts: the monster is healed between frames so that it keeps walking.
    if (field.kaiju->Health() < 200) field.kaiju->SetHealth(field.kaiju->MaxHealth());
    state.ResumeTiming();
    field.engine->StepFrames(1);
  }
  state.counters["kaijuState"] = field.kaiju->StateName() == "MoveToTower" ? 1 : 0;
}
BENCHMARK(BM_BossBattleFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_BossRagdollFrame(benchmark::State& state) {
  BossBattlefield field;
  field.kaiju->SetHealth(0);
  for (auto _ : state) field.engine->StepFrames(1);
}
BENCHMARK(BM_BossRagdollFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// The same battle drawn offscreen by Mesa at 540x960, beside BM_BattleFrameOffscreenMesa540x960.
void BM_BossBattleFrameOffscreenMesa540x960(benchmark::State& state) {
  BossBattlefield field(true);
  if (!field.error.empty()) {
    state.SkipWithError(("no offscreen GL context: " + field.error).c_str());
    return;
  }
  auto* render = field.engine->GetModule<platform::RenderSystem>();
  for (auto _ : state) {
    field.KeepFiring();
    if (field.kaiju->Health() < 200) field.kaiju->SetHealth(field.kaiju->MaxHealth());
    field.engine->Frame(platform::Engine::HEADLESS_FRAME);
    render->Finish();
  }
}
BENCHMARK(BM_BossBattleFrameOffscreenMesa540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
