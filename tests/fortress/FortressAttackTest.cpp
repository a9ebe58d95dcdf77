/*
 * Tests how a fortress picks its aim points, how wide its attack spreads, and when an attack
 * begins and ends. The first part feeds a fixed straight path to the aiming methods; the rest
 * fires real projectiles and steps frames until the end event arrives. Saved units are written to
 * the settings before Load, which places them. A normal attack lasts until its last shot is down,
 * while a nuke goes from flares to falling bombs and ends with the first bomb; both must raise the
 * end event exactly once.
 */
#include <gtest/gtest.h>

#include "ballistics/Projectile.h"
#include "ballistics/Trajectory.h"
#include "fortress/Fortress.h"
#include "fortress/FortressableUnit.h"
#include "fortress/Unit.h"
#include "fortress/UnitPlace.h"
#include "platform/core/GameObject.h"
#include "platform/services/PlatformServices.h"
#include "platform/storage/SettingsStore.h"
#include "support/FortressWorld.h"

using namespace fortfire;
using fortfire::testing::FortressWorld;
using platform::Vector3;

namespace {

// Begins with a comma because it is spliced into the scene's JSON after other entries. Tests that
// need shots to land combine it with Ground in the hit layers.
const char* GROUND = R"(, { "name": "Ground", "layer": "Ground", "position": [0, -1, 15],
    "components": [ { "type": "BoxCollider", "_size": [200, 1, 200] } ] })";

// Stands at a fixed point that is not the end of the test path, so aiming at the boss itself would
// be told apart from aiming at the path's end.
class TestBoss : public platform::Behaviour, public ITarget {
 public:
  Vector3 Position() const override { return {0, 0, 30}; }
};

// Samples 1.0 apart in z, so with a z tolerance of 0.6 a unit on a sample is near it alone and
// one half-way between two samples is near both.
Trajectory FlatPath() { return Trajectory({0, 10, 0}, {0, 0, 1}, 10.0f, platform::LayerMask(), 150, 0.1f); }

class AimPointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load(R"(, "_aimMaxZDistance": 0.6)", {"Tank", "Tank", "Tank"});
    // Index 0 in units is the enemy on S1, and so on; the numbers in the case table refer to these
    // indexes.
    for (int i = 1; i <= 3; ++i) units.push_back(world.UnitOn("Enemy/S" + std::to_string(i))->Unit());
  }
  void Put(size_t unit, const Vector3& at) { units[unit]->transform().SetPosition(at); }
  void PutAllFarAway() {
    // Far below the path and beyond its end, so an unplaced unit is not near a sample.
    for (size_t i = 0; i < units.size(); ++i) Put(i, {0, -100, 1000});
  }
  // Units are aimed at one unit of height above their position.
  Vector3 Aimed(size_t unit) { return units[unit]->transform().position() + Vector3(0, 1, 0); }

  FortressWorld world;
  std::vector<Unit*> units;
  Trajectory path = FlatPath();
};

