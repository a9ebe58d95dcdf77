#include <gtest/gtest.h>

#include "ballistics/Projectile.h"
#include "ballistics/ProjectileData.h"
#include "battle/BattleFlowController.h"
#include "camera/CameraController.h"
#include "platform/core/Transform.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Camera.h"
#include "support/CombatWorld.h"

using namespace fortfire;
using fortfire::testing::CombatWorld;
using platform::Vector3;

namespace {

// Each state's framing carries its own value in _far (state + 1), so a test can tell which one
// the camera took. Moves are quick so that the rig settles within a second.
std::string Rig() {
  std::string states[] = {"_nearPlayerReady", "_playerReady", "_farPlayerAttack", "_nearPlayerAttack",
                          "_enemyAttack", "_playerProjectileFollowing", "_enemyProjectilesFollowing",
                          "_nearProjectileFollowing", "_playerWin", "_enemyWin", "_playerNukeAttack"};
  std::string fields;
  for (int i = 0; i < 11; ++i)
    fields += ", \"" + states[i] + R"(": { "_moveDuration": 0.05, "_rotationSpeed": 20, "_moveOffset": [0, 1, -1],
              "_lookOffset": [0, 0, 0], "_far": )" + std::to_string(i + 1) + " }";
  return R"([ { "name": "Rig", "components": [ { "type": "CameraController",
      "_zPositionBound": { "_minValue": -30, "_maxValue": 30 }, "_yPositionBound": { "_minValue": 3, "_maxValue": 20 },
      "_minZLookPoint": 2, "_minYLookPoint": 1)" + fields + R"( } ],
    "children": [ { "name": "Camera", "components": [ { "type": "Camera", "_isMain": true } ] } ] },
    { "name": "Wall", "layer": "Ground", "position": [0, 0, 6],
      "components": [ { "type": "BoxCollider", "_size": [20, 20, 1] } ] },
    { "name": "Target" } ])";
}

class CameraControllerTest : public ::testing::Test {
 protected:
  Projectile& Shot(Vector3 at) {
    auto& pool =
        *world.engine().PersistentScene().Find("ProjectContext/ObjectPool")->GetComponent<platform::ObjectPool>();
    auto* p = pool.Get("Bullets", at)->GetComponent<Projectile>();
    p->Initialize(world.Asset<ProjectileData>("Projectiles/Bullet"), FractionSide::PlayerFortress);
    return *p;
  }
  // Steps frame by frame until the shot stops flying; returns where it last was in flight.
  Vector3 FlyOut(Projectile& shot) {
    Vector3 last = shot.transform().position();
    for (int i = 0; i < 600 && shot.IsFlying(); ++i) {
      last = shot.transform().position();
      world.engine().StepFrames(1);
    }
    EXPECT_FALSE(shot.IsFlying()) << "the shot never came down";
    return last;
  }
  Vector3 RigPosition() { return camera.transform().position(); }

  CombatWorld world;
  CameraController& camera = Loaded(world);

 private:
  static CameraController& Loaded(CombatWorld& w) {
    w.WriteProjectileTemplate("Bullet", R"({ "type": "PointingProjectileHit" })", R"(, "_cooldown": 1)");
    w.Load(Rig());
    w.Step(0.05);
    return w.Get<CameraController>("Rig");
  }
};

TEST_F(CameraControllerTest, EachStateTakesItsOwnFramingAndAnyOtherValueFramesLikeTheNearProjectile) {
  struct Case { int state; float far; };
  for (Case c : {Case{0, 1}, Case{1, 2}, Case{4, 5}, Case{6, 7}, Case{7, 8}, Case{10, 11}, Case{11, 8}, Case{-3, 8},
                 Case{99, 8}}) {
    camera.SetState(static_cast<CameraState>(c.state));
    ASSERT_NE(camera.Properties(), nullptr);
    EXPECT_FLOAT_EQ(camera.Properties()->Far(), c.far) << "state " << c.state;
  }
}

TEST_F(CameraControllerTest, WithoutAStateTheRigStaysPutAndWithOneItFramesTheTarget) {
  auto& target = world.Find("Target").transform();
  target.SetPosition({4, 0, 10});
  camera.SetFollowTarget(&target);
  Vector3 start = RigPosition();
  world.Step(0.5);
  EXPECT_EQ(RigPosition(), start);

  camera.SetState(CameraState::FarPlayerReady);  // offset (0, 1, -1) x 2
  world.Step(1.0);
  EXPECT_NEAR(glm::distance(RigPosition(), Vector3(4, 2, 8)), 0, 0.05f);
  // Looking at the target from there.
  EXPECT_GT(glm::dot(camera.transform().forward(), glm::normalize(Vector3(0, -2, 2))), 0.999f);

  // Turning off, the rig keeps following without turning.
  camera.SetUpdateRotation(false);
  auto turned = camera.transform().rotation();
  target.SetPosition({-4, 0, 10});
  world.Step(1.0);
  EXPECT_NEAR(glm::distance(RigPosition(), Vector3(-4, 2, 8)), 0, 0.05f);
  EXPECT_EQ(camera.transform().rotation(), turned);
}

