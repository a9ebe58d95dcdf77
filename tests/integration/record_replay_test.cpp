// A battle played by a script is recorded at the pointer, the keys and the back key, frame by
// frame, and the recording played back on a fresh profile with the same seed ends in the same
// battle, pauses and all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "damage/Live.h"
#include "platform/automation/InputRecorder.h"
#include "platform/automation/ObjectInspector.h"
#include "platform/core/GameObject.h"
#include "platform/storage/SettingsStore.h"
#include "support/ScriptedGame.h"
#include "support/World.h"

namespace {

namespace fs = std::filesystem;

// Everything a battle leaves behind that a wrong replay would change: where every object of the
// level stands and the health of everything that has health, with the coins and the clock.
std::string StateOf(fortfire::testing::ScriptedGame& play) {
  std::ostringstream out;
  out.precision(9);
  platform::ObjectInspector inspector(play.game().engine());
  const platform::GameObject* levels = inspector.Find("LevelsParent");
  if (!levels) return "no level";
  std::function<void(const platform::Transform&)> walk = [&](const platform::Transform& t) {
    const platform::GameObject& g = t.gameObject();
    const platform::Vector3 p = t.position();
    out << g.Path() << " " << g.activeSelf() << " " << p.x << " " << p.y << " " << p.z;
    if (auto* live = g.GetComponent<fortfire::Live>()) out << " health " << live->Health();
    out << "\n";
    for (const platform::Transform* child : t.children()) walk(*child);
  };
  walk(levels->transform());
  out << "coins " << play.Property("Game/Bank", "Bank", "Coins") << " frame " << play.Run("wait 0")["frame"] << "\n";
  return out.str();
}

TEST(RecordReplay, ARecordedBattlePlayedBackWithTheSameSeedEndsTheSameWay) {
  const fs::path recording = fortfire::testing::World::MakeTempDir("record") / "battle.txt";
  std::string recorded;
  {
    fortfire::testing::ScriptedGame play("record", {.seed = 11});
    std::optional<platform::InputRecorder> recorder(std::in_place, play.game().engine(), recording.string(), "seed 11");
    play.Run("ads rewarded complete");
    play.Run("wait-until Canvas/BuyUnitButton GameObject activeInHierarchy true 20");
    for (int i = 0; i < 3; ++i) {
      play.Run("tap Canvas/BuyUnitButton/Content");
      play.Run("wait 2");
    }
    play.Run("tap Canvas/StartButton");
    const char* player = "LevelsParent/Level01/Player";
    ASSERT_TRUE(play.PlayTurn(player, -60, -70));
    // A pull called off by the back key, a while on the pause card, and a turn aimed by keys.
    ASSERT_TRUE(play.WaitForTurn(player));
    for (const char* line : {"press 270 480", "move 200 400", "back", "release", "wait 1", "back", "key Up down",
                             "wait 0.3", "key Up up", "key Space tap", "wait 4"})
      play.Run(line);
    play.PlayTurn(player, -90, -90);
    play.Run("wait 3");
    recorded = StateOf(play);
    recorder.reset();
  }
  std::ifstream in(recording);
  std::stringstream script;
  script << in.rdbuf();
  ASSERT_NE(script.str().find("\npress "), std::string::npos) << script.str();
  EXPECT_NE(script.str().find(" back"), std::string::npos) << "the back key is recorded";
  EXPECT_NE(script.str().find("key Space down"), std::string::npos) << "keys are recorded";
  EXPECT_EQ(script.str().find("wait"), std::string::npos) << "waits are written as frames";

  fortfire::testing::ScriptedGame replay("replay", {.seed = 11});
  std::istringstream lines(script.str());
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] != '#') replay.Run(line);
  const std::string replayed = StateOf(replay);
  EXPECT_NE(recorded.find("health"), std::string::npos);
  EXPECT_EQ(replayed, recorded);
  fs::remove_all(recording.parent_path());
}

}  // namespace
