#include <gtest/gtest.h>

#include "ballistics/Projectile.h"
#include "damage/Bone.h"
#include "damage/Live.h"
#include "damage/RagdollController.h"
#include "fortress/StickmanUnit.h"
#include "fortress/UnitData.h"
#include "fortress/UnitsDataBase.h"
#include "fortress/Weapon.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "support/World.h"

using namespace fortfire;

namespace {

// The shipped rifleman, on its own in the demo scene.
class StickmanUnitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Engine& engine = world.engine();
    engine.LoadProjectContext("ProjectContext");
    engine.LoadSceneFromTemplate("scenes/RenderDemo");
    UnitData* kind = UnitsDataBase::GetUnitDataByName("Rifleman");
    ASSERT_NE(kind, nullptr);
    unit = engine.ActiveScene().container()->Instantiate(kind->Template(), nullptr)->GetComponent<StickmanUnit>();
    unit->SetData(kind);
    unit->OnWeaponChangedEvent.Subscribe([this] { ++weaponChanges; });
    world.Step(0.1);
  }
  fortfire::testing::World world;
  StickmanUnit* unit = nullptr;
  int weaponChanges = 0;
};

TEST_F(StickmanUnitTest, NukeModeDuringAnAttackSwapsToTheFlareGunOnlyWhenTheAttackEnds) {
  Weapon* rifle = unit->DefaultWeapons().at(0);
  unit->StartAttack({{0, 0, 30}}, 45.0f, 0.0f);
  unit->SetNukeMode(true);
  unit->SetNukeMode(true);  // the same value again changes nothing
  EXPECT_EQ(weaponChanges, 0);
  EXPECT_EQ(unit->CurrentWeapons(), std::vector<Weapon*>{rifle});
  EXPECT_TRUE(rifle->gameObject().activeSelf());
  world.Step(Projectile::DEFAULT_LIFETIME + 1.0);
  ASSERT_FALSE(unit->IsAttacks());
  EXPECT_EQ(weaponChanges, 1);
  EXPECT_EQ(unit->CurrentWeapons(), std::vector<Weapon*>{unit->FlareGun()});
  EXPECT_TRUE(unit->FlareGun()->gameObject().activeSelf());
  EXPECT_FALSE(rifle->gameObject().activeSelf());
  unit->SetNukeMode(false);  // outside an attack: at once
  EXPECT_EQ(weaponChanges, 2);
  EXPECT_EQ(unit->CurrentWeapons(), std::vector<Weapon*>{rifle});
}

TEST_F(StickmanUnitTest, DeathLoosensTheBonesOnceAndOnlyTheBones) {
  RagdollController* ragdoll = unit->Ragdoll();
  ASSERT_NE(ragdoll, nullptr);
  ASSERT_GE(ragdoll->Bones().size(), 3u);
  EXPECT_FALSE(ragdoll->IsActive());
  for (auto& bone : ragdoll->Bones()) EXPECT_TRUE(bone->Rigidbody()->isKinematic());
  unit->Live()->TryTakeDamage(nullptr, unit->Live()->Health());
  EXPECT_TRUE(ragdoll->IsActive());
  for (auto& bone : ragdoll->Bones()) EXPECT_FALSE(bone->Rigidbody()->isKinematic());
  // A second switch must not re-apply anything: a bone pinned meanwhile stays pinned.
  ragdoll->Bones()[0]->Rigidbody()->SetIsKinematic(true);
  ragdoll->EnableRagdoll();
  EXPECT_TRUE(ragdoll->Bones()[0]->Rigidbody()->isKinematic());
  ragdoll->DisableRagdoll();
  for (auto& bone : ragdoll->Bones()) EXPECT_TRUE(bone->Rigidbody()->isKinematic());
}

}  // namespace
