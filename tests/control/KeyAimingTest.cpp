// Aiming from the keyboard and a game controller in the real main scene: held keys move the
// elevation and the power, Fire lets go, Tab switches the aid, and the pointer takes over.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/TrajectoryHelper.h"
#include "control/InputHandler.h"
#include "fortress/Fortress.h"
#include "game/GameStateController.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/Keyboard.h"
#include "platform/math/MathUtils.h"
#include "platform/window/Screen.h"
#include "support/BattleWorld.h"
#include "ui/AttackParametersDisplay.h"

using namespace fortfire;
using fortfire::testing::BattleWorld;
using platform::Key;
using platform::Keyboard;

namespace {

float AimElevation(const platform::Vector3& v) { return glm::degrees(std::asin(glm::normalize(v).y)); }

class KeyAiming : public ::testing::Test {
 protected:
  static constexpr double FRAME = 1.0 / 60.0;

  void SetUp() override {
    platform::Screen::Reset();
    battle.SavePlayerUnit(1, "Rifleman");
    battle.Load();
    battle.GameState().TryStartGame();
    battle.Step(0.05);
  }
  // Holds `key` for `seconds` of frames, then lets go (one more frame).
  void Hold(Key key, double seconds) {
    Keyboard::InjectPress(key);
    battle.Step(seconds);
    Keyboard::InjectRelease(key);
    battle.Step(FRAME);
  }
  void Tap(Key key) {
    Keyboard::InjectPress(key);
    Keyboard::InjectRelease(key);
    battle.Step(FRAME);
  }
  AttackParametersDisplay& Readout() { return battle.Get<AttackParametersDisplay>("Canvas/AttackParameters"); }
  float Speed(float share) {
    const Range& power = battle.Player().AttackPowerInterval();
    return platform::Lerp(power.MinValue(), power.MaxValue(), share);
  }

  BattleWorld battle;
};

// The base's elevations run from 20 to 70 degrees; keys move them 40 degrees and half the power
// a second, from the middle elevation at half power.
TEST_F(KeyAiming, HeldKeysMoveElevationAndPowerWithinTheirBoundsAndFireLetsGo) {
  struct Step { Key key; double seconds; int angle; int power; };
  const Step steps[] = {{Key::Up, 0.25, 55, 50},     // 10 degrees up
                        {Key::D, 0.5, 55, 75},       // a quarter more power
                        {Key::Down, 2.0, 20, 75},    // held past the flattest: stops there
                        {Key::W, 5.0, 70, 75},       // and at the steepest
                        {Key::Right, 3.0, 70, 100},  // full power at most
                        {Key::Left, 0.6, 70, 70}};
  for (const Step& s : steps) {
    Hold(s.key, s.seconds);
    EXPECT_TRUE(Readout().IsShowing()) << platform::KeyName(s.key);
    EXPECT_EQ(Readout().Angle(), s.angle) << platform::KeyName(s.key);
    EXPECT_NEAR(Readout().Power(), s.power, 1) << platform::KeyName(s.key);
  }
  ASSERT_FALSE(battle.Player().IsAttacks());
  Tap(Key::Space);
  ASSERT_TRUE(battle.Player().IsAttacks()) << "Space fired";
  const auto& fired = battle.Player().PreviousAttackTrajectory();
  ASSERT_TRUE(fired.has_value());
  EXPECT_NEAR(AimElevation(fired->Direction()), 70.0f, 0.5f);
  EXPECT_NEAR(fired->Speed(), Speed(0.7f), 0.1f);
  EXPECT_FALSE(Readout().IsShowing());
}

TEST_F(KeyAiming, FireAloneShootsAtTheMiddleElevationWithHalfPower) {
  Tap(Key::Enter);
  ASSERT_TRUE(battle.Player().IsAttacks());
  const auto& fired = battle.Player().PreviousAttackTrajectory();
  ASSERT_TRUE(fired.has_value());
  EXPECT_NEAR(AimElevation(fired->Direction()), 45.0f, 0.5f) << "the middle elevation";
  EXPECT_NEAR(fired->Speed(), Speed(0.5f), 0.1f) << "at half power";
}

TEST_F(KeyAiming, TheLeftStickAimsAsFarAsItIsPushedAndAFires) {
  using platform::Gamepad;
  using platform::PadAxis;
  // Pushed 0.6 up: (0.6 - 0.2) / 0.8 = half speed, 20 degrees a second for half a second.
  Gamepad::InjectAxis(PadAxis::LeftY, 0.6f);
  battle.Step(0.5);
  Gamepad::InjectAxis(PadAxis::LeftY, 0.0f);
  battle.Step(FRAME);
  EXPECT_EQ(Readout().Power(), 50);
  Gamepad::InjectButton(platform::PadButton::A, true);
  battle.Step(FRAME);
  Gamepad::InjectButton(platform::PadButton::A, false);
  ASSERT_TRUE(battle.Player().IsAttacks());
  EXPECT_NEAR(AimElevation(battle.Player().PreviousAttackTrajectory()->Direction()), 55.0f, 0.5f);
}

TEST_F(KeyAiming, APressOfThePointerTakesTheAimOver) {
  Hold(Key::Up, 0.5);
  ASSERT_EQ(Readout().Angle(), 65);
  // Pulled straight left: the flattest elevation, whatever the keys held.
  platform::Input::InjectPress({270, 480});
  battle.Step(FRAME);
  platform::Input::InjectMove({140, 480});
  battle.Step(FRAME);
  Keyboard::InjectPress(Key::Up);  // ignored while the pointer pulls
  battle.Step(0.25);
  Keyboard::InjectRelease(Key::Up);
  EXPECT_EQ(Readout().Angle(), 20);
  platform::Input::InjectRelease();
  battle.Step(FRAME);
  ASSERT_TRUE(battle.Player().PreviousAttackTrajectory().has_value());
  EXPECT_NEAR(AimElevation(battle.Player().PreviousAttackTrajectory()->Direction()), 20.0f, 0.5f);
}

TEST_F(KeyAiming, TabSwitchesTheAidAndABlockedInputHoldsTheKeysBack) {
  auto& aid = battle.Get<TrajectoryHelper>("Game/AimingAid");
  ASSERT_TRUE(aid.Active());
  Tap(Key::Tab);
  EXPECT_FALSE(aid.Active());
  platform::Gamepad::InjectButton(platform::PadButton::X, true);
  battle.Step(FRAME);
  platform::Gamepad::InjectButton(platform::PadButton::X, false);
  EXPECT_TRUE(aid.Active()) << "the controller's X";

  battle.Get<InputHandler>("Game/Input").SetIsBlocked(true);
  Hold(Key::Up, 0.25);
  Tap(Key::Space);
  Tap(Key::Tab);
  EXPECT_FALSE(Readout().IsShowing());
  EXPECT_FALSE(battle.Player().IsAttacks());
  EXPECT_TRUE(aid.Active());
}

}  // namespace
