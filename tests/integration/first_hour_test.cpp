// A new player's first three levels on a fresh profile, following the lessons' finger.
#include <gtest/gtest.h>

#include <string>

#include "support/ScriptedGame.h"

using Json = nlohmann::json;

namespace {

class FirstHourTest : public ::testing::Test {
 protected:
  Json Run(const std::string& line) { return play.Run(line); }
  Json Property(const std::string& path, const std::string& type, const std::string& name) {
    return play.Property(path, type, name);
  }
  Json Tutorial(const std::string& name) { return Property("Game/Tutorial", "TutorialController", name); }
  std::string Player() { return "LevelsParent/Level0" + std::to_string(Level()) + "/Player"; }
  int Level() { return Property("Game/Levels", "LevelsManager", "PlayingLevel").get<int>(); }
  bool Active(const std::string& path) {
    const Json dump = play.driver().Run("dump " + path);
    return dump["ok"] == true && dump["object"]["activeInHierarchy"] == true;
  }
  bool Ended() { return Property("Game/GameState", "GameStateController", "IsEnded") == true; }

  // Buys for ads until the player owns `count` units or the base is full.
  void BuyUpTo(int count) {
    Run("ads rewarded complete");
    for (int tries = 0; tries < 40; ++tries) {
      if (Property(Player(), "PlayerFortressController", "UnitsCount").get<int>() >= count) return;
      if (Property("Game/Battle", "UnitShop", "CanBuyUnit") != true) return;
      Run("tap Canvas/BuyUnitButton/Content");
      Run("wait 1.5");
    }
  }
  // The player's turns, each one pull, until the battle ends; the nuke lesson's turn is checked
  // on the way: while it is on, the player never holds an attack.
  void PlayToTheEnd(int maxTurns) {
    for (int turn = 0; turn < maxTurns && !Ended(); ++turn) {
      for (int look = 0; look < 160 && !Ended(); ++look) {
        if (Tutorial("PlayingLesson") == "Nuke") FollowTheNukeLesson();
        if (Property(Player(), "PlayerFortressController", "IsCanAttack") == true) break;
        Run("wait 0.25");
      }
      if (Ended()) return;
      Run("press 270 480");
      Run("move 170 380");
      Run("wait 0.1");
      Run("release");
      Run("wait 0.5");
    }
  }
  void FollowTheNukeLesson() {
    ++nukeLessons;
    EXPECT_EQ(Property(Player(), "PlayerFortressController", "IsCanAttack"), false);
    Run("wait 1");
    EXPECT_EQ(Property("Canvas/TutorialPointer", "TutorialPointer", "IsClicking"), true);
    // The enemy may still be firing: the player's turn comes back only when it is theirs.
    Run("ads rewarded complete");
    Run("tap Canvas/NukeButton/Content");
    // Every shipped nuke costs a rewarded ad, watched to its end.
    Run("wait-until Game/Tutorial TutorialController NukeComplete true 10");
    Run("wait 0.1");
    EXPECT_EQ(Tutorial("PlayingLesson"), "");
    EXPECT_EQ(Tutorial("NukeComplete"), true);
    const bool canAttack = Property(Player(), "PlayerFortressController", "IsCanAttack") == true;
    const bool playersTurn = Property("Game/Battle", "BattleFlowController", "AttackingSide") == "Player";
    EXPECT_TRUE(!canAttack || playersTurn) << "an attack out of turn";
  }
  // Past the result screens to the next level's menu.
  void NextLevel() {
    ASSERT_EQ(Property("Game/GameState", "GameStateController", "IsWined"), true) << "level " << Level();
    const int level = Level();
    Run("ads interstitial unavailable");
    Run("wait-until Canvas/Roulette/Content GameObject activeInHierarchy true 10");
    Run("wait 0.3");
    Run("ads rewarded complete");
    // The roulette's ad may still be loading: a player taps again.
    for (int tries = 0; tries < 10 && Level() == level; ++tries) {
      if (Active("Canvas/Roulette/Content")) {
        Run("tap Canvas/Roulette/Content/Card/GetReward/Face");
      } else if (Active("Canvas/RateUs/Content")) {
        Run("tap Canvas/RateUs/Content/Card/Cancel");
      }
      Run("wait 2");
    }
    Run("wait-until Game/Levels LevelsManager PlayingLevel " + std::to_string(level + 1) + " 40");
    Run("wait-until Canvas/BuyUnitButton GameObject activeInHierarchy true 20");
    Run("wait 0.5");
  }

