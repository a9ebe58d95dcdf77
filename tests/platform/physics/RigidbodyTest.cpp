/*
 * Runs bodies through the simulation and checks how they move, what contacts they report and what
 * stops them from touching. Tests build boxes and balls, step the engine for a stretch of time and
 * compare positions and velocities with values worked out by hand. Recorders on both sides of a
 * contact collect the callbacks. Tests that loop over cases in one world destroy their objects and
 * step a frame before the next case, so that nothing is left in its way.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestScene.h"
#include "platform/log/Log.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

using namespace platform;
using fortfire::testing::ContactRecorder;
using fortfire::testing::LayerNamed;
using fortfire::testing::PhysicsScene;

namespace {
// Joins the googletest fixture with the scene helpers, so tests can call Ground, Ball and Box
// directly.
class PhysicsBodies : public ::testing::Test, public PhysicsScene {};
}  // namespace

TEST_F(PhysicsBodies, BallFallsUnderGravityLandsAndReportsTheGround) {
  EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
  auto& ground = Ground();
  auto& ball = Ball("Ball", {0, 5, 0});
  auto& recorder = ball.gameObject().AddComponent<ContactRecorder>();
  auto& groundRecorder = ground.gameObject().AddComponent<ContactRecorder>();
  engine().Step(0.5);
  // Free fall for 0.5 s: 5 - g t^2 / 2 = 3.77 (Bullet integrates semi-implicitly, a step ahead).
  EXPECT_NEAR(ball.transform().position().y, 5 - 0.5f * 9.81f * 0.25f, 0.15f);
  engine().Step(2.0);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
  // The ball has been lying on the ground for a while, but only the first touch counts as an
  // entry.
  ASSERT_EQ(recorder.collisions.size(), 1u);
  const Collision& hit = recorder.collisions[0];
  EXPECT_EQ(hit.collider.Get(), &ground);
  EXPECT_EQ(hit.rigidbody.Get(), nullptr);
  EXPECT_EQ(hit.gameObject(), &ground.gameObject());
  ASSERT_GT(hit.contactCount(), 0);
  // The normal points towards the object that receives the callback: up for the ball, down for the
  // ground.
  EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f);
  // A fall of 4.5 units ends at about 9.4 per second, so the limit of 5 leaves plenty of room.
  EXPECT_LT(hit.relativeVelocity.y, -5.0f);  // the ball came down fast
  ASSERT_EQ(groundRecorder.collisions.size(), 1u);
  EXPECT_EQ(groundRecorder.collisions[0].rigidbody.Get(), &ball);
  EXPECT_NEAR(groundRecorder.collisions[0].GetContact(0).normal.y, -1.0f, 1e-3f);
}

TEST_F(PhysicsBodies, ForceModesChangeVelocityAsDocumented) {
  struct Case { ForceMode mode; float mass; float expected; };
  // The push is always 5 on a mass of 2. VelocityChange gives 5 and Impulse 5 / 2 = 2.5. The other
  // two act over one step of 0.02 s: Force gives 2.5 * 0.02 = 0.05, and Acceleration, which leaves
  // out the mass, 5 * 0.02 = 0.1.
  for (auto c : {Case{ForceMode::VelocityChange, 2, 5}, Case{ForceMode::Impulse, 2, 2.5f},
                 Case{ForceMode::Force, 2, 5 / 2.0f * 0.02f}, Case{ForceMode::Acceleration, 2, 5 * 0.02f}}) {
    auto& ball = Ball("Ball", {0, 10, 0});
    ball.SetUseGravity(false);
    ball.SetMass(c.mass);
    engine().StepFrames(2);  // the body takes its settings at the next step
    ball.AddForce({5, 0, 0}, c.mode);
    engine().Frame(0.02f);
    EXPECT_NEAR(ball.velocity().x, c.expected, 1e-3f) << EnumName(c.mode);
    engine().Destroy(ball.gameObject());
    // Lets the destroyed ball go before the next one is created in the same place.
    engine().StepFrames(1);
  }
}

TEST_F(PhysicsBodies, ExplosionImpulseFadesLinearlyToNothingAtItsRadius) {
  struct Case { float distance; float expectedSpeed; };
  std::vector<std::pair<Rigidbody*, Case>> balls;
  int i = 0;
  // With strength 10, radius 5 and a mass of 1, the speeds are 10 * 0.6 = 6 at distance 2, 10 *
  // 0.2 = 2 at distance 4, and 0 at 6, beyond the radius.
  for (auto c : {Case{2, 10 * (1 - 2 / 5.0f)}, Case{4, 10 * (1 - 4 / 5.0f)}, Case{6, 0}}) {
    // Balls are 10 apart along z, twice the radius, so no explosion reaches a neighbour.
    auto& ball = Ball("Ball" + std::to_string(i), {c.distance, 0, 10.0f * static_cast<float>(i)});
    ball.SetUseGravity(false);
    balls.emplace_back(&ball, c);
    ++i;
  }
  engine().StepFrames(2);
  for (auto& [ball, c] : balls) {
    const Vector3 at = ball->transform().position() - Vector3(c.distance, 0, 0);
    ball->AddExplosionForce(10, at, 5, 0, ForceMode::Impulse);
    // An impulse shows in the velocity at once, without a step in between.
    EXPECT_NEAR(ball->velocity().x, c.expectedSpeed, 1e-3f) << c.distance;
    EXPECT_NEAR(ball->velocity().y, 0, 1e-4f);
  }
  // The thrown ball flies off; the one beyond the radius stays.
  const float before = balls[0].first->transform().position().x;
  engine().Step(0.5);
  // 6 per second for half a second is 3 units.
  EXPECT_NEAR(balls[0].first->transform().position().x - before, 6 * 0.5f, 0.1f);
  EXPECT_NEAR(balls[2].first->transform().position().x, 6, 1e-4f);
  // An upwards modifier puts the push below the explosion: the ball is lifted as well.
  auto& lifted = Ball("Lifted", {2, 0, 50});
  lifted.SetUseGravity(false);
  engine().StepFrames(2);
  lifted.AddExplosionForce(10, {0, 0, 50}, 5, 2, ForceMode::Impulse);
  // The ball is level with the explosion, so without the modifier it would get no upward speed.
  EXPECT_GT(lifted.velocity().y, 1.0f);
}

TEST_F(PhysicsBodies, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
  Ground();
  auto& pusher = Box("Pusher", {-3, 0.5f, 0}, {1, 1, 1});
  auto& pusherBody = pusher.gameObject().AddComponent<Rigidbody>();
  pusherBody.SetIsKinematic(true);
  auto& ball = Ball("Ball", {0, 0.5f, 0});
  engine().Step(0.2);
  // Sixty moves of 0.05 carry the box 3 units, from x = -3 to 0. Its face then stands at 0.5,
  // which puts the centre of a ball of radius 0.5 near 1.
  for (int i = 0; i < 60; ++i) {
    pusherBody.MovePosition(pusher.transform().position() + Vector3(0.05f, 0, 0));
    engine().Frame(0.02f);
  }
  EXPECT_NEAR(pusherBody.position().x, pusher.transform().position().x, 1e-5f);
  EXPECT_NEAR(pusher.transform().position().x, 0.0f, 1e-3f);
  EXPECT_GT(ball.transform().position().x, 0.9f);  // pushed ahead of the box
}

// Five calls get a value they must refuse: four that are not finite and a negative mass. Each logs
// one warning and changes nothing, so the ball, without gravity, keeps zero velocity and its mass
// of 1.
TEST_F(PhysicsBodies, NonFiniteValuesNeverReachTheSimulation) {
  auto& ball = Ball("Ball", {0, 10, 0});
  ball.SetUseGravity(false);
  engine().StepFrames(2);
  // Capturing starts after the setup, so the count below covers the five calls.
  LogCapture log;
  const float nan = std::nanf("");
  ball.SetVelocity({nan, 0, 0});
  ball.AddForce({0, INFINITY, 0}, ForceMode::Impulse);
  ball.AddExplosionForce(nan, {0, 0, 0}, 5);
  ball.MovePosition({0, nan, 0});
  ball.SetMass(-1);
  engine().Step(0.2);
  EXPECT_TRUE(std::isfinite(ball.transform().position().y));
  EXPECT_EQ(ball.velocity(), Vector3(0));
  EXPECT_EQ(ball.mass(), 1.0f);
  EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 5u);
  EXPECT_TRUE(log.Contains("Ball: velocity must be finite"));
}

TEST_F(PhysicsBodies, CollidersAddedBeforeTheBodyMoveWithIt) {
  Ground();
  auto& go = engine().CreateObject("Crate");
  go.transform().SetPosition({0, 3, 0});
  auto& box = go.AddComponent<BoxCollider>();
  engine().Step(0.2);  // a static box so far
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  // The collider is already in the world as a static one, and adding the body has to turn it into
  // part of a moving object.
  auto& body = go.AddComponent<Rigidbody>();
  engine().Step(2.0);
  EXPECT_EQ(box.attachedRigidbody(), &body);
  EXPECT_NEAR(go.transform().position().y, 0.5f, 0.05f);
  // Deactivated, the crate leaves the world; back on, it is found again.
  go.SetActive(false);
  RaycastHit hit;
  // The ray may still hit the ground, so only a hit on the crate's own box counts as a failure.
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, LayerMask(1u << 0)) && hit.collider.Get() == &box);
  go.SetActive(true);
  // No step has run since the crate was switched back on; the query has to find it anyway.
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10));
  EXPECT_EQ(hit.collider.Get(), &box);
  EXPECT_EQ(hit.rigidbody(), &body);
}

TEST_F(PhysicsBodies, TriggersReportEntryStayAndExitButDoNotStopBodies) {
  auto& zone = Box("Zone", {0, 2, 0}, {4, 1, 4});
  zone.SetIsTrigger(true);
  auto& zoneRecorder = zone.gameObject().AddComponent<ContactRecorder>();
  auto& ball = Ball("Ball", {0, 5, 0});
  auto& recorder = ball.gameObject().AddComponent<ContactRecorder>();
  // The zone spans y = 1.5 to 2.5 and there is no ground. In 1.5 s the ball falls about 11 units,
  // enough to enter, cross and leave.
  engine().Step(1.5);
  EXPECT_LT(ball.transform().position().y, 0.0f);
  EXPECT_EQ(recorder.triggers, std::vector<std::string>{"Zone"});
  EXPECT_EQ(zoneRecorder.triggers, std::vector<std::string>{"Ball"});
  EXPECT_GT(recorder.triggerStays, 0) << "a ball takes several steps to fall through a 1 m zone";
  // Both sides are told of each stay, so their counts must match.
  EXPECT_EQ(recorder.triggerStays, zoneRecorder.triggerStays);
  EXPECT_EQ(recorder.exits, std::vector<std::string>{"trigger Zone"});
  EXPECT_EQ(zoneRecorder.exits, std::vector<std::string>{"trigger Ball"});
  EXPECT_TRUE(recorder.collisions.empty());
  EXPECT_EQ(recorder.collisionStays, 0);
}

TEST_F(PhysicsBodies, RestingBodiesStayInTouchUntilTheyPart) {
  auto& ground = Ground();
  auto& groundRecorder = ground.gameObject().AddComponent<ContactRecorder>();
  auto& ball = Ball("Ball", {0, 1, 0});
  auto& recorder = ball.gameObject().AddComponent<ContactRecorder>();
  engine().Step(6.0);  // long enough to fall asleep
  ASSERT_EQ(recorder.collisions.size(), 1u);
  EXPECT_GT(recorder.collisionStays, 10);
  EXPECT_TRUE(recorder.exits.empty()) << "resting, even asleep, is still touching";
  EXPECT_EQ(recorder.lastStay.collider.Get(), &ground);
  ASSERT_GT(recorder.lastStay.contactCount(), 0);
  EXPECT_NEAR(recorder.lastStay.GetContact(0).normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(groundRecorder.lastStay.GetContact(0).normal.y, -1.0f, 1e-3f);
  // Moving the ball away by hand must end the touch. Its velocity is cleared, and in 0.1 s it
  // drops only about 0.05, so it cannot land again before the checks.
  ball.transform().SetPosition({0, 5, 0});
  ball.SetVelocity({0, 0, 0});
  engine().Step(0.1);
  EXPECT_EQ(recorder.exits, std::vector<std::string>{"Ground"});
  EXPECT_EQ(groundRecorder.exits, std::vector<std::string>{"Ball"});
  EXPECT_EQ(recorder.collisions.size(), 1u) << "no new touch while in the air";
}

TEST_F(PhysicsBodies, ATouchEndsWhenOneSideLeavesTheWorld) {
  // The leave functions take the ball's body and remove the ball in different ways. Switching off
  // the object or its collider reports an exit to the ground; destroying the object reports none,
  // which is what the flag records.
  struct Case {
    const char* how;
    void (*leave)(Rigidbody&);
    bool exit;
  } cases[] = {
      {"deactivated", [](Rigidbody& b) { b.gameObject().SetActive(false); }, true},
      {"collider disabled", [](Rigidbody& b) { b.GetComponent<Collider>()->SetEnabled(false); }, true},
      {"destroyed", [](Rigidbody& b) { Destroy(b.gameObject()); }, false},
  };
  for (const auto& c : cases) {
    auto& ground = Ground();
    auto& groundRecorder = ground.gameObject().AddComponent<ContactRecorder>();
    // The ball starts 0.1 above the ground, so it has landed well before the half second is over.
    auto& ball = Ball("Ball", {0, 0.6f, 0});
    engine().Step(0.5);
    ASSERT_EQ(groundRecorder.collisions.size(), 1u) << c.how;
    c.leave(ball);
    engine().Step(0.1);
    EXPECT_EQ(groundRecorder.exits, c.exit ? std::vector<std::string>{"Ball"} : std::vector<std::string>{}) << c.how;
    Destroy(ground.gameObject());
    // In the destroyed case the ball is already gone, and its reference must not be used again.
    if (c.exit) Destroy(ball.gameObject());
    engine().StepFrames(1);
  }
}

TEST_F(PhysicsBodies, LayerMatrixIgnoredPairsAndLayerChangesDecideWhatTouches) {
  // The shipped config keeps projectiles from touching each other.
  const int projectile = LayerNamed("Projectile");
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(projectile, projectile));
  // The passes flag means that the ball falls through the ground instead of landing on it.
  struct Case { const char* what; int groundLayer; bool ignorePair; bool moveToProjectile; bool passes; };
  for (auto c : {Case{"same default layer", 0, false, false, false},
                 Case{"projectile on projectile", projectile, false, false, true},
                 Case{"ignored pair", 0, true, false, true},
                 Case{"moved to the projectile layer", 0, false, true, true}}) {
    auto& ground = Ground(c.groundLayer);
    auto& ball = Ball("Ball", {0, 2, 0}, 0.5f, c.groundLayer == projectile ? projectile : 0);
    if (c.ignorePair) Physics::IgnoreCollision(ground, *ball.GetComponent<Collider>());
    // The ball has dropped only about 0.05 by now, so in the last case both layers change while it
    // is still in the air.
    engine().Step(0.1);
    if (c.moveToProjectile) {
      ground.gameObject().SetLayer(projectile);
      ball.gameObject().SetLayer(projectile);
    }
    engine().Step(1.5);
    // A ball that lands rests at y = 0.5, while one that passes is about 10 below the ground by
    // now. The limit of -1 separates the two clearly.
    EXPECT_EQ(ball.transform().position().y < -1.0f, c.passes) << c.what;
    engine().Destroy(ground.gameObject());
    engine().Destroy(ball.gameObject());
    engine().StepFrames(1);
  }
}

TEST_F(PhysicsBodies, JointHoldsABoneToItsAnchor) {
  auto& bone = Ball("Bone", {0, 5, 0}, 0.2f);
  // No connected body is set, which ties the joint to the world.
  auto& joint = bone.gameObject().AddComponent<CharacterJoint>();
  (void)joint;
  // Anchored to the world at the bone's own origin: it may swing but not fall.
  engine().Step(2.0);
  EXPECT_NEAR(bone.transform().position().y, 5.0f, 0.05f);
  auto& child = Ball("Child", {0, 4, 0}, 0.2f);
  auto& childJoint = child.gameObject().AddComponent<CharacterJoint>();
  childJoint.SetConnectedBody(&bone);
  engine().Step(2.0);
  // The child starts 1 below the bone. It may swing, but the joint keeps that distance.
  EXPECT_NEAR(glm::length(child.transform().position() - bone.transform().position()), 1.0f, 0.1f);
  // Taking the child out of the world must not disturb the bone's own joint.
  child.gameObject().SetActive(false);
  engine().Step(0.5);
  EXPECT_NEAR(bone.transform().position().y, 5.0f, 0.05f);
}
