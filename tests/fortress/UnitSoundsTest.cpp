#include <gtest/gtest.h>

#include "ballistics/Projectile.h"
#include "ballistics/ProjectileData.h"
#include "damage/Live.h"
#include "fortress/HelicopterUnit.h"
#include "fortress/StickmanUnit.h"
#include "fortress/TechnicUnit.h"
#include "fortress/UnitData.h"
#include "fortress/UnitsDataBase.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/BoxCollider.h"
#include "platform/pool/ObjectPool.h"
#include "services/SoundSO.h"
#include "support/World.h"

using namespace fortfire;

namespace {

const FractionSide SIDES[] = {FractionSide::PlayerFortress, FractionSide::PlayerHelperFortress};

// The shipped units and shots on a floor, heard through the engine's voices.
class UnitSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Engine& engine = world.engine();
    engine.LoadProjectContext("ProjectContext");
    engine.LoadSceneFromTemplate("scenes/RenderDemo");
    world.AddFloor(60);
  }
  template <class T> T* Spawn(const std::string& kind, FractionSide side, platform::Vector3 at = {0, 0, 0}) {
    UnitData* data = UnitsDataBase::GetUnitDataByName(kind);
    EXPECT_NE(data, nullptr) << kind;
    auto* root = world.engine().ActiveScene().container()->Instantiate(data->Template(), nullptr, at,
                                                                       platform::kIdentityRotation);
    auto* unit = root->GetComponent<T>();
    unit->SetData(data);
    unit->SetFraction(side);
    world.Step(0.1);
    return unit;
  }
  // Voices sounding the clip of the sound definition.
  int Sounding(const char* sound) {
    const SoundSO* definition = world.engine().Assets().Load<SoundSO>(sound);
    return platform::AudioSystem::Current()->PlayingVoiceCount(*definition->Clip());
  }
  // Sounds of `sound` started by `action`.
  template <class F> int Started(const char* sound, F&& action) {
    const int before = Sounding(sound);
    action();
    return std::max(0, Sounding(sound) - before);
  }
  fortfire::testing::World world;
};

// A burst of hits grunts once per cooldown (0.6 s for the shipped figures), the killing blow
// thuds instead of grunting, and only once; the player's helpers make no sound.
TEST_F(UnitSoundsTest, AStickmanGruntsOncePerCooldownAndThudsOnceAsItDies) {
  for (FractionSide side : SIDES) {
    SCOPED_TRACE(static_cast<int>(side));
    const bool heard = side != FractionSide::PlayerHelperFortress;
    auto* unit = Spawn<StickmanUnit>("MachineGunner", side);
    Live* live = unit->Live();
    int grunts = 0;
    for (int hit = 0; hit < 10; ++hit) {  // 0.1 s apart
      grunts += Started("Sounds/hurt", [&] { live->TryTakeDamage(nullptr, 1); });
      world.Step(0.1);
    }
    EXPECT_EQ(grunts, heard ? 2 : 0);
    world.Step(1.0);  // the cooldown is over: a grunt would be allowed
    int deaths = 0;
    grunts =
        Started("Sounds/hurt", [&] { deaths += Started("Sounds/death", [&] { live->TryTakeDamage(nullptr, 1000); }); });
    EXPECT_EQ(grunts, 0) << "the killing blow grunts";
    deaths += Started("Sounds/death", [&] { EXPECT_FALSE(live->TryTakeDamage(nullptr, 10)); });
    EXPECT_EQ(deaths, heard ? 1 : 0);
    world.Step(3.0);
    EXPECT_EQ(Sounding("Sounds/death"), 0);
    unit->gameObject().SetActive(false);
  }
}

