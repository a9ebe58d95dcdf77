// Boss levels as shipped, fought in the real main scene: the monster among its towers, the siege
// machine, and the bonus battle with allied fortresses.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ballistics/TrajectoryCalculator.h"
#include "battle/BattleFlowController.h"
#include "battle/FortressesHolder.h"
#include "battle/SniperBossBattleFlowController.h"
#include "bosses/Kaiju.h"
#include "bosses/KaijuBoss.h"
#include "bosses/UnitBoss.h"
#include "contracts/IArmedUnit.h"
#include "damage/DamagableEnvironment.h"
#include "damage/Live.h"
#include "damage/RagdollController.h"
#include "economy/RewardController.h"
#include "fortress/Fortress.h"
#include "game/GameStateController.h"
#include "platform/core/GameObject.h"
#include "support/BattleWorld.h"

using namespace fortfire;
using fortfire::testing::BattleWorld;
using nlohmann::json;

namespace {

class BossBattle : public ::testing::Test {
 protected:
  // Plays the shipped level `name` as the first level, with three bazookas on the base.
  void Start(const std::string& name) {
    // The level is read from the test world's own assets folder and written back under the name
    // Level01, because the object paths in these tests start with LevelsParent/Level01.
    std::ifstream in(battle.world().assetsDir() / "levels" / (name + ".json"));
    json level = json::parse(in);
    level["name"] = "Level01";
    battle.WriteLevel(level.dump());
    for (int id = 1; id <= 3; ++id) battle.SavePlayerUnit(id, "Bazooka");
    battle.Load();
    battle.GameState().TryStartGame();
    battle.Step(0.05);
  }
  Kaiju& Monster() { return battle.Get<Kaiju>("LevelsParent/Level01/Kaiju"); }
  // The player fires one volley at `target` along a 45-degree arc.
  void PlayerFiresAt(const platform::Vector3& target) {
    // The caller must have waited for the player's turn. A failed check here ends only this
    // helper, not the test.
    Fortress& player = battle.Player();
    ASSERT_TRUE(player.IsCanAttack());
    const platform::Vector3 source = player.TrajectorySourcePoint();
    const platform::Vector3 flat = glm::normalize(platform::Vector3(target.x - source.x, 0, target.z - source.z));
    // Adding a unit up vector to the flat unit heading gives exactly 45 degrees, which must agree
    // with the angle passed to the power calculation below. For a heading of (0.6, 0, 0.8) the
    // result is about (0.42, 0.71, 0.57). The target may not be straight above or below the
    // source, as the flat heading would then have no length.
    const platform::Vector3 direction = glm::normalize(flat + platform::Vector3(0, 1, 0));
    player.TryAttack(direction, TrajectoryCalculator::GetShootPowerToPoint(source, target, 45));
  }

