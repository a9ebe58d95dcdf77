/*
 * Fires volleys from a test tank and checks when, from where, how fast and with what projectile
 * each shot leaves, and when the attack counts as over. The fixture subscribes to the shoot event
 * and stores a snapshot per shot, so a test starts an attack, steps the world and then reads the
 * list. No floor is added, so shots end by their lifetime.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ballistics/Projectile.h"
#include "ballistics/ProjectileData.h"
#include "ballistics/TrajectoryCalculator.h"
#include "fortress/TechnicUnit.h"
#include "fortress/UnitData.h"
#include "platform/physics/Rigidbody.h"
#include "platform/routine/Time.h"
#include "support/CombatWorld.h"

using namespace fortfire;
using fortfire::testing::CombatWorld;
using platform::Vector3;

namespace {

// Values are copied at the moment of launch, because the projectile itself moves on and its speed
// changes in flight.
struct Shot {
  float time;
  Vector3 position;
  float speed;
  const ProjectileData* kind;
};

// A tank of the test kind at the origin, facing +z, recording every shot as it leaves.
class UnitAttackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load(R"([ { "template": "units/Tank", "name": "Tank" } ])");
    tank = &world.Get<TechnicUnit>("Tank");
    tank->SetData(world.Asset<UnitData>("UnitsData/Tank"));
    // This relies on the unit adding the projectile to its launched list and setting its velocity
    // before it raises the event.
    tank->OnShootEvent.Subscribe([this] {
      Projectile* p = tank->LaunchedProjectiles().back();
      shots.push_back({platform::Time::time(), p->transform().position(), glm::length(p->Rigidbody()->velocity()),
                       p->Data()});
    });
  }
  Vector3 Muzzle(int i) { return world.Find("Tank/Gun/Muzzle" + std::to_string(i)).transform().position(); }
  void Attack(float radius = 0.0f) { tank->StartAttack({target}, 45.0f, radius); }

  CombatWorld world;
  TechnicUnit* tank = nullptr;
  std::vector<Shot> shots;
  Vector3 target{0, 0, 20};
};

TEST_F(UnitAttackTest, AVolleySpreadsItsShotsOverItsDurationCyclingTheMuzzles) {
  const float start = platform::Time::time();
  Attack();
  EXPECT_TRUE(tank->IsAttacks());
  world.Step(1.0);
  ASSERT_EQ(shots.size(), 3u);
  // The tank alternates between two muzzles, so the third shot wraps round to the first.
  const int expectedMuzzle[] = {0, 1, 0};
  for (size_t i = 0; i < 3; ++i) {
    // Shots are due at 0, 0.2 and 0.4 seconds. They can only leave on a frame, so one and a half
    // frames at 60 per second are allowed.
    EXPECT_NEAR(shots[i].time - start, 0.2f * static_cast<float>(i), 1.5f / 60.0f) << "shot " << i;
    EXPECT_NEAR(glm::distance(shots[i].position, Muzzle(expectedMuzzle[i])), 0.0f, 1e-4f) << "shot " << i;
  }
}

TEST_F(UnitAttackTest, ASpecialProjectileReplacesEachVolleyByOneShotOfItsKind) {
  const auto* grenade = world.Asset<ProjectileData>("Projectiles/Grenade");
  tank->SetSpecialProjectile(grenade);
  Attack();
  world.Step(1.0);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].kind, grenade);
  EXPECT_EQ(tank->ShootsCount(), 3) << "the kind's count is what the fortress sizes its spread by";
}

TEST_F(UnitAttackTest, LaunchSpeedsAreClampedToTheAttackPowerRange) {
  // The expected speed is for a point two units above the target, seen from muzzle 0, which fires
  // the first shot.
  const float computed = TrajectoryCalculator::GetShootPowerToPoint(Muzzle(0), target + Vector3(0, 2, 0), 45.0f);
  struct Case { const char* what; std::optional<Range> range; float expected; };
  // The limits are built around the computed speed, so each row is sure to fall on its intended
  // side: raised to the lower limit, cut to the upper limit of 2, or left alone.
  const Case cases[] = {{"no range", std::nullopt, computed},
                        {"below the range", Range(computed + 5, computed + 10), computed + 5},
                        {"above the range", Range(1, 2), 2},
                        {"inside the range", Range(1, computed + 1), computed}};
  for (const auto& c : cases) {
    // The same tank serves every row, so the shots of the last attack must go or shots[0] would be
    // a stale one.
    shots.clear();
    tank->SetAttackPowerRange(c.range);
    Attack();
    world.Step(0.05);
    ASSERT_FALSE(shots.empty()) << c.what;
    EXPECT_NEAR(shots[0].speed, c.expected, 1e-3f) << c.what;
    world.Step(20.0);  // lets the attack end before the next case
  }
}

TEST_F(UnitAttackTest, TheAttackEndsWhenNoShotFliesAnyMoreEvenIfNoneHitsAnything) {
  // The tank's shots stop only on the ground, and there is none: the lifetime ends them.
  Attack();
  world.Step(1.0);
  EXPECT_TRUE(tank->IsAttacks());
  // All three shots left within the first second, so one more full lifetime outlasts even the last
  // of them.
  world.Step(Projectile::DEFAULT_LIFETIME);
  EXPECT_FALSE(tank->IsAttacks());
  EXPECT_TRUE(tank->LaunchedProjectiles().empty());
}

}  // namespace
