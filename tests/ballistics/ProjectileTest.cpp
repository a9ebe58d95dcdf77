/*
 * Follows pooled shots from launch to their return to the pool, and checks the damage they do to
 * one struck collider or to everything living within a radius. Each test first writes any assets
 * of its own, then loads a scene given as JSON, takes a shot and gives it a kind and a side. The
 * flight tests launch it and advance the world by set times. The damage tests skip the flight and
 * hand a contact they have filled in themselves to TryHit.
 */
#include <gtest/gtest.h>

#include "ballistics/ExtensiveProjectileHit.h"
#include "ballistics/PointingProjectileHit.h"
#include "ballistics/Projectile.h"
#include "ballistics/ProjectileData.h"
#include "damage/Live.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/pool/ObjectPool.h"
#include "support/CombatWorld.h"

using namespace fortfire;
using fortfire::testing::CombatWorld;
using platform::Vector3;

namespace {

class ProjectileTest : public ::testing::Test {
 protected:
  // The pool lives in the persistent scene, not in the one a test loads. The lookups are used
  // unchecked, so the project context must contain this object.
  platform::ObjectPool& Pool() {
    return *world.engine().PersistentScene().Find("ProjectContext/ObjectPool")->GetComponent<platform::ObjectPool>();
  }
  // The shot comes back set up but not launched. The pool keeps the object, so after a release a
  // later call can return the same one.
  Projectile& Take(const char* pool, const char* kind, FractionSide side = FractionSide::PlayerFortress,
                   Vector3 at = {0, 0, 0}) {
    auto* p = Pool().Get(pool, at)->GetComponent<Projectile>();
    p->Initialize(world.Asset<ProjectileData>(kind), side);
    return *p;
  }
  // The extra text is spliced in right after the Live component, so it must begin with a comma.
  static std::string Target(const char* name, Vector3 at, const char* extra = "") {
    return std::string(R"({ "name": ")") + name + R"(", "layer": "Unit", "position": [)" + std::to_string(at.x) + "," +
           std::to_string(at.y) + "," + std::to_string(at.z) + R"(], "components": [ { "type": "BoxCollider" },
             { "type": "Live" } )" + extra + " ] }";
  }
  CombatWorld world;
};

TEST_F(ProjectileTest, NothingIsHitDuringTheHitDelayAndTheFirstStepAfterItDetects) {
  world.Load("[" + Target("Wall", {0, 0, 0.6f}) + "]");
  world.Step(0.05);
  Projectile& shot = Take("Bullets", "Projectiles/Bullet");
  shot.Launch({0, 0, 1}, 0.0f);
  // The wall is straight ahead, yet 0.1 s after launch its health is still 100. By 0.2 s the hit
  // has landed and 10 damage leaves 90.
  world.Step(0.1);
  EXPECT_TRUE(shot.IsFlying());
  EXPECT_EQ(world.Get<Live>("Wall").Health(), 100);
  world.Step(0.1);
  EXPECT_FALSE(shot.IsFlying());
  EXPECT_EQ(world.Get<Live>("Wall").Health(), 90);
  EXPECT_TRUE(shot.IsDamaged());
  EXPECT_EQ(Pool().CountOut("Bullets"), 0) << "a consumed hit hands the shot back";
}

TEST_F(ProjectileTest, EveryShotEndsAtItsLifetimeAndAHitCancelsThatRelease) {
  // Sets the lifetime to 3 s, which the checks at 2.9 s and 3.1 s after the launch bracket.
  world.WriteProjectileTemplate("Bullet", R"({ "type": "PointingProjectileHit" })", R"(, "_cooldown": 3)");
  world.Load("[" + Target("Wall", {0, 0, 0.6f}) + "]");
  world.Step(0.05);
  // Never hits: released at its lifetime, not left flying.
  Projectile& lost = Take("Bullets", "Projectiles/Bullet", FractionSide::PlayerFortress, {50, 0, 0});
  lost.Launch({1, 0, 0}, 0.0f);
  world.Step(2.9);
  EXPECT_TRUE(lost.IsFlying());
  world.Step(0.2);
  EXPECT_FALSE(lost.IsFlying());
  // Hits at once, then the same pooled shot flies again: the first flight's timer must not end it.
  Projectile& first = Take("Bullets", "Projectiles/Bullet");
  first.Launch({0, 0, 1}, 0.0f);
  world.Step(0.3);
  ASSERT_FALSE(first.IsFlying());
  Projectile& again = Take("Bullets", "Projectiles/Bullet", FractionSide::PlayerFortress, {-50, 0, 0});
  // Without the same object coming back, the rest of the test would say nothing about a leftover
  // timer.
  ASSERT_EQ(&again, &first);
  world.Step(1.0);
  // Counted from the first launch, this one comes at 1.3 s. At 3.3 s the old timer would have
  // fired, but this flight is only 2 s old; at 4.5 s it is 3.2 s old and has ended. It flies away
  // from the wall, so no hit can end it.
  again.Launch({-1, 0, 0}, 0.0f);
  world.Step(2.0);  // past the first launch's 3 s
  EXPECT_TRUE(again.IsFlying());
  world.Step(1.2);
  EXPECT_FALSE(again.IsFlying());
}

TEST_F(ProjectileTest, AShotThatFallsOffTheMapEndsAtTheKillHeight) {
  world.Load();
  Projectile& shot = Take("Bullets", "Projectiles/Bullet");
  shot.Launch({0, -1, 0}, 20.0f);
  // The two steps bracket the crossing, which falls between 1.5 s and 2.5 s after launch.
  world.Step(1.5);
  EXPECT_TRUE(shot.IsFlying());
  world.Step(1.0);
  EXPECT_FALSE(shot.IsFlying()) << "below " << Projectile::DEFAULT_KILL_HEIGHT << " long before its lifetime";
}

