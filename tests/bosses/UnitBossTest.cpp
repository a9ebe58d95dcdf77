// The boss made of one unit: its power range, its aim swing, its shot and its defeat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ballistics/TrajectoryCalculator.h"
#include "bosses/UnitBoss.h"
#include "contracts/IAlive.h"
#include "contracts/IArmedUnit.h"
#include "platform/core/GameObject.h"
#include "support/CombatWorld.h"

using namespace fortfire;
using fortfire::testing::CombatWorld;

namespace {

// The angle limits are the only part that varies. The distance range stays at 30 to 50, so
// differences in power between cases come from the angles alone.
std::string Stand(float minAngle, float maxAngle) {
  return R"([ { "template": "units/Tank", "name": "Boss", "rotation": [0, 180, 0],
    "override": { "": { "TechnicUnit": { "_defaultData": "UnitsData/Tank" } } },
    "components": [
      { "type": "UnitBoss", "_aimDuration": 1, "_attackDelay": 0.5, "_trajectorySourcePoint": { "ref": "Boss/Gun" },
        "_hitLayers": ["Ground"], "_attackAngleRange": { "_minValue": )" +
         std::to_string(minAngle) + R"(, "_maxValue": )" + std::to_string(maxAngle) +
         R"( }, "_attackDistanceRange": { "_minValue": 30, "_maxValue": 50 } },
      { "type": "UnitBossStates" } ] } ])";
}

// The reference angle is 45 held inside the range: 30 to 60 keeps 45, 50 to 70 raises it to 50,
// and 20 to 40 lowers it to 40.
TEST(UnitBoss, WorksOutItsPowerRangeAtFortyFiveDegreesOrTheNearestEndOfItsAngleRange) {
  struct Case { float min, max, reference; };
  for (const Case c : {Case{30, 60, 45}, Case{50, 70, 50}, Case{20, 40, 40}}) {
    CombatWorld world;
    world.Load(Stand(c.min, c.max));
    world.Step(0.05);
    auto& boss = world.Get<UnitBoss>("Boss");
    // The boss is turned about the vertical axis only, so its forward is level and the two points
    // lie 30 and 50 units away at the height of the source.
    const platform::Vector3 source = boss.TrajectorySourcePoint(), forward = boss.transform().forward();
    EXPECT_FLOAT_EQ(boss.AttackPowerRange().MinValue(),
                    TrajectoryCalculator::GetShootPowerToPoint(source, source + forward * 30.0f, c.reference)) << c.min;
    EXPECT_FLOAT_EQ(boss.AttackPowerRange().MaxValue(),
                    TrajectoryCalculator::GetShootPowerToPoint(source, source + forward * 50.0f, c.reference)) << c.min;
    EXPECT_EQ(boss.Unit()->Fraction(), FractionSide::Boss);
  }
}

TEST(UnitBoss, ATurnSwingsTheAimOverItsDurationFiresOnceAndABeatenBossTakesNoMoreTurns) {
  CombatWorld world;
  world.Load(Stand(30, 60));
  world.Step(0.05);
  auto& boss = world.Get<UnitBoss>("Boss");
  std::vector<std::string> events;
  boss.OnStartAttackEvent.Subscribe([&] { events.push_back("start"); });
  boss.OnEndAttackEvent.Subscribe([&] { events.push_back("end"); });
  // No target: nothing to aim at, but the turn still starts and ends.
  boss.SetIsCanAttack(true);
  // A tenth of a second is enough here, so a turn without a target skips the aim and the pause.
  world.Step(0.1);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
  events.clear();

  boss.SetTarget(&boss);  // any target will do for the swing: the boss itself, straight ahead
  const platform::Vector3 rest = boss.Unit()->AimDirection();
  boss.SetIsCanAttack(true);
  // Half of the one second swing. The shot is due at 1.5 seconds, the swing plus the pause of 0.5,
  // and the next step brings the total to 1.7.
  world.Step(0.5);
  const platform::Vector3 halfway = boss.Unit()->AimDirection();
  EXPECT_NE(halfway, rest) << "the aim moves";
  EXPECT_TRUE(events.empty()) << "no shot before the aim and the pause are over";
  world.Step(1.2);
  ASSERT_EQ(events, std::vector<std::string>{"start"});
  boss.SetIsCanAttack(false);
  // A second shot would add another start, and the list would then read start, start instead of
  // start, end.
  boss.TryAttack();  // a second shot while the first is still firing does nothing
  for (int i = 0; i < 300 && events.size() < 2; ++i) world.Step(1.0 / 60);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));

  events.clear();
  // Health is set directly, with no projectile or blow, and that alone must count as defeat.
  boss.Live()->SetHealth(0);
  EXPECT_TRUE(boss.IsDefeat());
  boss.SetIsCanAttack(true);
  // Three seconds would cover two full turns. The target is still set, so the silence comes from
  // the defeat and not from having nothing to aim at.
  world.Step(3);
  EXPECT_TRUE(events.empty()) << "a beaten boss holds its fire";
}

}  // namespace
