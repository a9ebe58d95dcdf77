// Fixed-seed battles played by a script end in the frame and the state they always ended in:
// the engine may get faster, but a battle must not play out differently. The figures below were
// taken from these very scripts; a change that moves any of them changes how battles go. Retuned
// unit or level data moves them on purpose: take them again from the failure's output then.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "contracts/IAlive.h"
#include "platform/automation/ObjectInspector.h"
#include "platform/core/GameObject.h"
#include "platform/storage/SettingsStore.h"
#include "support/ScriptedGame.h"

namespace {

struct RecordedBattle {
  const char* what;
  int level;
  std::vector<std::string> savedUnits;
  int turns;  // the player's pulls; the battle may end sooner
  // What the battle left behind.
  int frame;
  int coins;
  std::vector<int> healths;  // everything alive in the level, in hierarchy order
  long long standing;        // where those stand, a weighted sum of centimetres
};
void PrintTo(const RecordedBattle& battle, std::ostream* out) { *out << battle.what; }

// The health of everything in the level that has health, in hierarchy order (inactive too), and
// a sum of where each stands (centimetres, weighted by its place in the list so that two
// movements cannot cancel out).
struct LevelState {
  std::vector<int> healths;
  long long standing = 0;
};
LevelState StateOf(const platform::GameObject& levels) {
  LevelState out;
  std::function<void(const platform::Transform&)> walk = [&](const platform::Transform& t) {
    for (const auto& c : t.gameObject().components())
      if (auto* alive = dynamic_cast<const fortfire::IAlive*>(c.get())) {
        out.healths.push_back(alive->Health());
        const platform::Vector3 p = t.position() * 100.0f;
        const long long weight = static_cast<long long>(out.healths.size());
        out.standing += weight * (std::lround(p.x) + 3 * std::lround(p.y) + 7 * std::lround(p.z));
      }
    for (const platform::Transform* child : t.children()) walk(*child);
  };
  walk(levels.transform());
  return out;
}

std::string LevelName(int level) { return (level < 10 ? "Level0" : "Level") + std::to_string(level); }

class FixedSeedBattle : public ::testing::TestWithParam<RecordedBattle> {};

TEST_P(FixedSeedBattle, EndsInTheRecordedFrameWithTheRecordedHealthsAndCoins) {
  const RecordedBattle& battle = GetParam();
  fortfire::testing::ScriptedGame play("fixed-seed-battle", {.seed = 11}, [&](const std::filesystem::path& dir) {
    platform::SettingsStore settings(dir);
    settings.SetInt("CurrentLevel", battle.level);
    settings.SetInt("PlayingLevel", battle.level);
    for (size_t i = 0; i < battle.savedUnits.size(); ++i)
      settings.SetString("Saved Unit " + std::to_string(i + 1), battle.savedUnits[i]);
  });
  play.Run("wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 10");
  play.Run("tap Canvas/StartButton");
  play.Run("wait-until Game/GameState GameStateController IsPlaying true 3");
  const std::string player = "LevelsParent/" + LevelName(battle.level) + "/Player";
  for (int turn = 0; turn < battle.turns; ++turn)
    if (!play.PlayTurn(player, -100, -100)) break;
  play.Run("wait 2");

  const int frame = play.Run("wait 0")["frame"].get<int>();
  const int coins = play.Property("Game/Bank", "Bank", "Coins").get<int>();
  platform::ObjectInspector inspector(play.game().engine());
  const platform::GameObject* levels = inspector.Find("LevelsParent");
  ASSERT_NE(levels, nullptr);
  const LevelState state = StateOf(*levels);
  EXPECT_EQ(frame, battle.frame);
  EXPECT_EQ(coins, battle.coins);
  EXPECT_EQ(state.healths, battle.healths) << ::testing::PrintToString(state.healths);
  EXPECT_EQ(state.standing, battle.standing);
}

INSTANTIATE_TEST_SUITE_P(
    Recorded, FixedSeedBattle,
    ::testing::Values(RecordedBattle{"DayLevel01ToItsEnd", 1, {"Rifleman", "Rifleman", "Rifleman", "Rifleman"}, 12,
                                     1386, 50, {45, 45, 45, 45, 240, 80, 150, 0, 0}, 1157730},
                      RecordedBattle{"BossLevel06TwoTurns", 6,
                                     {"Sniper", "Bazooka", "Bazooka", "Grenadier", "Grenadier", "MachineGunner"}, 2,
                                     1611, 50, {1150, 510, 510, 230, 230, 100, 50, 0, 120, 0, 85}, 1890037}),
    [](const ::testing::TestParamInfo<RecordedBattle>& info) { return std::string(info.param.what); });

}  // namespace
