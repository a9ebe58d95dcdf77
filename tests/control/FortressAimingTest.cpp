// The player's slingshot aim, the boss aim's maths and the enemy's aim over time, in the real
// main scene.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/BattleFlowController.h"
#include "control/AIFortressControllerAttackState.h"
#include "control/PlayerFortressControllerBossAttackState.h"
#include "fortress/Fortress.h"
#include "game/GameStateController.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/input/Input.h"
#include "platform/math/MathUtils.h"
#include "platform/routine/Time.h"
#include "platform/window/Screen.h"
#include "support/BattleWorld.h"
#include "ui/AttackParametersDisplay.h"

using namespace fortfire;
using fortfire::testing::BattleWorld;
using platform::Vector3;

namespace {

float Elevation(const Vector3& v) { return glm::degrees(std::asin(glm::normalize(v).y)); }

class FortressAiming : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Screen::Reset();
    platform::Input::Reset();
    battle.SavePlayerUnit(1, "Rifleman");
    battle.Load();
    battle.GameState().TryStartGame();
    battle.Step(0.05);
    driver = std::make_unique<platform::ScriptDriver>(battle.engine());
  }
  void TearDown() override { platform::Input::Reset(); }
  void Run(const std::string& line) { ASSERT_EQ(driver->Run(line)["ok"], true) << driver->ErrorLine(); }
  AttackParametersDisplay& Readout() { return battle.Get<AttackParametersDisplay>("Canvas/AttackParameters"); }

  BattleWorld battle;
  std::unique_ptr<platform::ScriptDriver> driver;
};

// The base turns a pull of 260 canvas units into full power (one canvas unit is one pixel here).
TEST_F(FortressAiming, APullSetsPowerByItsLengthAndElevationByItsDirection) {
  const Range power = battle.Player().AttackPowerInterval();
  struct Case { float dx, dy; int angle, readoutPower; float t; };
  // dx, dy: how far the finger moves right and up from the press point.
  const Case cases[] = {{-91.93f, -91.93f, 45, 50, 0.5f},   // half the length down-left at 45 degrees
                        {-400, -400, 45, 100, 1.0f},        // beyond the length: full power
                        {0, -130, 70, 50, 0.5f},            // straight down: the steepest allowed
                        {-130, 0, 20, 50, 0.5f}};           // straight left: the flattest allowed
  // One press, the finger moved from case to case: every pull here has both parts 0 or more, so
  // each replaces the last.
  Run("press 270 480");
  for (const Case& c : cases) {
    Run("move " + std::to_string(270 + c.dx) + " " + std::to_string(480 + c.dy));
    battle.Step(0.05);
    EXPECT_EQ(Readout().Angle(), c.angle) << c.dx << "," << c.dy;
    EXPECT_EQ(Readout().Power(), c.readoutPower) << c.dx << "," << c.dy;
    const auto& aim = battle.Player().CurrentAttackTrajectory();
    ASSERT_TRUE(aim.has_value());
    EXPECT_NEAR(aim->Speed(), platform::Lerp(power.MinValue(), power.MaxValue(), c.t), 0.05f);
    EXPECT_NEAR(Elevation(aim->Direction()), static_cast<float>(c.angle), 0.6f);
  }
  Run("release");
  EXPECT_TRUE(battle.Player().IsAttacks());
  EXPECT_FALSE(battle.Get<AttackParametersDisplay>("Canvas/AttackParameters").IsShowing());
}

TEST_F(FortressAiming, APressLetGoWithoutAPullFiresAtTheMiddleElevationWithTheLeastPower) {
  Run("press 270 480");
  Run("release");
  const auto& fired = battle.Player().PreviousAttackTrajectory();
  ASSERT_TRUE(fired.has_value()) << "the shot was fired";
  EXPECT_NEAR(Elevation(fired->Direction()), 45.0f, 0.01f);
  EXPECT_FLOAT_EQ(fired->Speed(), battle.Player().AttackPowerInterval().MinValue());
}

TEST_F(FortressAiming, ASwingToTheRightKeepsThePowerOfThePull) {
  Run("press 270 480");
  Run("move 170 380");
  battle.Step(0.05);
  const int pulled = Readout().Power();
  Run("move 400 380");  // the finger now right of the press point: x of the pull is negative
  battle.Step(0.05);
  EXPECT_EQ(Readout().Power(), pulled);
}

TEST_F(FortressAiming, TheEnemyTurnsItsAimOverItsAimDurationThenFiresAfterItsDelay) {
  battle.Player().TryAttack({0, 0.5f, 0.866f}, battle.Player().AttackPowerInterval().MinValue());
  ASSERT_TRUE(battle.StepUntil([&] { return battle.Enemy().IsCanAttack(); }, 30));
  const float turnStart = platform::Time::time();
  float fired = -1;
  battle.Enemy().OnStartAttackEvent.Subscribe([&] { fired = platform::Time::time(); });
  std::vector<Vector3> aims;
  battle.StepUntil(
      [&] {
        aims.push_back(battle.Enemy().AimDirection());
        return fired >= 0;
      },
      5);
  ASSERT_GE(fired, 0) << "the enemy fired on its own";
  // Aim for 1 s, wait 0.5 s, fire.
  EXPECT_NEAR(fired - turnStart, 1.5f, 0.1f);
  const Vector3 last = aims.back();
  EXPECT_NEAR(glm::length(last), 1.0f, 1e-4f);
  EXPECT_LT(last.z, 0.0f) << "toward the player, who stands at lower z";
  EXPECT_GE(Elevation(last), 20.0f - 0.01f);
  EXPECT_LE(Elevation(last), 70.0f + 0.01f);
  // The aim moves toward its end, never away from it.
  for (size_t i = 1; i < aims.size(); ++i)
    EXPECT_LE(glm::distance(aims[i], last), glm::distance(aims[i - 1], last) + 1e-4f) << "frame " << i;
}

TEST(AimMaths, AimsAreUnitVectorsRaisedAboutTheirOwnRightAxis) {
  struct Case { Vector3 toward; float angle; Vector3 expected; };
  const float s = std::sin(glm::radians(30.0f)), c = std::cos(glm::radians(30.0f));
  for (const Case& k :
       {Case{{0, 0, 5}, 30, {0, s, c}}, Case{{7, 0, 0}, 30, {c, s, 0}}, Case{{0, 3, -2}, 30, {0, s, -c}}}) {
    const Vector3 d = AIFortressControllerAttackState::RaisedHeading(k.toward, k.angle);
    EXPECT_NEAR(glm::distance(d, k.expected), 0.0f, 1e-5f) << k.toward.x << "," << k.toward.z;
  }
  // At a boss to the side, the aim rises toward it rather than turning about the world's x axis.
  Vector3 direction;
  float power = 0;
  PlayerFortressControllerBossAttackState::AimAt({0, 0, 0}, {30, 0, 0}, 10.0f, direction, power);
  EXPECT_NEAR(glm::length(direction), 1.0f, 1e-5f);
  EXPECT_NEAR(direction.z, 0.0f, 1e-5f);
  EXPECT_NEAR(Elevation(direction), 10.0f, 1e-3f);
  EXPECT_GT(power, 0.0f);
}

}  // namespace
