// Level01 played to its end by a script, as `fortfire --headless --script` plays it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/services/PlatformServices.h"
#include "platform/storage/SettingsStore.h"
#include "support/ScriptedGame.h"

using Json = nlohmann::json;

namespace {

class AutomationBattleTest : public ::testing::Test {
 protected:
  AutomationBattleTest() = default;
  // A player who bought `units` in earlier games: they stand saved on places 1, 2, ...
  explicit AutomationBattleTest(std::vector<std::string> units)
      : play("automation-battle", {.seed = 7}, [units](const std::filesystem::path& dir) {
          platform::SettingsStore settings(dir);
          for (size_t i = 0; i < units.size(); ++i) settings.SetString("Saved Unit " + std::to_string(i + 1), units[i]);
        }) {}

  Json Run(const std::string& line) { return play.Run(line); }
  Json Property(const std::string& path, const std::string& type, const std::string& name) {
    return play.Property(path, type, name);
  }
  // Buys `count` units for rewarded ads, then starts the battle.
  void BuyAndStart(int count) {
    Run("ads rewarded complete");
    Run("wait-until Canvas/BuyUnitButton GameObject activeInHierarchy true 20");
    // Each purchase is an ad; the next ad needs a moment to load, so a tap may find none.
    for (int tries = 0; Property("Game/Battle", "UnitShop", "UnitBuyNumber") != count && tries < 40; ++tries) {
      Run("tap Canvas/BuyUnitButton/Content");
      Run("wait 2");
    }
    ASSERT_EQ(Property("Game/Battle", "UnitShop", "UnitBuyNumber"), count);
    Start();
  }
  void Start() {
    Run("wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 20");
    Run("tap Canvas/StartButton");
    Run("wait-until Game/GameState GameStateController IsPlaying true 3");
  }
  // Plays the player's turns with one pull (dx, dy from the press point, pixels) until the game
  // ends; returns the player's turns played.
  int PlayTurns(int dx, int dy, int maxTurns) {
    int turns = 0;
    while (turns < maxTurns && play.PlayTurn(kPlayer, dx, dy)) ++turns;
    return turns;
  }
  std::string LastAnalyticsLine() {
    platform::PlatformServices::Get().Analytics().Flush();
    std::ifstream in(play.dataDir() / "analytics.jsonl");
    std::string line, last;
    while (std::getline(in, line)) last = line;
    return last;
  }

