// Whole battles in the real main scene: turns, reinforcements, the end of the game, the switch.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/ProjectilesSwitch.h"
#include "battle/BattleFlowController.h"
#include "battle/ProgressDefinition.h"
#include "camera/CameraController.h"
#include "camera/Cutscene.h"
#include "fortress/Fortress.h"
#include "fortress/FortressableUnit.h"
#include "damage/Live.h"
#include "fortress/HelicopterUnit.h"
#include "fortress/Unit.h"
#include "fortress/UnitPlace.h"
#include "game/GameStateController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/DataError.h"
#include "platform/pool/ObjectPool.h"
#include "services/SoundSO.h"
#include "support/BattleWorld.h"

using namespace fortfire;
using fortfire::testing::BattleWorld;
using nlohmann::json;

namespace {

// Level01 as shipped, optionally with extra level children and level fields.
std::string LevelWith(const json& extraChildren, const json& levelFields = json::object()) {
  // The order of the children matters: 0 is the ground, 1 the player and 2 the enemy, and the
  // bad-tuning test at the end picks sides by these indices. Each of the two enemy places holds a
  // rifleman.
  json level = json::parse(R"({ "name": "Level01", "components": [ { "type": "Level", "_type": "Default" } ],
    "children": [
      { "name": "GroundCollider", "layer": "Ground", "position": [0, -0.5, 24], "components": [ { "type": "BoxCollider", "_size": [240, 1, 240] } ] },
      { "template": "fortresses/Player", "name": "Player" },
      { "template": "fortresses/EnemyOutpost", "name": "Enemy", "position": [0, 0, 48], "rotation": [0, 180, 0],
        "override": { "EnemyPlace1": { "SettingUnitPlace": { "_unitData": "UnitsData/Rifleman" } },
                      "EnemyPlace2": { "SettingUnitPlace": { "_unitData": "UnitsData/Rifleman" } } } } ] })");
  // The fields go into the first component, the Level, and replace a field of the same name.
  for (auto& [k, v] : levelFields.items()) level["components"][0][k] = v;
  // Extra children are appended, so the indices of the three standard ones do not move.
  for (auto& c : extraChildren) level["children"].push_back(c);
  return level.dump();
}

class BattleFlow : public ::testing::Test {
 protected:
  // The level and the saved units are written before Load, which builds the battle from them. The
  // game is then started and given a short step, so that a test begins with the player's turn
  // open.
  void Start(const std::string& level = LevelWith(json::array())) {
    battle.WriteLevel(level);
    battle.SavePlayerUnit(1, "Rifleman");
    battle.SavePlayerUnit(2, "Rifleman");
    battle.Load();
    battle.GameState().TryStartGame();
    battle.Step(0.05);
  }
  // The player fires a flat, short shot (it hurts nobody) and the flow counts it.
  void PlayerFires() {
    // A failed ASSERT leaves only this helper, not the calling test, which then runs on.
    ASSERT_TRUE(battle.Player().IsCanAttack());
    // The direction is a unit vector raised 30 degrees, and the lowest allowed power keeps the
    // shot short.
    battle.Player().TryAttack({0, 0.5f, 0.866f}, battle.Player().AttackPowerInterval().MinValue());
  }
  // Side and count must both match, because the side alone comes round again every second attack.
  // Attacks of both sides are counted, so the player's first turn ends at 1 and the enemy's reply
  // at 2.
  bool WaitFor(const std::string& side, int attacks, double limit = 30) {
    return battle.StepUntil(
        [&] { return battle.Flow().AttackingSide() == side && battle.Flow().AttacksNumber() == attacks; }, limit);
  }

  BattleWorld battle;
};

