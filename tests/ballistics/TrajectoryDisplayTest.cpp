/*
 * Tests the dots that draw a shot's path and the aiming aid that decides when to draw them and in
 * which colour. The renderer is first tested alone with hand-made trajectories. The aid is then
 * fed by FakeSides, which stands in for the battle: its events open and close the player's turn,
 * and its stored aim is compared with the aid's ideal path. The fixture sets up the renderer
 * before the helper that draws through it, and results are read from the renderer's dots and
 * colour.
 */
#include <gtest/gtest.h>

#include "contracts/IAimingAidSides.h"
#include "ballistics/Trajectory.h"
#include "battle/TrajectoryHelper.h"
#include "ballistics/TrajectoryRenderer.h"
#include "fortress/Unit.h"
#include "platform/core/Scene.h"
#include "platform/math/MathUtils.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/PlatformServices.h"
#include "platform/storage/SettingsStore.h"
#include "support/CombatWorld.h"
#include "support/ShellScene.h"

using namespace fortfire;
using platform::Vector3;

namespace {

const platform::Color WHITE{1, 1, 1, 1};
const platform::Color GREEN{0, 1, 0, 1};

// A level shot along +z from height 50 at speed 5, so neighbouring samples lie 0.5 apart in z.
// Changing x shifts the whole path sideways and keeps the number of points.
Trajectory Flat(int points, float x = 0) {
  return Trajectory({x, 50, 0}, {0, 0, 1}, 5.0f, platform::LayerMask(), points, 0.1f);
}

TEST(TrajectoryRendererTest, DrawsAtMostTheCapOnTheFirstPointsAndMovesTheSameDotsOnARedraw) {
  fortfire::testing::World world;
  auto& renderer = world.engine().CreateObject("Aim").AddComponent<TrajectoryRenderer>();
  renderer.Setup(WHITE, 1.5f, 20);

  Trajectory first = Flat(150);
  renderer.DrawTrajectory(first);
  ASSERT_EQ(renderer.DotsCount(), 20);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(renderer.Dots()[i]->transform().position(), first.Points()[i]) << i;
  // This is a copy, so the check after the redraw sets the old list against the current one
  // instead of comparing a list with itself.
  auto dots = renderer.Dots();

  Trajectory moved = Flat(150, 3);
  renderer.DrawTrajectory(moved);
  EXPECT_EQ(renderer.Dots(), dots) << "the same number of points reuses the dots";
  EXPECT_EQ(renderer.Dots()[7]->transform().position(), moved.Points()[7]);

  renderer.SetColor(GREEN);
  EXPECT_EQ(renderer.Dots()[0]->color(), GREEN);
  // Going from 20 points to 5 changes the number of dots, and the colour set before the redraw has
  // to carry over to them.
  renderer.DrawTrajectory(Flat(5));
  ASSERT_EQ(renderer.DotsCount(), 5);
  EXPECT_EQ(renderer.Dots()[4]->color(), GREEN) << "new dots take the current colour";
  renderer.ResetColor();
  EXPECT_EQ(renderer.Dots()[4]->color(), WHITE);

  renderer.TryDestroyDots();
  EXPECT_EQ(renderer.DotsCount(), 0);
  // The count drops to zero at once, but the child objects are only expected to be gone after a
  // frame has run.
  world.engine().StepFrames(1);
  EXPECT_EQ(renderer.transform().childCount(), 0) << "removed dots leave the scene";
}

// The player's side at the origin firing from one unit up, and whatever the test puts on the
// other side.
class FakeSides : public IAimingAidSides {
 public:
  platform::Event<>& PlayerCanAttackEvent() override { return can; }
  platform::Event<>& PlayerCantAttackEvent() override { return cant; }
  bool IsPlayerCanAttack() const override { return canAttack; }
  const std::optional<Trajectory>& PlayerAttackTrajectory() const override { return aim; }
  Vector3 PlayerPosition() const override { return {0, 0, 0}; }
  Vector3 PlayerTrajectorySourcePoint() const override { return {0, 1, 0}; }
  platform::LayerMask PlayerHitLayers() const override { return platform::LayerMask(); }
  std::vector<Unit*> EnemyUnits() const override { return units; }

  void SetCanAttack(bool value) {
    // The flag changes before the event is raised, so a handler that asks IsPlayerCanAttack sees
    // the new state.
    canAttack = value;
    (value ? can : cant).Raise();
  }

