#include <gtest/gtest.h>

#include <set>

#include "ballistics/Projectile.h"
#include "ballistics/ProjectileData.h"
#include "damage/Bone.h"
#include "damage/Live.h"
#include "damage/RagdollController.h"
#include "fortress/StickmanUnit.h"
#include "fortress/StickmanUnitAnimationHandler.h"
#include "fortress/UnitData.h"
#include "fortress/UnitsDataBase.h"
#include "fortress/Weapon.h"
#include "fortress/StickmanUnitStatesController.h"
#include "fortress/UnitAnimationHandler.h"
#include "platform/anim/AimConstraint.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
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
    world.AddFloor(40);  // the demo's ground is only drawn; the fallen bodies need something to land on
    unit = Spawn("Rifleman");
    unit->OnWeaponChangedEvent.Subscribe([this] { ++weaponChanges; });
    world.Step(0.1);
  }
  StickmanUnit* Spawn(const std::string& name) {
    UnitData* kind = UnitsDataBase::GetUnitDataByName(name);
    EXPECT_NE(kind, nullptr) << name;
    platform::Engine& engine = world.engine();
    auto* made = engine.ActiveScene().container()->Instantiate(kind->Template(), nullptr)->GetComponent<StickmanUnit>();
    made->SetData(kind);
    return made;
  }
  Projectile& Fire(const char* kind, platform::Vector3 from, platform::Vector3 velocity) {
    auto* pool =
        world.engine().PersistentScene().Find("ProjectContext/ObjectPool")->GetComponent<platform::ObjectPool>();
    auto* shot = pool->Get(kind, from)->GetComponent<Projectile>();
    shot->Initialize(world.engine().Assets().Load<ProjectileData>(std::string("Projectiles/") + kind),
                     FractionSide::EnemyFortress);
    shot->Launch(glm::normalize(velocity), glm::length(velocity));
    return *shot;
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

// Every bone but the root hangs on its parent bone by a joint, so the dead figure falls as one
// body and lands on the ground instead of coming apart.
TEST_F(StickmanUnitTest, DeathDropsTheFigureAsOneJointedBodyOnTheGround) {
  RagdollController* ragdoll = unit->Ragdoll();
  ASSERT_EQ(ragdoll->Bones().size(), 11u);
  std::vector<std::pair<platform::Transform*, platform::Transform*>> pairs;
  std::vector<float> lengths;
  for (size_t i = 0; i < ragdoll->Bones().size(); ++i) {
    Bone* bone = ragdoll->Bones()[i].Get();
    auto* joint = bone->GetComponent<platform::CharacterJoint>();
    if (i == RagdollController::ROOT_BONE_INDEX) {
      EXPECT_EQ(joint, nullptr);
      continue;
    }
    ASSERT_NE(joint, nullptr) << bone->gameObject().name();
    ASSERT_NE(joint->connectedBody(), nullptr);
    EXPECT_EQ(&joint->connectedBody()->transform(), bone->transform().parent()) << bone->gameObject().name();
    pairs.emplace_back(&bone->transform(), bone->transform().parent());
    lengths.push_back(glm::distance(bone->transform().position(), bone->transform().parent()->position()));
  }
  const float hipsBefore = ragdoll->Root()->transform().position().y;
  unit->Live()->TryTakeDamage(nullptr, unit->Live()->Health());
  world.Step(3.0);
  for (size_t i = 0; i < pairs.size(); ++i)
    EXPECT_NEAR(glm::distance(pairs[i].first->position(), pairs[i].second->position()), lengths[i], 0.06f)
        << pairs[i].first->gameObject().name() << " came away from its parent bone";
  const float hipsAfter = ragdoll->Root()->transform().position().y;
  EXPECT_LT(hipsAfter, hipsBefore - 0.4f) << "the body did not fall";
  EXPECT_GT(hipsAfter, -0.1f) << "the body fell through the ground";
}

// The killing blow throws the loose body away from it: a bullet knocks the figure back, a
// grenade bursting at its feet sends it flying; a kill without a shot only lets it drop.
TEST_F(StickmanUnitTest, AKillingBlowThrowsTheBodyAwayABlastFartherThanAShot) {
  // `away`: the way from the blow to the body; the bullet flies along +z, the grenade bursts on
  // the ground just behind the figure's heels.
  struct Case { const char* kind; platform::Vector3 from, velocity, away; };
  const Case cases[] = {{nullptr, {}, {}, {0, 0, 1}},
                        {"Bullet", {0, 1.1f, -8.0f}, {0, 0, 40}, {0, 0, 1}},
                        {"Grenade", {0, 0.5f, -0.8f}, {0, -4, 0}, glm::normalize(platform::Vector3(0, 1, 1))}};
  float moved[3] = {};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.kind ? c.kind : "no shot");
    if (i > 0) {
      unit->gameObject().SetActive(false);  // the last body is out of the way
      unit = Spawn("Rifleman");
      world.Step(0.1);
    }
    Live* live = unit->Live();
    live->TryTakeDamage(nullptr, live->Health() - 1);
    const platform::Vector3 before = unit->BodyCentre();
    if (c.kind) {
      Fire(c.kind, c.from, c.velocity);
      for (int frame = 0; frame < 60 && !live->IsDead(); ++frame) world.Step(1.0 / 60.0);
    } else {
      live->TryTakeDamage(nullptr, 1);
    }
    ASSERT_TRUE(live->IsDead());
    // How far the body gets from where it died, away from the blow, within a second.
    float farthest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
      world.Step(1.0 / 60.0);
      farthest = std::max(farthest, glm::dot(unit->BodyCentre() - before, c.away));
    }
    moved[i] = farthest;
  }
  EXPECT_LT(moved[0], 0.3f) << "a body no shot struck is thrown";
  EXPECT_GT(moved[1], 0.5f) << "the bullet did not knock the body back";
  EXPECT_GT(moved[2], moved[1] + 0.5f) << "the blast threw the body no farther than a bullet";
  EXPECT_GT(moved[2], 1.5f) << "the blast did not send the body flying";
}