TEST_F(BattleFlow, TurnsAlternateFromThePlayerUntilTheEnemyFallsAndTheWinIsReportedWithItsProgress) {
  Start();
  EXPECT_EQ(battle.Flow().AttackingSide(), "Player");
  EXPECT_FALSE(battle.Enemy().IsCanAttack());
  PlayerFires();
  EXPECT_FALSE(battle.Player().IsCanAttack()) << "the turn is taken back as soon as the volley starts";
  ASSERT_TRUE(WaitFor("Enemy", 1));
  EXPECT_TRUE(battle.Enemy().IsCanAttack());
  // The enemy aims and fires on its own; then it is the player's turn again.
  ASSERT_TRUE(WaitFor("Player", 2));
  EXPECT_TRUE(battle.Player().IsCanAttack());
  EXPECT_FALSE(battle.GameState().IsEnded());

  PlayerFires();
  // The enemy is emptied while the player's volley is still under way. Progress reads 100 at once,
  // but the end of the game is waited for.
  BattleWorld::KillAll(battle.Enemy());
  EXPECT_EQ(battle.Flow().Progress(), 100);
  ASSERT_TRUE(battle.StepUntil([&] { return battle.GameState().IsEnded(); }, 10));
  EXPECT_TRUE(battle.GameState().IsWined());
  EXPECT_FALSE(battle.Enemy().IsCanAttack()) << "a beaten side gets no turn";
  const auto lines = battle.AnalyticsLines();
  ASSERT_FALSE(lines.empty());
  // The finish event must be the last line written. The result and the progress are searched for
  // as text, so the test does not depend on where they stand in the event.
  const json finish = json::parse(lines.back());
  EXPECT_EQ(finish["event"], "level_finish") << finish.dump();
  EXPECT_NE(lines.back().find("\"Win\""), std::string::npos) << lines.back();
  EXPECT_NE(lines.back().find("100"), std::string::npos) << lines.back();
}

TEST_F(BattleFlow, APlayerBeatenWhileTheTurnPassesNeverHandsTheEnemyATurn) {
  Start();
  PlayerFires();
  // The volley has landed and the flow is pausing before the hand-over.
  ASSERT_TRUE(battle.StepUntil([&] { return battle.Flow().AttacksNumber() == 1; }, 30));
  BattleWorld::KillAll(battle.Player());
  // The flag is updated inside the polled condition, because a turn given and taken back during
  // the wait would not show in the final state.
  bool enemyGotTurn = false;
  battle.StepUntil(
      [&] {
        enemyGotTurn = enemyGotTurn || battle.Enemy().IsCanAttack();
        return battle.GameState().IsEnded();
      },
      10);
  EXPECT_FALSE(enemyGotTurn);
  EXPECT_TRUE(battle.GameState().IsEnded());
  EXPECT_FALSE(battle.GameState().IsWined());
  EXPECT_NE(battle.AnalyticsLines().back().find("\"Lose\""), std::string::npos);
}

TEST_F(BattleFlow, BothSidesFallingInOneAttackIsThePlayersWin) {
  Start();
  PlayerFires();
  // The player's side falls first, yet the result must be a win, so the order in which the sides
  // fall may not decide the battle.
  BattleWorld::KillAll(battle.Player());
  BattleWorld::KillAll(battle.Enemy());
  ASSERT_TRUE(battle.StepUntil([&] { return battle.GameState().IsEnded(); }, 10));
  EXPECT_TRUE(battle.GameState().IsWined());
}