// The cases fix the limits: between 3.9 and 4.1 in height a unit drops out, sideways distance does
// not count, the first five samples are skipped, and a unit near two samples is listed once. With
// units at samples 40, 10 and 25 the path meets them as 1, 2, 0.
TEST_F(AimPointsTest, EnemyUnitsNearThePathAreAimedAtInTheOrderThePathReachesThem) {
  const auto& s = path.Points();
  const Vector3 end = s.back();
  const Vector3 midway = (s[20] + s[21]) * 0.5f;
  struct Case { const char* what; std::vector<Vector3> at; std::vector<int> expected; };
  const Case cases[] = {
      {"3.9 above a sample", {s[20] + Vector3(0, 3.9f, 0)}, {0}},
      {"4.1 above a sample", {s[20] + Vector3(0, 4.1f, 0)}, {}},
      {"3.9 below a sample", {s[20] - Vector3(0, 3.9f, 0)}, {0}},
      {"beside the path in x", {s[20] + Vector3(7, 0, 0)}, {0}},
      {"near only the first five samples", {s[3]}, {}},
      {"near two samples", {midway}, {0}},
      {"reached in path order", {s[40], s[10], s[25]}, {1, 2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutAllFarAway();
    for (size_t i = 0; i < c.at.size(); ++i) Put(i, c.at[i]);
    std::vector<Vector3> expected;
    for (int i : c.expected) expected.push_back(Aimed(static_cast<size_t>(i)));
    // With no unit near, the result is still one point, the path's end, so it is not empty.
    if (expected.empty()) expected.push_back(end);
    EXPECT_EQ(world.Player().GetAimPoints(path), expected);
  }
}

TEST_F(AimPointsTest, APathThatMeetsNothingEndsAtItsLastSampleNotTheOrigin) {
  PutAllFarAway();
  EXPECT_EQ(Fortress::EndPoint(path), path.Points().back());
  // Makes sure the check above means something: if the path ended at the origin, a default point
  // would pass too.
  EXPECT_NE(path.Points().back(), Vector3(0.0f));
  world.Player().SetTarget(nullptr);
  EXPECT_EQ(world.Player().GetAimPoints(path), std::vector<Vector3>{path.Points().back()});
}

// Three TwoShot units fire 6 shots and give a radius of 2; adding the FourShot place makes 10
// shots and a radius of 6. With no unit on the path, or against a boss, the radius is 9.
TEST(AttackRadius, GrowsWithTheShotsAndIsWidestWithoutUnitsToAimAt) {
  FortressWorld world;
  platform::Settings().SetString("Saved Unit 1", "TwoShot");
  platform::Settings().SetString("Saved Unit 2", "TwoShot");
  platform::Settings().SetString("Saved Unit 3", "TwoShot");
  platform::Settings().SetString("Saved Unit E1", "FourShot");
  world.Load("", {"Tank"});
  Fortress& player = world.Player();
  const Trajectory path = FlatPath();
  world.UnitOn("Enemy/S1")->Unit()->transform().SetPosition(path.Points()[30]);
  const auto onUnit = player.GetAimPoints(path);
  ASSERT_EQ(onUnit.size(), 1u);

  EXPECT_EQ(player.ProjectilesCount(), 6);
  EXPECT_FLOAT_EQ(player.GetAttackRadius(onUnit, path), 2.0f);
  ASSERT_TRUE(player.TryAddPlace(&world.Place("Player/E1")));
  EXPECT_EQ(player.ProjectilesCount(), 10);
  EXPECT_FLOAT_EQ(player.GetAttackRadius(onUnit, path), 6.0f) << "from ten shots on";

  world.UnitOn("Enemy/S1")->Unit()->transform().SetPosition({0, -100, 1000});
  const auto emptyGround = player.GetAimPoints(path);
  // Aiming at a unit also gave one point, so the radius cannot be told from the length of the
  // list.
  EXPECT_EQ(emptyGround.size(), 1u);
  EXPECT_FLOAT_EQ(player.GetAttackRadius(emptyGround, path), 9.0f);

  auto& boss = world.combat().Find("Player").AddComponent<TestBoss>();
  player.SetTarget(&boss);
  const auto atBoss = player.GetAimPoints(path);
  EXPECT_EQ(atBoss, std::vector<Vector3>{path.Points().back()});
  EXPECT_FLOAT_EQ(player.GetAttackRadius(atBoss, path), 9.0f);
}

// The handlers keep a pointer to this object, so it must not be copied or moved once it is
// watching.
struct AttackCounts {
  int starts = 0, ends = 0, nukes = 0;
  void Watch(Fortress& f) {
    f.OnStartAttackEvent.Subscribe([this] { ++starts; });
    f.OnEndAttackEvent.Subscribe([this] { ++ends; });
    f.OnNukeAttackEvent.Subscribe([this] { ++nukes; });
  }
};

// Counts 60 frames to a second, so the default limit is 1200 frames. It returns quietly when time
// runs out, so callers have to check the outcome themselves.
void StepUntil(FortressWorld& world, const std::function<bool()>& done, double seconds = 20.0) {
  for (int frame = 0; frame < seconds * 60 && !done(); ++frame) world.engine().StepFrames(1);
}

// Forward and up at 45 degrees, with a length of about 1, so the launch force alone sets the
// speed.
const Vector3 AIM{0, 0.7071f, 0.7071f};

TEST(FortressAttack, EveryUnitFiresAndTheAttackEndsOnceWhenAllShotsAreDown) {
  FortressWorld world;
  platform::Settings().SetString("Saved Unit 1", "TwoShot");
  platform::Settings().SetString("Saved Unit 3", "Tank");
  world.Load(R"(, "_hitLayers": ["Ground"])", {"Tank"}, "", GROUND);
  Fortress& player = world.Player();
  AttackCounts counts;
  counts.Watch(player);
  player.TryAttack(AIM, 17.0f);
  EXPECT_EQ(counts.starts, 1);
  EXPECT_TRUE(player.IsAttacks());
  player.TryAttack(AIM, 17.0f);
  EXPECT_EQ(counts.starts, 1) << "a second shot while attacking is ignored";
  world.Step(0.5);
  // Two bullets from TwoShot and one from Tank, all in the air after half a second.
  EXPECT_EQ(world.Flying("Projectiles/Bullet").size(), 3u);
  StepUntil(world, [&] { return counts.ends > 0; });
  EXPECT_EQ(counts.ends, 1);
  EXPECT_FALSE(player.IsAttacks());
  // Keeps running after the end, because a second end event would come late.
  world.Step(2.0);
  EXPECT_EQ(counts.ends, 1);
  EXPECT_EQ(counts.nukes, 0);

  EXPECT_TRUE(player.PreviousAttackTrajectory().has_value());
}

// The first bullet is down long before the second is fired, so for a while nothing is in the air.
// The attack must therefore wait for shots still to come, not just for those flying.
TEST(FortressAttack, AVolleyWhoseShotsComeSlowerThanTheyFlyKeepsTheAttackGoingUntilItsLastShotIsDown) {
  FortressWorld world;
  platform::Settings().SetString("Saved Unit 1", "SlowPair");
  world.Load(R"(, "_hitLayers": ["Ground"])", {"Tank"}, "", GROUND);
  Fortress& player = world.Player();
  AttackCounts counts;
  counts.Watch(player);
  player.TryAttack(AIM, 17.0f);
  int frames = 0;
  bool secondShotSeen = false;
  for (; frames < 20 * 60 && counts.ends == 0; ++frames) {
    world.engine().StepFrames(1);
    // A bullet seen after 360 frames can only be the second one, as the first has landed by then.
    if (frames > 6 * 60 && !world.Flying("Projectiles/Bullet").empty()) secondShotSeen = true;
  }
  EXPECT_EQ(counts.ends, 1);
  EXPECT_GT(frames, 6 * 60) << "the attack ended between the volley's two shots";
  EXPECT_TRUE(secondShotSeen);
  EXPECT_TRUE(world.Flying("Projectiles/Bullet").empty());
}

// Flares and bombs use different projectile kinds, so a test can find the bombs alone by asking
// for Bullet. The first offset of [9, 9, 9] is there to show that it is not applied.
const char* NUKE = R"(, "_hitLayers": ["Ground"], "_nukeFireProjectile": "Projectiles/Grenade",
    "_nukeProjectile": "Projectiles/Bullet", "_nukeDropHeight": 20, "_nukeLaunchForce": 5,
    "_nukePoints": [[9, 9, 9], [1, 0, 0], [0, 0, 1]], "_nukeRadius": 2)";

// Offsets are scaled by the radius of 2 and add up from bomb to bomb. The first falls from
// straight above the flare, the second is moved by (2, 0, 0), and the third by a further (0, 0,
// 2), which makes (2, 0, 2). The drop height adds 20 to y.
TEST(FortressNuke, FlaresCallDownTheBombsAboveTheNearestFlareAndTheFirstBombEndsTheAttack) {
  FortressWorld world;
  platform::Settings().SetString("Saved Unit 2", "Tank");
  world.Load(std::string(NUKE) + R"(, "_nukesCount": 2.5)", {"Tank"}, "", GROUND);
  Fortress& player = world.Player();
  Unit* unit = world.UnitOn("Player/P2")->Unit();
  AttackCounts counts;
  counts.Watch(player);
  std::vector<Vector3> bombs;
  Vector3 flare{0.0f};
  // Starts at -1 so that a drop that did not happen cannot be mistaken for one with no ends before
  // it.
  int endsAtDrop = -1;
  // Positions are taken inside the event, at the moment of the drop, before the bombs have begun
  // to fall.
  player.OnNukeAttackEvent.Subscribe([&] {
    for (auto* b : world.Flying("Projectiles/Bullet")) bombs.push_back(b->transform().position());
    flare = unit->NukeFire()->transform().position();
    endsAtDrop = counts.ends;
  });
  // Set once for both rounds, so nuke mode has to outlast the end of the first attack.
  player.SetNukeMode(true);
  for (int attack = 1; attack <= 2; ++attack) {
    SCOPED_TRACE(attack == 1 ? "first nuke" : "second nuke, bombs taken from the pool again");
    bombs.clear();
    player.TryAttack(AIM, 17.0f);
    EXPECT_TRUE(player.NukeAttackStarted());
    StepUntil(world, [&] { return counts.ends >= attack; });
    EXPECT_EQ(counts.nukes, attack);
    EXPECT_EQ(endsAtDrop, attack - 1) << "the end waits for the first bomb";
    ASSERT_EQ(bombs.size(), 3u) << "2.5 bombs drop 3";
    const std::vector<Vector3> expected = {flare + Vector3(0, 20, 0), flare + Vector3(2, 20, 0),
                                           flare + Vector3(2, 20, 2)};
    for (const auto& e : expected) {
      // The bombs are matched in any order, since the list of flying projectiles need not follow
      // the drop order.
      const bool found =
          std::any_of(bombs.begin(), bombs.end(), [&](const Vector3& b) { return glm::distance(b, e) < 1e-3f; });
      EXPECT_TRUE(found) << e.x << " " << e.y << " " << e.z;
    }
    // Gives the other bombs time to land, which must not end the attack again.
    world.Step(3.0);
    EXPECT_EQ(counts.ends, attack) << "one end per nuke";
  }
}

// Covers the nukes that have no first hit to wait for: a count of zero, no bomb projectile set,
// and no ground to land on. The nuke event is still raised once in all three, and the attack still
// has to finish so that the fortress is not left attacking.
TEST(FortressNuke, ANukeThatDropsNothingOrMissesStillEndsOnce) {
  struct Case { const char* what; std::string fields; const char* ground; };
  const Case cases[] = {
      {"no bombs to drop", std::string(NUKE) + R"(, "_nukesCount": 0)", GROUND},
      {"no bomb kind", R"(, "_hitLayers": ["Ground"], "_nukeFireProjectile": "Projectiles/Grenade", "_nukesCount": 3,
          "_nukePoints": [[0,0,0],[0,0,0],[0,0,0]])", GROUND},
      {"the first bomb falls out of the world", std::string(NUKE) + R"(, "_nukesCount": 3)", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FortressWorld world;
    platform::Settings().SetString("Saved Unit 2", "Tank");
    world.Load(c.fields, {"Tank"}, "", c.ground);
    Fortress& player = world.Player();
    AttackCounts counts;
    counts.Watch(player);
    player.SetNukeMode(true);
    player.TryAttack(AIM, 17.0f);
    // Allows more time than the default, as a bomb with no ground below must first fall out of the
    // world.
    StepUntil(world, [&] { return counts.ends > 0; }, 30.0);
    EXPECT_EQ(counts.nukes, 1);
    EXPECT_EQ(counts.ends, 1);
    world.Step(3.0);
    EXPECT_EQ(counts.ends, 1);
  }
}

// The mode counts at the moment of firing. Switching it on and off again leaves nothing behind, so
// the attack ends through its ordinary shots and raises no nuke event.
TEST(FortressNuke, TurningNukeModeOffBeforeFiringMakesANormalAttack) {
  FortressWorld world;
  platform::Settings().SetString("Saved Unit 2", "Tank");
  world.Load(std::string(NUKE) + R"(, "_nukesCount": 3)", {"Tank"}, "", GROUND);
  Fortress& player = world.Player();
  AttackCounts counts;
  counts.Watch(player);
  player.SetNukeMode(true);
  player.SetNukeMode(false);
  player.TryAttack(AIM, 17.0f);
  StepUntil(world, [&] { return counts.ends > 0; });
  EXPECT_EQ(counts.ends, 1);
  EXPECT_EQ(counts.nukes, 0);
  EXPECT_FALSE(player.NukeAttackStarted());
}

}  // namespace