  platform::Event<> can, cant;
  bool canAttack = false;
  // Empty until a test stores an aim, which stands for a player who is not aiming yet.
  std::optional<Trajectory> aim;
  // Plain pointers to units that belong to the loaded scene.
  std::vector<Unit*> units;
};

class TrajectoryHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load(R"([ { "template": "units/Tank", "name": "Enemy", "position": [6, 0, 25] },
                    { "name": "Aid", "components": [ { "type": "TrajectoryHelper" }, { "type": "TrajectoryRenderer" } ] } ])");
    renderer = &world.Get<TrajectoryRenderer>("Aid");
    renderer->Setup(WHITE, 1, 40);
    helper = &world.Get<TrajectoryHelper>("Aid");
    // Going by the tolerance cases below, 1.0 is the allowed difference in speed and 3.0 the
    // allowed difference in degrees.
    helper->Setup(renderer, &sides, GREEN, 1.0f, 3.0f);
    sides.units = {&world.Get<Unit>("Enemy")};
    world.Step(0.05);
  }
  // An aim like the ideal one, turned up by `degrees` and faster by `speed`.
  Trajectory Aim(float degrees, float speed) {
    // The ideal path must exist already, so a test has to open the player's turn before calling
    // this.
    const Trajectory& ideal = *helper->HelpTrajectory();
    // Up crossed with a forward aim gives +x. Turning about that axis by the negated angle raises
    // the aim for positive degrees and keeps it in the firing plane.
    Vector3 right = glm::normalize(glm::cross(Vector3(0, 1, 0), ideal.Direction()));
    Vector3 direction = platform::AngleAxis(-degrees, right) * ideal.Direction();
    return Trajectory(ideal.Source(), direction, ideal.Speed() + speed, platform::LayerMask(), 150, 0.1f);
  }

  fortfire::testing::CombatWorld world;
  FakeSides sides;
  TrajectoryRenderer* renderer = nullptr;
  TrajectoryHelper* helper = nullptr;
};

TEST_F(TrajectoryHelperTest, DrawsTheIdealPathInTheFiringPlaneDuringThePlayersTurnOnly) {
  EXPECT_EQ(renderer->DotsCount(), 0);
  sides.SetCanAttack(true);
  ASSERT_TRUE(helper->HelpTrajectory());
  EXPECT_NEAR(helper->HelpTrajectory()->Angle(), 45.0f, 0.01f);
  EXPECT_EQ(renderer->DotsCount(), 40);
  // Aimed at the unit seen from the player's plane (x of the player, height and depth of the unit).
  const auto& points = helper->HelpTrajectory()->Points();
  float nearest = 1e9f;
  // The path is known only at its samples, so the closest one is accepted within half a unit
  // instead of asking for an exact hit.
  for (auto& p : points) nearest = std::min(nearest, glm::distance(p, Vector3(0, 0, 25)));
  EXPECT_LT(nearest, 0.5f);
  sides.SetCanAttack(false);
  EXPECT_EQ(renderer->DotsCount(), 0);
}

TEST_F(TrajectoryHelperTest, AnAimWithinBothTolerancesTurnsThePathToTheCompleteColour) {
  sides.SetCanAttack(true);
  struct Case { float degrees, speed; bool matches; };
  // Differences exactly at the limits still match, in both directions, while 3.2 degrees or 1.2 of
  // speed alone is enough to fail.
  for (Case c : {Case{0, 0, true}, Case{3, 1, true}, Case{-3, -1, true}, Case{3.2f, 0, false}, Case{0, -1.2f, false},
                 Case{-4, 2, false}}) {
    sides.aim = Aim(c.degrees, c.speed);
    // The colour is read after a frame, which gives the helper the chance to compare the new aim.
    world.engine().StepFrames(1);
    EXPECT_EQ(renderer->Color(), c.matches ? GREEN : WHITE) << c.degrees << " degrees, " << c.speed << " faster";
  }
}

TEST_F(TrajectoryHelperTest, TheSettingIsOnUnlessStoredOffAndSwitchingItActsAtOnce) {
  EXPECT_TRUE(helper->Active());
  sides.SetCanAttack(true);
  helper->SetActive(false);
  // The fallback 99 would come back if nothing were stored, so this tells a saved "off" from a
  // missing setting.
  EXPECT_EQ(platform::Settings().GetInt(TrajectoryHelper::ACTIVE_KEY, 99), TrajectoryHelper::FALSE_VALUE);
  EXPECT_EQ(renderer->DotsCount(), 0);
  helper->SetActive(true);
  EXPECT_EQ(renderer->DotsCount(), 40);
  helper->SetActive(false);
  world.world().Restart();
  EXPECT_EQ(platform::Settings().GetInt(TrajectoryHelper::ACTIVE_KEY, 99), TrajectoryHelper::FALSE_VALUE)
      << "the next start of the game begins with the aid off";
}

TEST(TrajectoryHelperLevelTest, OnlyOrdinaryLevelsEverDraw) {
  for (int bossEvery : {0, 1}) {
    fortfire::testing::World world{"temp"};
    fortfire::testing::WriteShellAssets(world, 1, 0, bossEvery);
    world.engine().SetSceneList({"scenes/Startup", "scenes/Main"});
    world.engine().LoadProjectContext("ProjectContext");
    world.engine().LoadSceneNow(1);
    auto& aid = *world.engine().ActiveScene().Find("Game/AimingAid");
    auto& helper = *aid.GetComponent<TrajectoryHelper>();
    FakeSides sides;
    helper.Setup(aid.GetComponent<TrajectoryRenderer>(), &sides, GREEN, 1, 3);
    world.engine().StepFrames(2);
    sides.SetCanAttack(true);
    EXPECT_EQ(helper.IsDrawing(), bossEvery == 0) << (bossEvery ? "boss level" : "ordinary level");
    // FakeSides lists no units here, so the ordinary level is only required to be drawing, not to
    // have a path. A boss level must have none.
    EXPECT_FALSE(helper.HelpTrajectory().has_value() && bossEvery == 1);
  }
}

}  // namespace