TEST_F(BattleFlow, HelicoptersJoinAnEnemyEmptiedByTheFirstAttackAndTheLastOneAloneGivesDamage) {
  // Both places start inactive, so the battle opens with the two riflemen as the only enemies. The
  // places hang 8 units up, behind the enemy fortress.
  const json helicopters = json::parse(R"([
    { "name": "Reinforcements", "position": [0, 0, 52], "rotation": [0, 180, 0], "children": [
      { "name": "Heli1", "active": false, "position": [-4, 8, 0],
        "components": [ { "type": "SettingUnitPlace", "_unitData": "UnitsData/Helicopter" } ] },
      { "name": "Heli2", "active": false, "position": [4, 8, 0],
        "components": [ { "type": "SettingUnitPlace", "_unitData": "UnitsData/Helicopter" } ] } ] } ])");
  Start(LevelWith(helicopters, {{"_additionalEnemyHelicoptersPlaces",
                                 {{{"ref", "Reinforcements/Heli1"}}, {{"ref", "Reinforcements/Heli2"}}}}}));
  PlayerFires();
  // The riflemen fall before the first attack is counted, so the enemy has no units at the moment
  // the reinforcements are due.
  BattleWorld::KillAll(battle.Enemy());
  ASSERT_TRUE(battle.StepUntil([&] { return battle.Flow().AttacksNumber() == 1; }, 30));
  battle.Step(3.0);
  EXPECT_FALSE(battle.GameState().IsEnded()) << "an enemy emptied before its reinforcements came is not beaten";
  EXPECT_TRUE(battle.Find("Cutscene").GetComponent<Cutscene>()->IsShowing()) << "the helicopters arrive unseen";
  EXPECT_FALSE(battle.Find("CameraRig").GetComponent<CameraController>()->IsActive()) << "two cameras at once";
  EXPECT_EQ(battle.Enemy().Units().size(), 2u);
  // The maximum counts everyone who has fought for the side: two fallen riflemen and two
  // helicopters. The list of units holds the helicopters alone.
  EXPECT_EQ(battle.Enemy().MaxUnitsCount(), 4);
  ASSERT_TRUE(WaitFor("Enemy", 1, 10)) << "the enemy's turn comes after the cutscene";

  // Finds the unit standing on the numbered place, so it can be used only once the helicopters
  // have arrived.
  auto heli = [&](int i) {
    return battle.Find("LevelsParent/Level01/Reinforcements/Heli" + std::to_string(i))
        .GetComponent<UnitPlace>()->FortressableUnit()->GetComponent<HelicopterUnit>();
  };
  EXPECT_FALSE(heli(1)->GiveDamage);
  EXPECT_FALSE(heli(2)->GiveDamage);
  // No step follows, so the change on the remaining helicopter has to happen within the call that
  // takes the first one's health.
  heli(1)->GetComponent<Unit>()->Live()->SetHealth(0);
  EXPECT_TRUE(heli(2)->GiveDamage) << "the last helicopter's crash breaks scenery";
}

TEST_F(BattleFlow, TheSwitchComesOnFullAfterTheFirstAttackAndRefillsByThirdsAfterANuke) {
  Start(LevelWith(json::array(), {{"_nuke", true}, {"_nukeFree", true}}));
  int available = 0;
  std::vector<int> readySounds;  // voices of the "nuke ready" sound as each charge-up is told
  const platform::AudioClip* ready = battle.engine().Assets().Load<SoundSO>("Sounds/nuke_ready")->Clip();
  // Subscribed before the first shot, so the first charge-up is caught. The number of voices is
  // taken inside the handler: 1 means that a single copy of the sound is playing when the event
  // arrives, and 2 would mean a doubled announcement.
  battle.Switch().OnAvailableEvent.Subscribe([&] {
    ++available;
    readySounds.push_back(platform::AudioSystem::Current()->PlayingVoiceCount(*ready));
  });
  EXPECT_FALSE(battle.Switch().IsActive());
  PlayerFires();
  ASSERT_TRUE(WaitFor("Enemy", 1));
  EXPECT_TRUE(battle.Switch().IsActive());
  EXPECT_FLOAT_EQ(battle.Switch().Progress(), 1.0f);
  EXPECT_TRUE(battle.Switch().IsAvailable());
  EXPECT_EQ(available, 1);
  EXPECT_EQ(readySounds, std::vector<int>{1}) << "the full switch is announced once";
  ASSERT_TRUE(WaitFor("Player", 2));
  EXPECT_FLOAT_EQ(battle.Switch().Progress(), 1.0f) << "a full switch stays full";

  battle.Switch().TrySwitchProjectile();
  EXPECT_TRUE(battle.Player().NukeMode());
  EXPECT_EQ(battle.Switch().State(), ProjectilesSwitch::ChargeState::Selected);
  PlayerFires();
  ASSERT_TRUE(WaitFor("Enemy", 3, 40));
  EXPECT_FALSE(battle.Player().NukeMode());
  // The third attack is the nuke. It empties the switch, and its end already adds a third. The
  // enemy's attack, the fourth, brings it to 2/3, and the player's fifth fills it and announces it
  // for the second time.
  EXPECT_NEAR(battle.Switch().Progress(), 1.0f / 3.0f, 1e-5f) << "emptied by the nuke, then the first third";
  ASSERT_TRUE(WaitFor("Player", 4, 40));
  EXPECT_NEAR(battle.Switch().Progress(), 2.0f / 3.0f, 1e-5f);
  EXPECT_FALSE(battle.Switch().IsAvailable());
  PlayerFires();
  ASSERT_TRUE(WaitFor("Enemy", 5, 40));
  EXPECT_TRUE(battle.Switch().IsAvailable());
  EXPECT_EQ(readySounds, (std::vector<int>{1, 1})) << "each charge-up is announced once";
}