// The fire's loop starts with the fire, goes on through the explosion while the wreck burns,
// and ends when the wreck burns out (6 s for the shipped machines) or the machine is put away.
TEST_F(UnitSoundsTest, AWarMachineCracklesWhileItBurnsAndExplodesLoudlyOnce) {
  for (FractionSide side : SIDES) {
    SCOPED_TRACE(static_cast<int>(side));
    const int heard = side != FractionSide::PlayerHelperFortress ? 1 : 0;
    auto* jeep = Spawn<TechnicUnit>("Jeep", side);
    Live* live = jeep->Live();
    live->TryTakeDamage(nullptr, live->Health() - live->MaxHealth() / 2);
    EXPECT_EQ(Sounding("Sounds/burning"), 0) << "smoking is not burning";
    live->TryTakeDamage(nullptr, live->Health() - live->MaxHealth() / 4);
    EXPECT_TRUE(jeep->IsBurning());
    EXPECT_EQ(Sounding("Sounds/burning"), heard);
    live->TryTakeDamage(nullptr, 1);
    EXPECT_EQ(Sounding("Sounds/burning"), heard) << "every hit starts another loop";
    world.Step(2.0);
    EXPECT_EQ(Sounding("Sounds/burning"), heard) << "the loop ended";
    EXPECT_EQ(Started("Sounds/explosion_large", [&] { live->TryTakeDamage(nullptr, live->Health()); }), heard);
    world.Step(5.0);
    EXPECT_EQ(Sounding("Sounds/burning"), heard) << "the wreck still burns";
    world.Step(1.2);
    EXPECT_FALSE(jeep->IsBurning());
    EXPECT_EQ(Sounding("Sounds/burning"), 0) << "the wreck burnt out but still crackles";
    jeep->gameObject().SetActive(false);
  }
  auto* jeep = Spawn<TechnicUnit>("Jeep", FractionSide::EnemyFortress);
  jeep->Live()->TryTakeDamage(nullptr, jeep->Live()->Health());
  ASSERT_EQ(Sounding("Sounds/burning"), 1);
  jeep->gameObject().SetActive(false);
  EXPECT_EQ(Sounding("Sounds/burning"), 0);
  EXPECT_FALSE(jeep->IsBurning());
}

// The crash sounds exactly once, when the falling wreck hits the ground, however it bounces.
TEST_F(UnitSoundsTest, AHelicopterWreckCrashesAudiblyOnceOnImpact) {
  for (FractionSide side : SIDES) {
    SCOPED_TRACE(static_cast<int>(side));
    auto* unit = Spawn<TechnicUnit>("Helicopter", side, {side == FractionSide::PlayerFortress ? -8.0f : 8.0f, 6, 0});
    auto* heli = unit->GetComponent<HelicopterUnit>();
    int crashes =
        Started("Sounds/helicopter_crash", [&] { unit->Live()->TryTakeDamage(nullptr, unit->Live()->Health()); });
    EXPECT_EQ(crashes, 0) << "it crashed in the air";
    bool soundedOnImpact = false;
    for (int frame = 0; frame < 240; ++frame) {
      const bool exploded = heli->IsExploded();
      crashes += Started("Sounds/helicopter_crash", [&] { world.Step(1.0 / 60.0); });
      if (!exploded && heli->IsExploded()) soundedOnImpact = Sounding("Sounds/helicopter_crash") > 0;
    }
    ASSERT_TRUE(heli->IsExploded());
    const bool heard = side != FractionSide::PlayerHelperFortress;
    EXPECT_EQ(crashes, heard ? 1 : 0);
    EXPECT_EQ(soundedOnImpact, heard);
  }
}

// A bomb whistles from its drop and falls silent as it bursts, with its blast heard instead.
TEST_F(UnitSoundsTest, ABombWhistlesAsItFallsAndStopsWhenItBursts) {
  for (FractionSide side : SIDES) {
    SCOPED_TRACE(static_cast<int>(side));
    const int heard = side != FractionSide::PlayerHelperFortress ? 1 : 0;
    auto* pool =
        world.engine().PersistentScene().Find("ProjectContext/ObjectPool")->GetComponent<platform::ObjectPool>();
    auto* bomb = pool->Get("Bomb", {0, 6, 0})->GetComponent<Projectile>();
    bomb->Initialize(world.engine().Assets().Load<ProjectileData>("Projectiles/Bomb"), side);
    bomb->Launch({0, -1, 0}, 1.0f);
    EXPECT_EQ(Sounding("Sounds/bomb_whistle"), heard);
    world.Step(0.5);
    EXPECT_TRUE(bomb->IsFlying());
    EXPECT_EQ(Sounding("Sounds/bomb_whistle"), heard);
    int blasts = 0;
    for (int frame = 0; frame < 90 && bomb->IsFlying(); ++frame)
      blasts += Started("Sounds/explosion_large", [&] { world.Step(1.0 / 60.0); });
    ASSERT_FALSE(bomb->IsFlying());
    EXPECT_EQ(Sounding("Sounds/bomb_whistle"), 0) << "the whistle outlived the bomb";
    EXPECT_EQ(blasts, heard);
    world.Step(3.0);
  }
}

}  // namespace