  BattleWorld battle;
};

TEST_F(BossBattle, TheMonsterSmashesTheNearestTowerThrowsOnItsTurnAndItsFallWinsTheBattle) {
  Start("Level06");
  Kaiju& kaiju = Monster();
  // Copied before any time passes, so the distance walked can be measured later.
  const platform::Vector3 start = kaiju.transform().position();
  ASSERT_TRUE(battle.StepUntil([&] { return kaiju.StateName() == "Attack"; }, 30)) << kaiju.StateName();
  ASSERT_NE(kaiju.TargetTower(), nullptr);
  EXPECT_EQ(kaiju.TargetTower()->gameObject().name(), "Tower2") << "the nearest standing tower first";
  EXPECT_GT(glm::distance(kaiju.transform().position(), start), 3.0f) << "it walked on the navigation mesh";
  ASSERT_TRUE(battle.StepUntil([&] { return kaiju.TowersStanding() == 3; }, 20)) << "its blows bring the tower down";

  PlayerFiresAt(kaiju.transform().position());
  // Remembers a throw once seen, because the list of launched projectiles may be empty again by
  // the time the player's turn returns.
  bool threw = false;
  ASSERT_TRUE(battle.StepUntil([&] {
    threw = threw || !kaiju.LaunchedProjectiles().empty();
    return threw && battle.Player().IsCanAttack();
  }, 40)) << "the monster's turn throws a rock and hands the turn back";
  // One attack by the player and one by the monster.
  EXPECT_EQ(battle.Flow().AttacksNumber(), 2);

  kaiju.SetHealth(0);
  ASSERT_TRUE(battle.StepUntil([&] { return battle.GameState().IsEnded(); }, 5));
  EXPECT_TRUE(battle.GameState().IsWined());
  EXPECT_EQ(battle.Flow().Progress(), 100);
  EXPECT_TRUE(kaiju.RagdollController()->IsActive()) << "it falls as a ragdoll";
  EXPECT_GT(battle.Get<RewardController>("Game/Rewards").RewardSoft(), 0) << "a boss win pays soft currency";
}

// Fought to the end by aimed volleys alone: a path that ends on the monster's body brings the
// volleys down around it, so a few turns of three bazookas bring it down.
TEST_F(BossBattle, AimedVolleysAtTheMonstersBodyWinInAFewTurns) {
  Start("Level06");
  Kaiju& kaiju = Monster();
  // The first entry is the health before any shot, so the list is always one longer than the
  // number of volleys.
  std::vector<int> health{kaiju.Health()};
  // Eight turns are the upper limit. The loop also stops when the battle ends, whether after a
  // volley or while waiting for the next turn.
  for (int turn = 0; turn < 8 && !battle.GameState().IsEnded(); ++turn) {
    ASSERT_TRUE(battle.StepUntil([&] { return battle.Player().IsCanAttack() || battle.GameState().IsEnded(); }, 40));
    if (battle.GameState().IsEnded()) break;
    // The monster's position is raised by 3 so that the arc ends on its body.
    PlayerFiresAt(kaiju.transform().position() + platform::Vector3(0, 3, 0));
    // Health is noted only after the whole volley is over, so its damage is counted for the right
    // turn.
    ASSERT_TRUE(battle.StepUntil([&] { return !battle.Player().IsAttacks(); }, 20));
    health.push_back(kaiju.Health());
  }
  ASSERT_TRUE(battle.StepUntil([&] { return battle.GameState().IsEnded(); }, 10)) << "health " << health.back();
  EXPECT_TRUE(battle.GameState().IsWined());
  // Won by real volleys over a few turns: no single volley brings it down, and each one aimed at
  // its body counts.
  int hurtingVolleys = 0;
  for (size_t i = 1; i < health.size(); ++i) hurtingVolleys += health[i] < health[i - 1];
  // Three entries mean at least two volleys after the starting value. For the check below, five
  // entries are four volleys, of which two must have lowered the health.
  EXPECT_GE(health.size(), 3u) << "a fight of one volley";
  EXPECT_GE(hurtingVolleys, static_cast<int>(health.size()) / 2) << "most aimed volleys hurt it";
}

TEST_F(BossBattle, TheBossBarTakesThePlaceOfTheSidesNumbers) {
  Start("Level06");
  battle.Step(1.0);
  EXPECT_TRUE(battle.Find("Canvas/Progress/Content/BossBar").activeInHierarchy());
  EXPECT_FALSE(battle.Find("Canvas/Progress/Content/Numbers/Row").activeInHierarchy())
      << "the two numbers were switched off while the display was still hidden";
}

TEST_F(BossBattle, ABossFightIsLostWhenThePlayersUnitsFall) {
  Start("Level06");
  // The player falls without having fired, so the loss must not depend on an attack being
  // finished.
  BattleWorld::KillAll(battle.Player());
  ASSERT_TRUE(battle.StepUntil([&] { return battle.GameState().IsEnded(); }, 5));
  EXPECT_FALSE(battle.GameState().IsWined());
}

TEST_F(BossBattle, TheSiegeMachineAimsFiresOnItsTurnAndNeverAfterItsDefeat) {
  Start("Level12");
  auto& boss = battle.Get<UnitBoss>("LevelsParent/Level01/SiegeMachine");
  PlayerFiresAt(boss.transform().position());
  // As with the thrown rock, the attack is remembered once seen, since the boss is no longer
  // attacking when the turn comes back.
  bool fired = false;
  ASSERT_TRUE(battle.StepUntil([&] {
    fired = fired || boss.IsAttacks();
    return fired && battle.Player().IsCanAttack();
  }, 40)) << "the boss's turn fires its volleys and hands the turn back";
  PlayerFiresAt(boss.transform().position());
  ASSERT_TRUE(battle.StepUntil([&] { return battle.Flow().AttackingSide() == "Enemy"; }, 20));
  // The boss is beaten just as the turn has passed to its side. The three seconds that follow
  // leave time for a volley that was still due.
  boss.Live()->SetHealth(0);
  battle.Step(3);
  EXPECT_FALSE(boss.IsAttacks()) << "a beaten boss holds its fire";
  EXPECT_TRUE(battle.GameState().IsWined());
}

// Gives the bonus battles a suite name of their own and shares the setup, the monster lookup and
// the aimed volley.
class BonusBattle : public BossBattle {};

TEST_F(BonusBattle, AlliesBombardTheBossTheBossFiresBackAndThePlayerMayFireAgainAtOnce) {
  Start("Bonus01");
  Kaiju& kaiju = Monster();
  auto allies = battle.Get<BattleFlowController>("Game/Battle").FortressesHolder()->BossFightFortresses();
  ASSERT_EQ(allies.size(), 2u);
  int allyAttacks = 0;
  // The handlers are attached before time moves on, so attacks are counted from the start of the
  // wait.
  for (auto* ally : allies) ally->OnStartAttackEvent.Subscribe([&] { ++allyAttacks; });
  bool bossThrew = false;
  kaiju.OnStartAttackEvent.Subscribe([&] { bossThrew = true; });
  // With two allies, four attacks mean that at least one of them has fired more than once, so the
  // bombardment repeats.
  ASSERT_TRUE(battle.StepUntil([&] { return allyAttacks >= 4 && bossThrew; }, 40))
      << "allies " << allyAttacks << ", boss threw " << bossThrew;
  EXPECT_NE(kaiju.Target(), nullptr) << "the boss aims at the player's fortress";

  PlayerFiresAt(kaiju.transform().position());
  EXPECT_FALSE(battle.Player().IsCanAttack());
  // The player can attack again without any change of side being waited for, unlike in the
  // ordinary battles.
  ASSERT_TRUE(battle.StepUntil([&] { return battle.Player().IsCanAttack(); }, 15)) << "no turns: fire again at once";
}

TEST_F(BonusBattle, ABossBeatenDuringThePlayersAttackEndsTheBattleAtOnceAndADefeatedAllyStopsFiring) {
  Start("Bonus01");
  auto allies = battle.Flow().FortressesHolder()->BossFightFortresses();
  ASSERT_EQ(allies.size(), 2u);
  BattleWorld::KillAll(*allies[0]);
  // The defeat gets a second to take effect before the counters are attached, so a turn already on
  // its way is not held against the beaten ally.
  battle.Step(1);
  int deadAllyAttacks = 0, liveAllyAttacks = 0;
  allies[0]->OnCanAttackEvent.Subscribe([&] { ++deadAllyAttacks; });
  allies[1]->OnCanAttackEvent.Subscribe([&] { ++liveAllyAttacks; });
  battle.Step(8);
  EXPECT_EQ(deadAllyAttacks, 0);
  // The other ally must get a turn in the same eight seconds. Without this, a battle that had
  // stopped altogether would pass the check above.
  EXPECT_GT(liveAllyAttacks, 0);

  Kaiju& kaiju = Monster();
  PlayerFiresAt(kaiju.transform().position());
  // The boss falls while the player's volley is still running, and the win is checked without a
  // step in between, so it has to be declared within this call.
  kaiju.SetHealth(0);
  EXPECT_TRUE(battle.GameState().IsWined()) << "won the moment the boss falls";
  // The end of the attack is the moment when a bonus battle would otherwise let the player fire
  // again, so the check waits until then.
  battle.StepUntil([&] { return !battle.Player().IsAttacks(); }, 10);
  EXPECT_FALSE(battle.Player().IsCanAttack()) << "the player's attack is not started again";
}

TEST(AlliedWaits, AreTheDrawTruncatedToWholeSeconds) {
  // The draw 1.99 gives 1 and 3.5 gives 3, so rounding to the nearest second would fail. A draw
  // below 1 means no wait at all.
  const std::pair<float, int> cases[] = {{0.4f, 0}, {1.0f, 1}, {1.99f, 1}, {2.5f, 2}, {3.0f, 3}, {3.5f, 3}};
  for (auto [draw, seconds] : cases)
    EXPECT_EQ(SniperBossBattleFlowController::AlliedWaitSeconds(draw), seconds) << draw;
}

}  // namespace