TEST_F(BattleFlow, TheNukesBombsAllComeDownAndTheFirstOneSetsOffOneBigBlast) {
  Start(LevelWith(json::array(), {{"_nuke", true}, {"_nukeFree", true}}));
  // The pool is looked up in the persistent scene, under the project context, and not in the
  // battle scene.
  auto* pool =
      battle.engine().PersistentScene().Find("ProjectContext/ObjectPool")->GetComponent<platform::ObjectPool>();
  ASSERT_NE(pool, nullptr);
  PlayerFires();
  // The switch becomes usable only after the first attack, so a full round passes before the nuke
  // is selected.
  ASSERT_TRUE(WaitFor("Player", 2));
  battle.Switch().TrySwitchProjectile();
  // Starting from -1 keeps an event that never came apart from one that came with no bombs out.
  int bombsDropped = -1;
  battle.Player().OnNukeAttackEvent.Subscribe([&] { bombsDropped = pool->CountOut("Bomb"); });
  PlayerFires();
  ASSERT_TRUE(battle.StepUntil([&] { return pool->CountOut("NukeFX") > 0; }, 30)) << "no blast";
  EXPECT_EQ(bombsDropped, 5);
  EXPECT_FALSE(battle.Player().IsAttacks()) << "the attack ends with the blast";
  // The first bomb has set off the blast while others may still be falling. The extra seconds let
  // them land, and would show any further blast they caused.
  battle.Step(3.0);
  EXPECT_EQ(pool->CountOut("NukeFX"), 1) << "one blast for the whole cluster";
  EXPECT_EQ(pool->CountOut("Bomb"), 0) << "every bomb has landed";
}

TEST_F(BattleFlow, ChargeStepsThatAddUpToOneInFloatsMakeTheSwitchAvailable) {
  Start(LevelWith(json::array(), {{"_nuke", true}}));
  auto& s = battle.Switch();
  struct Case { int steps; };
  for (int steps : {3, 7, 10}) {
    s.SetProgress(0.0f);
    // Adding a rounded fraction several times can end slightly off 1, as ten steps of 0.1f do, so
    // availability may not hang on an exact comparison.
    for (int i = 0; i < steps; ++i) s.SetProgress(s.Progress() + 1.0f / static_cast<float>(steps));
    EXPECT_TRUE(s.IsAvailable()) << steps << " steps reached " << s.Progress();
  }
  // Values above 1 are cut to 1, so overcharging cannot be saved up.
  s.SetProgress(1.5f);
  EXPECT_FLOAT_EQ(s.Progress(), 1.0f);
}

TEST(ProgressFigure, IsTheShareOfTheEnemyBeatenAndZeroWhenThereIsNothingToMeasure) {
  struct Case { float left, max; int progress; };
  // With 3 of 8 left, 5/8 or 62.5% is beaten, which rounds up to 63. A maximum of 0 gives 0
  // whatever is left, so there is no division by zero.
  for (const Case& c : {Case{3, 8, 63}, Case{0, 8, 100}, Case{8, 8, 0}, Case{0, 0, 0}, Case{5, 0, 0}})
    EXPECT_EQ(ProgressDefinition::ProgressOf(c.left, c.max), c.progress) << c.left << " of " << c.max;
}

TEST(BattleData, BadTuningOfTheSidesIsALoadErrorNamingTheField) {
  struct Case { int child; const char* component; const char* field; };
  for (const Case& c : {Case{2, "AIFortressController", "_aimDuration"},
                        Case{1, "PlayerFortressController", "_maxPowerDragLength"}}) {
    // Each case gets its own world, so a load that failed halfway cannot affect the next one.
    BattleWorld bad;
    json level = json::parse(LevelWith(json::array()));
    // The player's entry has no "override" yet; the json index operator creates the missing
    // objects on the way to the field.
    level["children"][c.child]["override"][""] = {{c.component, {{c.field, 0}}}};
    bad.WriteLevel(level.dump());
    try {
      bad.Load();
      ADD_FAILURE() << c.field << " 0 was accepted";
    } catch (const std::exception& e) {
      // Only an error that names the field passes, so a load failing for some other reason is
      // still reported.
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
}

}  // namespace