TEST_F(CameraControllerTest, AShotThatEndsWithoutAHitLeavesTheCameraOnItsLastPointInTheFiringPlane) {
  Projectile& shot = Shot({5, -2, -10});  // off the plane, below the heights, short of the look limit
  shot.Launch({0, 1, 0}, 0.0f);
  camera.FollowProjectile(&shot, nullptr, CameraState::PlayerProjectile);  // far 6
  EXPECT_FALSE(camera.UpdatePosition());
  EXPECT_FALSE(camera.UpdateRotation());
  Vector3 last = FlyOut(shot);
  ASSERT_EQ(shot.HitPoint(), Vector3(0.0f)) << "the shot was meant to end at its lifetime";
  world.Step(1.0);
  // Point (0, max(y, 1), max(z, 2)), then the offset, then the position bounds.
  Vector3 point(0, std::max(last.y, 1.0f), std::max(last.z, 2.0f));
  Vector3 expected = point + Vector3(0, 6, -6);
  expected.y = std::clamp(expected.y, 3.0f, 20.0f);
  EXPECT_NEAR(glm::distance(RigPosition(), expected), 0, 0.05f) << "at " << RigPosition().y << ", " << RigPosition().z;
  EXPECT_TRUE(camera.IsFollowingProjectile());
}

TEST_F(CameraControllerTest, AShotThatHitsHoldsTheCameraOnThePointOfImpact) {
  Projectile& shot = Shot({0, 2, 0});
  shot.Launch({0, 0, 1}, 20.0f);
  camera.FollowProjectile(&shot, nullptr, CameraState::PlayerProjectile);
  FlyOut(shot);
  Vector3 hit = shot.HitPoint();
  ASSERT_NE(hit, Vector3(0.0f));
  world.Step(1.0);
  Vector3 point(0, std::max(hit.y, 1.0f), std::max(hit.z, 2.0f));
  EXPECT_NEAR(glm::distance(RigPosition(), point + Vector3(0, 6, -6)), 0, 0.05f);
}

TEST_F(CameraControllerTest, AStateChangeEndsTheProjectileFollowAndHandsTheRigBack) {
  Projectile& shot = Shot({0, 2, 0});
  shot.Launch({0, 1, 0}, 0.0f);
  camera.FollowProjectile(&shot, nullptr, CameraState::PlayerProjectile);
  // A second follow in the same state replaces the first routine instead of adding one.
  camera.FollowProjectile(&shot, nullptr, CameraState::PlayerProjectile);
  world.Step(0.2);
  auto& target = world.Find("Target").transform();
  target.SetPosition({3, 0, 12});
  camera.SetState(CameraState::EnemyAttack);  // far 5
  camera.SetFollowTarget(&target);
  EXPECT_FALSE(camera.IsFollowingProjectile());
  EXPECT_TRUE(camera.UpdatePosition());
  EXPECT_TRUE(camera.UpdateRotation());
  world.Step(1.0);
  EXPECT_NEAR(glm::distance(RigPosition(), Vector3(3, 5, 7)), 0, 0.05f);
}

TEST_F(CameraControllerTest, OnlyTheHitOfTheShotFollowedNowLetsGoOfTheTarget) {
  Projectile& old = Shot({-3, 2, 0});
  old.Launch({0, 0, 1}, 20.0f);
  camera.FollowProjectile(&old, CameraState::PlayerProjectile);
  Projectile& current = Shot({3, 2, -8});
  current.Launch({0, 0, 1}, 20.0f);
  camera.FollowProjectile(&current, CameraState::EnemyProjectiles);
  FlyOut(old);
  ASSERT_TRUE(current.IsFlying());
  EXPECT_EQ(camera.FollowTarget(), &current.transform()) << "a late hit of an earlier shot let go of the current one";
  FlyOut(current);
  ASSERT_NE(current.HitPoint(), Vector3(0.0f)) << "the current shot was meant to hit the wall";
  EXPECT_EQ(camera.FollowTarget(), nullptr);
  EXPECT_NEAR(glm::distance(camera.FollowPoint(), current.HitPoint()), 0, 0.7f);
}