TEST_F(ProjectileTest, AnAreaHitDamagesEachLivingThingOnceAndAFriendFirstSwallowsIt) {
  world.Load(R"([
    { "name": "Player", "components": [ { "type": "TestFortress", "_fraction": "PlayerFortress" } ], "children": [
        )" + Target("Friend", {0, 0, 2.5f}, R"(, { "type": "HitBox" })") +
             R"( ] },
    { "name": "Enemy", "components": [ { "type": "TestFortress", "_fraction": "EnemyFortress" } ], "children": [
        { "name": "Big", "components": [ { "type": "Live" } ], "children": [
            { "name": "A", "layer": "Unit", "position": [0, 0, -0.3], "components": [ { "type": "BoxCollider" }, { "type": "HitBox" } ] },
            { "name": "B", "layer": "Unit", "position": [0, 0, 0.3], "components": [ { "type": "BoxCollider" }, { "type": "HitBox" } ] } ] },
        )" + Target("Small", {1, 0, 0}, R"(, { "type": "HitBox" })") +
             R"( ] } ])");
  world.Step(0.05);
  Projectile& grenade = Take("Grenades", "Projectiles/Grenade");
  auto& hit = *grenade.GetComponent<ExtensiveProjectileHit>();
  platform::RaycastHit at;
  // Near Big's two boxes and Small, but 3.5 from the friend along z.
  at.point = {0.5f, 0, -1};
  EXPECT_TRUE(hit.TryHit(at));
  EXPECT_EQ(world.Get<Live>("Enemy/Big").Health(), 70) << "two hit boxes, one blow";
  EXPECT_EQ(world.Get<Live>("Enemy/Small").Health(), 70);
  EXPECT_TRUE(grenade.IsDamaged());
  // The first blow left the flag set, and the check after the swallowed hit needs it clear.
  grenade.SetIsDamaged(false);
  at.point = {0, 0, 1.5f};  // the friend comes first in the overlap
  EXPECT_TRUE(hit.TryHit(at));
  EXPECT_EQ(world.Get<Live>("Enemy/Big").Health(), 70);
  EXPECT_EQ(world.Get<Live>("Player/Friend").Health(), 100);
  EXPECT_FALSE(grenade.IsDamaged());
  at.point = {0, 40, 0};  // nothing within the radius: the flight goes on
  EXPECT_FALSE(hit.TryHit(at));
}

TEST_F(ProjectileTest, SceneryTakesDamageOnlyFromKindsHeavyEnoughAndOnlyDoneDamageCounts) {
  world.world().WriteAsset("Projectiles/Disabled.json", R"({ "_pool": "Bullets", "_damage": 10 })");
  world.world().WriteAsset("Projectiles/Light.json",
                           R"({ "_pool": "Bullets", "_damage": 10, "_destroyingType": "Light" })");
  world.world().WriteAsset("Projectiles/Heavy.json",
                           R"({ "_pool": "Bullets", "_damage": 10, "_destroyingType": "Heavy" })");
  // The scenery behaviour sits with the Live; the struck collider is a child hit box.
  auto wall = [](const char* name, const char* type, float x) {
    return std::string(R"({ "name": ")") + name + R"(", "position": [)" + std::to_string(x) +
           R"(, 0, 0], "components": [
        { "type": "Live" }, { "type": "TestScenery", "_destroyingType": ")" +
           type + R"(" } ], "children": [
        { "name": "Face", "layer": "Destructible", "components": [ { "type": "BoxCollider" }, { "type": "HitBox" } ] } ] })";
  };
  world.Load("[" + wall("DisabledWall", "Disabled", -4) + "," + wall("LightWall", "Light", 0) + "," +
             wall("HeavyWall", "Heavy", 4) + "," + Target("DeadUnit", {8, 0, 0}) + "]");
  world.Step(0.05);
  // Takes all 100 health beforehand, so the heavy shot later meets a unit that is already dead.
  world.Get<Live>("DeadUnit").TryTakeDamage(nullptr, 100);
  struct Case { const char* kind; const char* face; bool damaged; };
  const Case cases[] = {
      {"Projectiles/Light", "HeavyWall/Face", false},    {"Projectiles/Heavy", "LightWall/Face", true},
      {"Projectiles/Light", "LightWall/Face", true},     {"Projectiles/Heavy", "DisabledWall/Face", false},
      {"Projectiles/Disabled", "LightWall/Face", false}, {"Projectiles/Heavy", "DeadUnit", false}};
  for (const auto& c : cases) {
    Projectile& shot = Take("Bullets", c.kind);
    // A shot reused from the pool may still carry the flag of the case before.
    shot.SetIsDamaged(false);
    auto& target = world.Get<platform::Collider>(c.face);
    auto* live = target.GetComponentInParent<Live>();
    // Damage adds up across cases, since LightWall is struck with effect twice, so each case
    // compares with the health just before its own hit.
    const int before = live->Health();
    platform::RaycastHit at;
    at.collider = &target;
    at.point = target.transform().position();
    // The result is true even where no damage is done: the shot is used up by whatever it strikes.
    EXPECT_TRUE(shot.GetComponent<PointingProjectileHit>()->TryHit(at)) << c.kind << " on " << c.face;
    EXPECT_EQ(live->Health() < before, c.damaged) << c.kind << " on " << c.face;
    EXPECT_EQ(shot.IsDamaged(), c.damaged) << c.kind << " on " << c.face;
    // This shot was never launched, so the test hands it back itself.
    shot.Release();
  }
}

}  // namespace