// The fade reaches every body part from its own colour, and leaves the weapon alone.
TEST_F(StickmanUnitTest, DeathFadesEveryBodyPartButNotTheWeapon) {
  std::vector<platform::MeshRenderer*> body = unit->DeathRenderers();
  std::set<std::string> names;
  for (auto* r : body) names.insert(r->gameObject().name());
  for (const char* part : {"Pelvis", "Torso", "Face", "Helmet", "Fist", "Thigh", "Shin", "Boot", "Arm", "Forearm"})
    EXPECT_TRUE(names.count(part)) << part << " does not fade";
  auto* rifle = unit->DefaultWeapons()[0]->GetComponentInChildren<platform::MeshRenderer>();
  ASSERT_NE(rifle, nullptr);
  const platform::Color rifleColour = rifle->SlotMaterial(0)->color();
  const platform::Color face = unit->transform()
                                   .Find("Model/Hips/Spine/Head/Face")
                                   ->GetComponent<platform::MeshRenderer>()
                                   ->SlotMaterial(0)
                                   ->color();
  unit->Live()->TryTakeDamage(nullptr, unit->Live()->Health());
  world.Step(0.4);  // within the delay nothing has changed
  EXPECT_EQ(unit->transform()
                .Find("Model/Hips/Spine/Head/Face")
                ->GetComponent<platform::MeshRenderer>()
                ->SlotMaterial(0)
                ->color(),
            face);
  world.Step(1.5);
  for (auto* r : body) {
    const platform::Color c = r->SlotMaterial(0)->color();
    EXPECT_NEAR(c.r, 0x3a / 255.0f, 0.02f) << r->gameObject().Path();
    EXPECT_NEAR(c.b, 0x3e / 255.0f, 0.02f) << r->gameObject().Path();
  }
  EXPECT_EQ(rifle->SlotMaterial(0)->color(), rifleColour);
}

// "WeaponNum" picks the arms' pose family of the figure's weapon, and the flare gun's in nuke
// mode; aiming and winning reach the animator too.
TEST_F(StickmanUnitTest, TheAnimatorFollowsWeaponNukeModeAimAndWin) {
  const std::pair<const char*, float> kinds[] = {
      {"Rifleman", 0}, {"MachineGunner", 2}, {"Grenadier", 3}, {"Bazooka", 4}, {"Sniper", 5}};
  for (auto& [name, weaponNum] : kinds) {
    SCOPED_TRACE(name);
    StickmanUnit* figure = Spawn(name);
    world.Step(0.1);
    auto* animator = figure->GetComponent<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetFloat("WeaponNum"), weaponNum);
    figure->SetNukeMode(true);
    EXPECT_EQ(animator->GetFloat("WeaponNum"), StickmanUnitAnimationHandler::PISTOL_WEAPON_NUM);
    figure->SetNukeMode(false);
    EXPECT_EQ(animator->GetFloat("WeaponNum"), weaponNum);
    figure->StatesController()->SetStateAiming();
    EXPECT_TRUE(animator->GetBool("Aim"));
    EXPECT_EQ(figure->AimRig()->weight(), 1.0f);
    figure->StatesController()->SetStateIdle();
    EXPECT_FALSE(animator->GetBool("Aim"));
    figure->AnimationHandler()->SetWinAnimation(true);
    EXPECT_TRUE(animator->GetBool("Win"));
  }
}

// A volley's shots 0.1 s apart sound on the first shot and next on the first one at least the
// cooldown (0.3 s for the flare gun) later; asked to stay silent, a weapon never sounds.
TEST_F(StickmanUnitTest, AWeaponSoundsAtMostOncePerCooldown) {
  Weapon* flare = unit->FlareGun();
  flare->gameObject().SetActive(true);
  auto* source = flare->GetComponent<platform::AudioSource>();
  ASSERT_NE(source, nullptr);
  struct Shot { bool playSound; bool heard; };
  const Shot shots[] = {{true, true},  {true, false}, {true, false}, {true, true},
                        {true, false}, {true, false}, {false, false}, {true, true}};
  for (size_t i = 0; i < std::size(shots); ++i) {
    source->Stop();  // only this shot's sound counts
    flare->PlayShootFX(shots[i].playSound);
    EXPECT_EQ(source->isPlaying(), shots[i].heard) << "shot " << i;
    world.Step(0.1);
  }
}

TEST_F(StickmanUnitTest, AHelpersVolleyMakesNoShotSound) {
  for (FractionSide side : {FractionSide::PlayerHelperFortress, FractionSide::PlayerFortress}) {
    SCOPED_TRACE(static_cast<int>(side));
    StickmanUnit* figure = Spawn("MachineGunner");
    figure->SetFraction(side);
    world.Step(0.1);
    auto* source = figure->DefaultWeapons().at(0)->GetComponent<platform::AudioSource>();
    int soundingFrames = 0;
    figure->StartAttack({{0, 0, 60}}, 45.0f, 0.0f);
    for (int frame = 0; frame < 60; ++frame) {
      soundingFrames += source->isPlaying();
      world.Step(1.0 / 60.0);
    }
    if (side == FractionSide::PlayerHelperFortress)
      EXPECT_EQ(soundingFrames, 0);
    else
      EXPECT_GT(soundingFrames, 0);
  }
}

}  // namespace