  static constexpr const char* kPlayer = "LevelsParent/Level01/Player";
  static constexpr const char* kEnemy = "LevelsParent/Level01/Enemy";
  fortfire::testing::ScriptedGame play{"automation-battle", {.seed = 7}};
};

// The tests of the battle itself start with two riflemen saved, as a player who bought them in
// an earlier game has them, instead of watching ads first; against the first fortress's two the
// battle lasts a few turns (six riflemen end it in one volley).
class AutomationBattleOfTwoRiflemen : public AutomationBattleTest {
 protected:
  AutomationBattleOfTwoRiflemen() : AutomationBattleTest(std::vector<std::string>(2, "Rifleman")) {}
};

TEST_F(AutomationBattleTest, SixRiflemenAimedAtTheOutpostWinLevel01) {
  BuyAndStart(6);
  EXPECT_EQ(Property("Game/Battle", "BattleFlowController", "AttackingSide"), "Player");
  EXPECT_EQ(Property(kEnemy, "AIFortressController", "MaxUnitsCount"), 2);
  const int turns = PlayTurns(-100, -100, 12);
  EXPECT_EQ(Property("Game/GameState", "GameStateController", "IsWined"), true) << "after " << turns << " turns";
  const int attacks = Property("Game/Battle", "BattleFlowController", "AttacksNumber");
  EXPECT_EQ(attacks, 2 * turns - 1) << "the player opens and closes the battle, turns strictly alternating";
  EXPECT_EQ(Property("Game/Battle", "BattleFlowController", "Progress"), 100);
  EXPECT_EQ(Property(kEnemy, "AIFortressController", "IsDefeat"), true);
  const Json finish = Json::parse(LastAnalyticsLine());
  EXPECT_EQ(finish["event"], "level_finish") << finish.dump();
  EXPECT_NE(finish.dump().find("\"Win\""), std::string::npos) << finish.dump();
  EXPECT_NE(finish.dump().find("100"), std::string::npos) << finish.dump();
}

TEST_F(AutomationBattleTest, ARiflemanFiringIntoTheGroundLosesLevel01) {
  BuyAndStart(1);
  // No pull: the shortest shot, which lands far short of the outpost.
  const int turns = PlayTurns(0, 0, 300);
  EXPECT_EQ(Property("Game/GameState", "GameStateController", "IsEnded"), true);
  EXPECT_EQ(Property("Game/GameState", "GameStateController", "IsWined"), false);
  const int attacks = Property("Game/Battle", "BattleFlowController", "AttacksNumber");
  EXPECT_EQ(attacks, 2 * turns) << "the enemy fires last";
  EXPECT_EQ(Property("Game/Battle", "BattleFlowController", "Progress"), 0);
  EXPECT_EQ(Property(kPlayer, "PlayerFortressController", "IsDefeat"), true);
  const std::string finish = LastAnalyticsLine();
  EXPECT_NE(finish.find("level_finish"), std::string::npos) << finish;
  EXPECT_NE(finish.find("\"Lose\""), std::string::npos) << finish;
}

// The camera as a player sees it: every phase of the battle has its own framing, in the order
// the battle goes through them.
TEST_F(AutomationBattleOfTwoRiflemen, TheCameraFramesEachPhaseOfLevel01) {
  Run("wait-until CameraRig CameraController State FarPlayerReady 5");
  const Json menuPosition = Run("dump CameraRig")["object"]["position"];
  Start();
  std::vector<std::string> states;
  auto look = [&] {
    const Json state = Property("CameraRig", "CameraController", "State");
    if (states.empty() || states.back() != state) states.push_back(state);
  };
  look();
  for (int turn = 0; turn < 12 && Property("Game/GameState", "GameStateController", "IsEnded") != true; ++turn) {
    for (int wait = 0; wait < 240 && Property(kPlayer, "PlayerFortressController", "IsCanAttack") != true &&
                       Property("Game/GameState", "GameStateController", "IsEnded") != true;
         ++wait) {
      Run("wait 0.1");
      look();
    }
    if (Property("Game/GameState", "GameStateController", "IsEnded") == true) break;
    Run("press 270 480");
    Run("move 170 380");
    Run("wait 0.1");
    Run("release");
    look();
  }
  for (int wait = 0; wait < 60 && (states.empty() || states.back() != "PlayerWin"); ++wait) {
    Run("wait 0.1");
    look();
  }
  ASSERT_EQ(Property("Game/GameState", "GameStateController", "IsWined"), true);
  const std::vector<std::string> opening = {"FarPlayerAttack", "PlayerProjectile", "EnemyAttack", "EnemyProjectiles",
                                            "FarPlayerAttack"};
  ASSERT_GE(states.size(), opening.size() + 1);
  EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + opening.size()), opening)
      << ::testing::PrintToString(states);
  EXPECT_EQ(states.back(), "PlayerWin") << ::testing::PrintToString(states);
  EXPECT_NE(Run("dump CameraRig")["object"]["position"], menuPosition) << "the rig never left the menu framing";
}

// While the player pulls, the aimed path is drawn as dots beside the aid's ideal path; the
// release takes the preview away and the next turn shows the last shot as a guide.
TEST_F(AutomationBattleOfTwoRiflemen, AimingDrawsThePreviewTheAidAndThenTheLastShot) {
  Start();
  const std::string preview = std::string(kPlayer) + "/AimPreview";
  const std::string guide = std::string(kPlayer) + "/LastShotGuide";
  Run("wait-until " + std::string(kPlayer) + " PlayerFortressController IsCanAttack true 5");
  EXPECT_GT(Property("Game/AimingAid", "TrajectoryRenderer", "DotsCount"), 0) << "the aid draws when the turn starts";
  EXPECT_EQ(Property(guide, "TrajectoryRenderer", "DotsCount"), 0) << "no shot yet, no guide";
  Run("press 270 480");
  Run("move 170 380");
  Run("wait 0.2");
  EXPECT_GT(Property(preview, "TrajectoryRenderer", "DotsCount"), 0) << "the pull is not previewed";
  Run("release");
  EXPECT_EQ(Property(preview, "TrajectoryRenderer", "DotsCount"), 0);
  EXPECT_EQ(Property("Game/AimingAid", "TrajectoryRenderer", "DotsCount"), 0) << "the aid stays up after the shot";
  Run("wait-until " + std::string(kPlayer) + " PlayerFortressController IsCanAttack true 30");
  EXPECT_GT(Property(guide, "TrajectoryRenderer", "DotsCount"), 0) << "the last shot is not shown as a guide";
}

}  // namespace