  fortfire::testing::ScriptedGame play{"first-hour", {.seed = 3, .lessonsDone = false}};
  int nukeLessons = 0;
};

TEST_F(FirstHourTest, ANewPlayerFollowsTheLessonsThroughTheFirstThreeLevels) {
  Run("ads rewarded complete");
  Run("wait-until Canvas/BuyUnitButton GameObject activeInHierarchy true 20");
  Run("wait 1");
  // Level 1: the finger presses on the buy button, the only one that reacts.
  EXPECT_EQ(Tutorial("PlayingLesson"), "Buy");
  EXPECT_EQ(Property("Canvas/TutorialPointer", "TutorialPointer", "IsClicking"), true);
  EXPECT_EQ(Property("Canvas/ExpandBaseButton/Content", "Button", "interactable"), true);
  Run("tap Canvas/ExpandBaseButton/Content");
  EXPECT_EQ(Tutorial("PlayingLesson"), "Buy") << "the +3 places reacted";
  Run("tap Canvas/BuyUnitButton/Content");
  EXPECT_EQ(Tutorial("BuyComplete"), true);
  Run("wait 0.2");
  EXPECT_EQ(Tutorial("PlayingLesson"), "");
  EXPECT_EQ(Property("Canvas/TutorialPointer", "TutorialPointer", "IsShowing"), false);
  BuyUpTo(6);
  Run("tap Canvas/StartButton");
  Run("wait 0.5");
  EXPECT_EQ(Property("Canvas/BattleHint", "BaseTutorial", "IsShowing"), true);
  PlayToTheEnd(12);
  EXPECT_EQ(Property("Canvas/BattleHint", "BaseTutorial", "IsShowing"), false);
  NextLevel();

  // Level 2: the finger mimes the drag from the second place to the first.
  ASSERT_EQ(Level(), 2);
  Run("wait 0.5");
  ASSERT_EQ(Tutorial("PlayingLesson"), "Merge");
  EXPECT_EQ(Property("Canvas/TutorialPointer", "TutorialPointer", "IsDragging"), true);
  // The player presses where the finger does: on the units' bodies.
  const Json place2 = Run("dump " + Player() + "/Places/Place2");
  const Json place1 = Run("dump " + Player() + "/Places/Place1");
  ASSERT_FALSE(place2["object"]["children"].empty()) << place2.dump();
  ASSERT_FALSE(place1["object"]["children"].empty()) << place1.dump();
  const Json dragged =
      Run("drag " + Player() + "/Places/Place2/" + place2["object"]["children"][0].get<std::string>() + "/Model/Hips " +
          Player() + "/Places/Place1/" + place1["object"]["children"][0].get<std::string>() + "/Model/Hips 0.5");
  Run("wait 0.3");
  EXPECT_EQ(Tutorial("MergeComplete"), true) << dragged.dump() << Run("dump " + Player()).dump().substr(0, 3000);
  EXPECT_EQ(Tutorial("PlayingLesson"), "");
  BuyUpTo(6);
  Run("tap Canvas/StartButton");
  PlayToTheEnd(14);
  NextLevel();

  // Level 3: nothing until the nuke is ready; then its button alone reacts, until it is used.
  ASSERT_EQ(Level(), 3);
  EXPECT_EQ(Tutorial("PlayingLesson"), "");
  BuyUpTo(6);
  Run("tap Canvas/StartButton");
  PlayToTheEnd(16);
  EXPECT_EQ(nukeLessons, 1);
  EXPECT_EQ(Tutorial("NukeComplete"), true);
  // Each lesson once per installation: none comes back on a restart.
  EXPECT_EQ(Tutorial("BuyComplete"), true);
  EXPECT_EQ(Tutorial("MergeComplete"), true);
}

}  // namespace