// The battle's own framings, as the main scene sets them: the player's fortress at the origin,
// the enemy's forty metres down the field. Turning from one side to the other must not pass
// through frames of bare ground: each frame shows the side framed, or the one framed before.
class CameraMoveTest : public ::testing::Test {
 protected:
  static std::string Framing(const char* name, float move, float rotation, Vector3 offset, Vector3 look, float far) {
    auto v = [](Vector3 p) {
      return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]";
    };
    return ", \"" + std::string(name) + "\": { \"_moveDuration\": " + std::to_string(move) +
           ", \"_rotationSpeed\": " + std::to_string(rotation) + ", \"_moveOffset\": " + v(offset) +
           ", \"_lookOffset\": " + v(look) + ", \"_far\": " + std::to_string(far) + " }";
  }
  static std::string Rig() {
    return R"([ { "name": "Rig", "components": [ { "type": "CameraController",
        "_zPositionBound": { "_minValue": -25, "_maxValue": 40 }, "_yPositionBound": { "_minValue": 6, "_maxValue": 30 },
        "_minZLookPoint": 0, "_minYLookPoint": 1)" +
           Framing("_farPlayerAttack", 0.5f, 4, {0.3f, 0.55f, -0.76f}, {0, 0.15f, 0.7f}, 26) +
           Framing("_enemyAttack", 0.6f, 3, {0.35f, 0.6f, 0.72f}, {0, 0, -0.6f}, 22) +
           Framing("_playerProjectileFollowing", 0.35f, 5, {0, 0.45f, -0.89f}, {0, 0, 0.15f}, 20) +
           Framing("_playerWin", 0.8f, 3, {0.5f, 0.5f, 0.7f}, {0, 0.1f, 0}, 16) +
           R"( } ], "children": [ { "name": "Camera", "components": [ { "type": "Camera", "_isMain": true } ] } ] },
      { "name": "Player", "position": [0, 2, 0] }, { "name": "Enemy", "position": [0, 2, 40] },
      { "name": "Impact", "position": [0, 1, 38] } ])";
  }
  platform::Transform& At(const char* name) { return world.Find(name).transform(); }
  void Frame(CameraState state, const char* name) {
    camera.SetState(state);
    camera.SetFollowTarget(&At(name));
  }
  bool Seen(const char* name) {
    const Vector3 v = camera.Camera()->WorldToViewportPoint(At(name).position());
    return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
  }
  // Plays the move frame by frame; returns the first frame that shows neither side, or -1.
  int FirstFrameShowingNeither(const char* framed, const char* before) {
    for (int frame = 0; frame < 180; ++frame) {
      world.engine().StepFrames(1);
      if (!Seen(framed) && !Seen(before)) return frame;
    }
    EXPECT_TRUE(Seen(framed)) << "the move never came to " << framed;
    return -1;
  }

  CombatWorld world;
  CameraController& camera = Loaded(world);

 private:
  static CameraController& Loaded(CombatWorld& w) {
    w.Load(Rig());
    w.Step(0.05);
    return w.Get<CameraController>("Rig");
  }
};

TEST_F(CameraMoveTest, TheEnemysTurnAndTheWinnersSwoopKeepASideInEveryFrame) {
  Frame(CameraState::FarPlayerAttack, "Player");
  world.Step(2.0);
  ASSERT_TRUE(Seen("Player"));
  // The player's shot comes down by the enemy; the camera holds on it.
  Frame(CameraState::PlayerProjectile, "Impact");
  world.Step(2.0);
  ASSERT_TRUE(Seen("Impact"));
  // The enemy's turn, framed from behind the enemy.
  Frame(CameraState::EnemyAttack, "Enemy");
  EXPECT_EQ(FirstFrameShowingNeither("Enemy", "Impact"), -1);
  // A last hit on the enemy, then the swoop back round to the winner.
  Frame(CameraState::PlayerProjectile, "Impact");
  world.Step(2.0);
  Frame(CameraState::PlayerWin, "Player");
  EXPECT_EQ(FirstFrameShowingNeither("Player", "Impact"), -1);
  // Once there, the winner's own framing: close in, nothing pulled back any more.
  world.Step(4.0);
  const Vector3 framed = At("Player").position() + Vector3(0.5f, 0.5f, 0.7f) * 16.0f;
  EXPECT_NEAR(glm::distance(camera.transform().position(), framed), 0, 0.1f);
}

TEST_F(CameraControllerTest, TheNearestShotIsTheFirstOfEquals) {
  Projectile& a = Shot({0, 0, 4});
  Projectile& b = Shot({0, 4, 0});
  Projectile& c = Shot({0, 0, 1});
  EXPECT_EQ(BattleFlowController::NearestProjectile({&a, &b, &c}, {0, 0, 0}), &c);
  EXPECT_EQ(BattleFlowController::NearestProjectile({&a, &b}, {0, 0, 0}), &a);
  EXPECT_EQ(BattleFlowController::NearestProjectile({}, {0, 0, 0}), nullptr);
}

}  // namespace
