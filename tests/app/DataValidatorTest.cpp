// The designers' data check (fortfire --validate): every problem of a folder, each named by its
// file and JSON path, and the shipped data clean.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/DataValidator.h"
#include "support/World.h"

namespace {

namespace fs = std::filesystem;

// A tiny game's data: a main scene listing its levels, a pool, unit kinds, recipes and
// projectile kinds, with one fault of each kind the check looks for.
const std::map<std::string, std::string>& FaultyFixture() {
  // Paths that differ only in case, such as Projectiles/Shell.json (a projectile kind) and
  // projectiles/Shell.json (the pooled template), are separate files here, so the folder needs a
  // file system that tells case apart. Levels/Stray.json uses the same difference: its capital L
  // puts it where the check expects no data. The map is built on the first call and shared as
  // const after that.
  static const std::map<std::string, std::string> files = {
      {"config/scenes.json", R"({"scenes": ["scenes/Main", "scenes/Gone"]})"},
      {"ProjectContext.json", R"({"name": "ProjectContext", "components": [
          {"type": "ObjectPool", "_pools": [{"name": "Shell", "template": "projectiles/Shell"}]}]})"},
      {"projectiles/Shell.json", R"({"name": "Shell"})"},
      {"scenes/Main.json", R"({"name": "Main", "children": [{"name": "Levels", "components": [
          {"type": "LevelsManager", "_levels": ["levels/L1", "fortresses/Fort"]}]}]})"},
      {"scenes/Other.json", R"({"name": "Other", "children": [{"name": "Levels", "components": [
          {"type": "LevelsManager", "_levels": ["levels/L1"], "_bonusLevels": ["levels/Missing"]}]}]})"},
      {"levels/L1.json", R"({"name": "L1", "components": [{"type": "Level"}]})"},
      {"levels/L2.json", R"({"name": "L2", "components": [{"type": "Level", "_nuke": "yes"}]})"},
      {"fortresses/Fort.json", R"({"name": "Fort"})"},
      {"Levels/Stray.json", R"({"name": "Stray"})"},
      {"units/A.json", R"({"name": "A", "components": [{"type": "TechnicUnit"}, {"type": "FortressableUnit"}]})"},
      {"UnitsData/A.json", R"({"_name": "A", "_level": 1, "_template": "units/A", "_maxHealth": 10})"},
      {"UnitsData/B.json", R"({"_name": "B", "_level": 2, "_template": "units/A", "_maxHealth": 20})"},
      {"MergeRecipes/AToB.json", R"({"_mergeUnit": "UnitsData/A", "_resultUnit": "UnitsData/B"})"},
      {"MergeRecipes/AToGhost.json", R"({"_mergeUnit": "UnitsData/A", "_resultUnit": "UnitsData/Ghost"})"},
      {"MergeRecipes/AgainAToB.json", R"({"_mergeUnit": "UnitsData/A", "_resultUnit": "UnitsData/B"})"},
      {"Projectiles/Shell.json", R"({"_pool": "Shell", "_damage": 5})"},
      {"Projectiles/Rocket.json", R"({"_pool": "Rocket", "_damage": 5})"},
      {"materials/Bad.json", R"({"_color": 5})"},
  };
  return files;
}

// Lays out a data folder on disk from a map of relative path to file text and returns its root.
// The caller owns the folder and removes it once the check has run.
fs::path WriteFolder(const std::map<std::string, std::string>& files) {
  const fs::path dir = fortfire::testing::World::MakeTempDir("validate");
  for (const auto& [path, text] : files) {
    // An output stream creates a file but not its folders, so levels/ must exist before
    // levels/L1.json is opened. A folder that an earlier entry has already made is no error.
    fs::create_directories((dir / path).parent_path());
    // The temporary stream closes at the end of the statement, which flushes the text, so each
    // file is complete before the check reads it.
    std::ofstream(dir / path) << text;
  }
  return dir;
}

// Splits the printed report so that findings can be counted and matched one by one. A closing
// newline adds no empty last entry: a report of two ended lines gives two entries, and empty text
// gives none, so callers must check the size before they use the last line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Compares the report without regard to order: the findings may come in any sequence, but their
// number must match, and each expected file, JSON path and message must turn up. Both scenes list
// levels/L1, yet each of its two faults is expected once.
TEST(DataValidator, ReportsEveryFaultOfAFolderByFileAndJsonPath) {
  const fs::path dir = WriteFolder(FaultyFixture());
  std::ostringstream out;
  // The result is 1 when there are problems and 0 when there are none. The report goes into the
  // string stream, where the checks below can read it.
  const int code = fortfire::DataValidator::RunAndPrint(dir.string(), out);
  const auto lines = Lines(out.str());
  // Removed before the checks, because a failed ASSERT leaves the test at once and would leave the
  // folder behind. From here on dir serves only as text for the expected paths.
  fs::remove_all(dir);

  // The first member is joined to the folder to form the start of a line; the second is a fragment
  // looked for in that line. The two entries for levels/L1.json share their start, so only the
  // fragment tells them apart.
  struct Expected { std::string fileAndPath, what; };
  const std::vector<Expected> expected = {
      {"config/scenes.json: /scenes/1", "scene \"scenes/Gone\" cannot be loaded"},
      {"scenes/Main.json: /children/0/components/0/_levels/1", "\"fortresses/Fort\" is not a level"},
      {"scenes/Other.json: /children/0/components/0/_bonusLevels/0", "template \"levels/Missing\" cannot be loaded"},
      {"levels/L2.json: /components/0/_nuke", ""},
      {"Levels/Stray.json: /", "the game reads no data from here"},
      {"MergeRecipes/AToGhost.json: /_resultUnit", "\"UnitsData/Ghost\" cannot be loaded"},
      {"MergeRecipes/AgainAToB.json: /_mergeUnit", "\"MergeRecipes/AToB\" already merges \"UnitsData/A\""},
      {"Projectiles/Rocket.json: /_pool", "no object pool defines \"Rocket\" (pools: Shell)"},
      {"materials/Bad.json: /_color", ""},
      {"levels/L1.json: /children", "a level needs one fortress of the player's side, found 0"},
      {"levels/L1.json: /children", "an ordinary level needs one enemy fortress, found 0"},
  };
  EXPECT_EQ(code, 1);
  // Eleven findings and the closing count make 12 lines. The exact number catches an extra or
  // repeated finding, which the search below would miss, and ASSERT stops on a mismatch, so
  // lines.back() is not reached with an empty list.
  ASSERT_EQ(lines.size(), expected.size() + 1) << out.str();
  EXPECT_EQ(lines.back(), std::to_string(expected.size()) + " problems in " + dir.string());
  for (const auto& e : expected) {
    // The colon and space after the JSON path close it off, so an expected /_levels/1 does not
    // also accept /_levels/10.
    const std::string head = (dir / e.fileAndPath).string() + ": ";
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // rfind a prefix test.
    const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.rfind(head, 0) == 0 && line.find(e.what) != std::string::npos;
    });
    // EXPECT keeps the loop going, so one run names all the findings that are absent.
    EXPECT_TRUE(found) << "no line starting \"" << head << "\" and saying \"" << e.what << "\" in:\n" << out.str();
  }
}

// A small game that keeps every rule that spans files: two ordinary levels (the second brings in
// a helicopter and offers a bonus level), a bonus level with a boss and an ally, a roulette.
std::map<std::string, std::string> CleanGame() {
  // Returned by value, so that a test can alter its own copy. The parts lean on each other:
  // levels/L2 offers the bonus that makes levels/B1 playable, the roulette ranges 0 to 0.5 and 0.5
  // to 1 meet without a gap, and the enemy at 45 lies within the player's aiming range. A change
  // to one part can add findings to cases that test something else.
  return {
      {"config/scenes.json", R"({"scenes": ["scenes/Main"]})"},
      {"config/store.json", R"({"storePageUrl": "https://example.com/fortfire"})"},
      {"ProjectContext.json", R"({"name": "ProjectContext", "components": [
          {"type": "ObjectPool", "_pools": [{"name": "Shell", "template": "projectiles/Shell"}]}]})"},
      {"projectiles/Shell.json", R"({"name": "Shell"})"},
      {"Projectiles/Shell.json", R"({"_pool": "Shell", "_damage": 5})"},
      {"scenes/Main.json", R"({"name": "Main", "children": [{"name": "LevelsParent"},
          {"name": "Levels", "components": [{"type": "LevelsManager", "_restartDelay": 0.5,
            "_levels": ["levels/L1", "levels/L2"], "_bonusLevels": ["levels/B1"]}]},
          {"name": "Rewards", "components": [{"type": "RewardController", "_rewardRoulets": [{"_skips": 0,
            "_sections": [{"_range": {"_minValue": 0, "_maxValue": 0.5}, "_rewardValue": 2},
                          {"_range": {"_minValue": 0.5, "_maxValue": 1}, "_rewardValue": 3}]}]}]}]})"},
      {"units/A.json", R"({"name": "A", "components": [{"type": "TechnicUnit"}, {"type": "FortressableUnit"}]})"},
      {"units/Heli.json", R"({"name": "Heli", "components": [{"type": "TechnicUnit"}, {"type": "HelicopterUnit"},
          {"type": "FortressableUnit"}]})"},
      {"UnitsData/A.json", R"({"_name": "A", "_level": 1, "_template": "units/A", "_maxHealth": 10,
          "_volleys": [{"_projectile": "Projectiles/Shell", "_shootsCount": 2, "_duration": 0.5}]})"},
      {"UnitsData/B.json", R"({"_name": "B", "_level": 2, "_template": "units/A", "_maxHealth": 20})"},
      {"UnitsData/Heli.json", R"({"_name": "Heli", "_level": 3, "_template": "units/Heli", "_maxHealth": 30})"},
      {"MergeRecipes/AToB.json", R"({"_mergeUnit": "UnitsData/A", "_resultUnit": "UnitsData/B"})"},
      {"Skins/One.json", R"({"_id": "one"})"},
      {"Skins/Two.json", R"({"_id": "two"})"},
      {"fortresses/Player.json", R"({"name": "Player", "components": [{"type": "Fortress", "_fraction": "PlayerFortress",
          "_trajectorySourcePoint": {"ref": "Source"}, "_attackAngleInterval": {"_minValue": 30, "_maxValue": 60},
          "_attackDistanceInterval": {"_minValue": 30, "_maxValue": 60}}],
          "children": [{"name": "Source", "position": [0, 2, 0]}]})"},
      {"fortresses/Enemy.json", R"({"name": "Enemy", "components": [{"type": "Fortress", "_fraction": "EnemyFortress"}],
          "children": [{"name": "Place1", "components": [{"type": "SettingUnitPlace", "_unitData": "UnitsData/A"}]},
                       {"name": "Heli1", "position": [0, 6, 0],
                        "components": [{"type": "SettingUnitPlace", "_unitData": "UnitsData/Heli"}]}]})"},
      {"fortresses/Ally.json", R"({"name": "Ally", "components": [{"type": "Fortress", "_fraction": "PlayerHelperFortress"}]})"},
      {"levels/L1.json", R"({"name": "L1", "components": [{"type": "Level"}], "children": [
          {"template": "fortresses/Player", "name": "Player"},
          {"template": "fortresses/Enemy", "name": "Enemy", "position": [0, 0, 45], "rotation": [0, 180, 0]}]})"},
      {"levels/L2.json", R"({"name": "L2", "components": [{"type": "Level", "_hasBonusLevel": true,
          "_additionalEnemyHelicoptersPlaces": [{"ref": "Enemy/Heli1"}]}], "children": [
          {"template": "fortresses/Player", "name": "Player"},
          {"template": "fortresses/Enemy", "name": "Enemy", "position": [0, 0, 45], "rotation": [0, 180, 0]}]})"},
      {"levels/B1.json", R"({"name": "B1", "components": [{"type": "Level", "_type": "BonusBossFight"}], "children": [
          {"template": "fortresses/Player", "name": "Player"},
          {"template": "fortresses/Ally", "name": "Ally", "position": [10, 0, 20]},
          {"name": "Boss", "position": [0, 0, 50], "components": [{"type": "UnitBoss"}]}]})"},
  };
}

// The main scene with its level lists and restart delay.
std::string Levels(const std::string& levels, const std::string& bonus = R"(["levels/B1"])",
                   const std::string& delay = "0.5") {
  // The arguments are JSON text pasted in as they stand, which lets a case pass an empty list or a
  // number such as 3e38. LevelsParent stays first so that the manager keeps the path the cases
  // expect. This scene has no RewardController, so cases built with it leave the roulette out.
  return R"({"name": "Main", "children": [{"name": "LevelsParent"}, {"name": "Levels", "components": [
      {"type": "LevelsManager", "_restartDelay": )" + delay + R"(, "_levels": )" + levels + R"(, "_bonusLevels": )" +
         bonus + "}]}]}";
}

// The level argument is the JSON text of the Level component, and enemyAt is the enemy's z
// position, also as text. The enemy is the second child, so findings about its place in the level
// carry the path /children/1. At the default of 45 the player can reach it; at 140 no shot does.
std::string TwoFortressLevel(const std::string& name, const std::string& level, const std::string& enemyAt = "45") {
  return R"({"name": ")" + name + R"(", "components": [)" + level + R"(], "children": [
      {"template": "fortresses/Player", "name": "Player"},
      {"template": "fortresses/Enemy", "name": "Enemy", "position": [0, 0, )" + enemyAt + R"(], "rotation": [0, 180, 0]}]})";
}

// Builds a unit kind with the given number of volleys, each valid in itself, so that only their
// number can be at fault. For 30001 of them the check is expected to print one line about the
// list.
std::string ManyVolleys(int count) {
  std::string volleys;
  // The separator goes before each entry but the first, because JSON allows no comma after the
  // last one: a count of 2 gives one comma, and a count of 0 gives an empty list.
  for (int i = 0; i < count; ++i)
    volleys += std::string(i ? ", " : "") + R"({"_projectile": "Projectiles/Shell", "_shootsCount": 1})";
  // No other kind of the small game is named C, and no place or recipe refers to it, so the file
  // causes no findings elsewhere.
  return R"({"_name": "C", "_level": 1, "_template": "units/A", "_maxHealth": 10, "_volleys": [)" + volleys + "]}";
}

// This is the baseline for the cases of the next test: each expects its own findings and nothing
// more, which can hold only while the unaltered game gives none.
TEST(DataValidator, TheSmallGameIsClean) {
  const fs::path dir = WriteFolder(CleanGame());
  std::ostringstream out;
  const int code = fortfire::DataValidator::RunAndPrint(dir.string(), out);
  fs::remove_all(dir);
  EXPECT_EQ(code, 0);
  // The map holds 20 files. The project context, one scene, three levels, three fortresses, two
  // units and the pooled shell make 11 templates; three unit kinds, one recipe, two skins, one
  // projectile kind and two config files make 9 assets. A file added to CleanGame changes these
  // numbers.
  EXPECT_EQ(out.str(), "checked 11 templates and 9 assets: no problems\n");
}

// Each case breaks the small game in one way a designer could; the check names the file and the
// JSON path of what to mend and says what is wrong, and finds nothing else.
TEST(DataValidator, EachRuleThatSpansFilesOrBreaksPlayIsAnErrorNamingFileAndPath) {
  // Index 1 is the Levels object, which follows LevelsParent. CleanGame and Levels() must both
  // keep that order, or the paths built on this prefix stop matching.
  const std::string levels = "scenes/Main.json: /children/1/components/0";
  // The ordinary levels as the small game has them, for cases that alter only the bonus list or
  // the delay.
  const std::string twoLevels = R"(["levels/L1", "levels/L2"])";
  struct Case {
    // Serves only as the label that tells a failing case from the others.
    const char* rule;
    // Maps a path to the full text of its file. A path the small game already has replaces that
    // whole file, and a new path adds one, as UnitsData/C.json does. A file cannot be taken out
    // this way.
    std::map<std::string, std::string> changes;
    // The list must be complete, since its size is compared with the report. Some messages carry
    // derived numbers: a _nukesCount of 2.5 counts as 3 bombs, so a single nuke point is too few,
    // and sections that end at 0.4 and resume at 0.5 are reported at 0.4, where the gap begins.
    std::vector<std::pair<std::string, std::string>> expected;  // "file: path", what it says
  };
  // Some cases change more than the fault itself to keep other rules quiet: the first two also
  // empty the bonus list, because without levels/L2 no level offers a bonus and levels/B1 would be
  // reported as never played. Others expect two findings from one fault: an enemy at 140 gives a
  // line for each of its two units, and a kind whose template is levels/B1 also closes a loop
  // through the ally fortress.
  const std::vector<Case> cases = {
      {"an empty level list", {{"scenes/Main.json", Levels("[]", "[]")}},
       {{levels + "/_levels", "at least two levels"}}},
      {"a single level", {{"scenes/Main.json", Levels(R"(["levels/L1"])", "[]")}}, {{levels + "/_levels", "found 1"}}},
      {"a bonus level among the ordinary ones",
       {{"scenes/Main.json", Levels(R"(["levels/L1", "levels/L2", "levels/B1"])")}},
       {{levels + "/_levels/2", "\"levels/B1\" is a bonus level"}}},
      {"a bonus offered with no bonus list", {{"scenes/Main.json", Levels(twoLevels, "[]")}},
       {{levels + "/_bonusLevels", "the list of bonus levels is empty"}}},
      {"a bonus level that no level offers", {{"levels/L2.json", TwoFortressLevel("L2", R"({"type": "Level"})")}},
       {{levels + "/_bonusLevels/0", "no level of the list offers a bonus level, so this one is never played"}}},
      {"a restart delay of 3e38", {{"scenes/Main.json", Levels(twoLevels, R"(["levels/B1"])", "3e38")}},
       {{levels + "/_restartDelay", "must be from 0 to 10 seconds"}}},
      {"a boss level without a boss",
       {{"levels/L1.json", R"({"name": "L1", "components": [{"type": "Level", "_type": "BossFight"}], "children": [
          {"template": "fortresses/Player", "name": "Player"}]})"}},
       {{"levels/L1.json: /components/0/_type", "a level of type BossFight needs a boss"}}},
      {"a bonus level without allies",
       {{"levels/B1.json", R"({"name": "B1", "components": [{"type": "Level", "_type": "BonusBossFight"}], "children": [
          {"template": "fortresses/Player", "name": "Player"},
          {"name": "Boss", "position": [0, 0, 50], "components": [{"type": "UnitBoss"}]}]})"}},
       {{"levels/B1.json: /children", "a bonus level needs allied fortresses"}}},
      {"a level without an enemy",
       {{"levels/L1.json", R"({"name": "L1", "components": [{"type": "Level"}], "children": [
          {"template": "fortresses/Player", "name": "Player"}]})"}},
       {{"levels/L1.json: /children", "one enemy fortress, found 0: the battle would never end"}}},
      {"a level without the player",
       {{"levels/L1.json", R"({"name": "L1", "components": [{"type": "Level"}], "children": [
          {"template": "fortresses/Enemy", "name": "Enemy", "position": [0, 0, 45], "rotation": [0, 180, 0]}]})"}},
       {{"levels/L1.json: /children", "one fortress of the player's side, found 0"}}},
      {"a level with two players",
       {{"levels/L1.json", R"({"name": "L1", "components": [{"type": "Level"}], "children": [
          {"template": "fortresses/Player", "name": "Player"}, {"template": "fortresses/Player", "name": "Player2"},
          {"template": "fortresses/Enemy", "name": "Enemy", "position": [0, 0, 45], "rotation": [0, 180, 0]}]})"}},
       {{"levels/L1.json: /children", "one fortress of the player's side, found 2"}}},
      {"an enemy beyond every shot", {{"levels/L1.json", TwoFortressLevel("L1", R"({"type": "Level"})", "140")}},
       {{"levels/L1.json: /children/1", "no shot in the player's aiming range reaches the A on \"L1/Enemy/Place1\""},
        {"levels/L1.json: /children/1", "reaches the Heli on \"L1/Enemy/Heli1\""}}},
      {"reinforcements on a place without a helicopter",
       {{"levels/L2.json", TwoFortressLevel("L2", R"({"type": "Level", "_hasBonusLevel": true,
          "_additionalEnemyHelicoptersPlaces": [{"ref": "Enemy/Place1"}]})")}},
       {{"levels/L2.json: /components/0/_additionalEnemyHelicoptersPlaces/0", "must hold a helicopter, found \"A\""}}},
      {"fewer nuke points than bombs",
       {{"fortresses/Player.json", R"({"name": "Player", "components": [{"type": "Fortress", "_fraction": "PlayerFortress",
          "_trajectorySourcePoint": {"ref": "Source"}, "_attackAngleInterval": {"_minValue": 30, "_maxValue": 60},
          "_attackDistanceInterval": {"_minValue": 30, "_maxValue": 60}, "_nukesCount": 2.5, "_nukePoints": [[0, 0, 0]]}],
          "children": [{"name": "Source", "position": [0, 2, 0]}]})"}},
       {{"fortresses/Player.json: /components/0/_nukePoints", "each of the 3 bombs of _nukesCount, found 1"}}},
      {"a roulette with a gap",
       {{"scenes/Main.json", R"({"name": "Main", "children": [{"name": "LevelsParent"},
          {"name": "Levels", "components": [{"type": "LevelsManager",
            "_levels": ["levels/L1", "levels/L2"], "_bonusLevels": ["levels/B1"]}]},
          {"name": "Rewards", "components": [{"type": "RewardController", "_rewardRoulets": [{"_skips": 0,
            "_sections": [{"_range": {"_minValue": 0, "_maxValue": 0.4}, "_rewardValue": 2},
                          {"_range": {"_minValue": 0.5, "_maxValue": 1}, "_rewardValue": 3}]}]}]}]})"}},
       {{"scenes/Main.json: /children/2/components/0/_rewardRoulets/0/_sections", "no section covers the slider at 0.4"}}},
      {"two unit kinds of one name", {{"UnitsData/B.json", R"({"_name": "A", "_level": 2, "_template": "units/A"})"}},
       {{"UnitsData/B.json: /_name", "\"UnitsData/A\" already has the name \"A\""}}},
      {"two skins of one id", {{"Skins/Two.json", R"({"_id": "one"})"}},
       {{"Skins/Two.json: /_id", "\"Skins/One\" already has the id \"one\""}}},
      {"a unit kind whose template is another kind",
       {{"UnitsData/B.json", R"({"_name": "B", "_level": 2, "_template": "UnitsData/A"})"}},
       {{"UnitsData/B.json: /_template", "\"UnitsData/A\" is not an object template"}}},
      {"a unit kind whose template is a level",
       {{"UnitsData/B.json", R"({"_name": "B", "_level": 2, "_template": "levels/B1"})"},
        {"fortresses/Ally.json", R"({"name": "Ally", "components": [{"type": "Fortress", "_fraction": "PlayerHelperFortress"}],
          "children": [{"name": "Place", "components": [{"type": "SettingUnitPlace", "_unitData": "UnitsData/B"}]}]})"}},
       {{"UnitsData/B.json: /_template", "\"levels/B1\" is not a unit"},
        {"fortresses/Ally.json: /children/0/components/0/_unitData",
         "reaches itself (UnitsData/B > levels/B1 > fortresses/Ally > UnitsData/B)"}}},
      {"a merge that goes round", {{"MergeRecipes/BToA.json", R"({"_mergeUnit": "UnitsData/B", "_resultUnit": "UnitsData/A"})"}},
       {{"MergeRecipes/BToA.json: /_resultUnit", "merging goes round in a loop (A > B > A)"}}},
      {"a pooled template holding the project context",
       {{"projectiles/Shell.json", R"({"name": "Shell", "children": [{"template": "ProjectContext"}]})"}},
       {{"projectiles/Shell.json: /children/0/template",
         "reaches itself (ProjectContext > projectiles/Shell > ProjectContext)"}}},
      // A kind that no one uses, so that its refusal is the only line.
      {"a unit level of -5", {{"UnitsData/C.json", R"({"_name": "C", "_level": -5, "_template": "units/A"})"}},
       {{"UnitsData/C.json: /_level", "must be from 1 to 1000, found -5"}}},
      {"a unit level of 2147483647",
       {{"UnitsData/C.json", R"({"_name": "C", "_level": 2147483647, "_template": "units/A"})"}},
       {{"UnitsData/C.json: /_level", "found 2147483647"}}},
      {"a million shots a volley",
       {{"UnitsData/C.json", R"({"_name": "C", "_level": 1, "_template": "units/A",
          "_volleys": [{"_projectile": "Projectiles/Shell", "_shootsCount": 1000000}]})"}},
       {{"UnitsData/C.json: /_volleys/0/_shootsCount", "must be from 1 to 100, found 1000000"}}},
      {"30,001 volleys", {{"UnitsData/C.json", ManyVolleys(30001)}},
       {{"UnitsData/C.json: /_volleys", "at most 16 volleys, found 30001"}}},
      {"a store page address of 1e400", {{"config/store.json", R"({"storePageUrl": 1e400})"}},
       {{"config/store.json: /", ""}}},
  };
  for (const Case& c : cases) {
    // All cases fail at the same source lines, so the label is attached to any failure reported
    // before this pass ends.
    SCOPED_TRACE(c.rule);
    // A fresh copy for each case keeps one case's changes out of the next.
    auto files = CleanGame();
    // Indexing replaces the text of a known path and adds an unknown one; insert would keep the
    // old text and the case would test nothing.
    for (const auto& [path, text] : c.changes) files[path] = text;
    const fs::path dir = WriteFolder(files);
    std::ostringstream out;
    const int code = fortfire::DataValidator::RunAndPrint(dir.string(), out);
    // Removed before the ASSERT below, which on failure ends the whole test and not just this
    // case.
    fs::remove_all(dir);
    auto lines = Lines(out.str());
    EXPECT_EQ(code, 1);
    ASSERT_FALSE(lines.empty());
    lines.pop_back();  // the count
    // Equal numbers rule out findings that the case does not name. EXPECT lets the messages still
    // be compared when the number is off, and lets the remaining cases run.
    EXPECT_EQ(lines.size(), c.expected.size()) << out.str();
    for (const auto& [where, what] : c.expected) {
      // Start and fragment must be found in the same line, so the right message at the wrong path
      // fails.
      const std::string head = (dir / where).string() + ": ";
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.rfind(head, 0) == 0 && line.find(what) != std::string::npos;
      })) << "no line starting \"" << head << "\" and saying \"" << what << "\" in:\n" << out.str();
    }
  }
}

// Reads the project's own asset folder in place, so there is nothing to write or remove.
TEST(DataValidator, TheShippedDataHasNoProblems) {
  std::ostringstream out;
  const int code = fortfire::DataValidator::RunAndPrint(fortfire::testing::World::ProjectAssets().string(), out);
  EXPECT_EQ(code, 0) << out.str();
  // The counts before this phrase are left out of the match, so new templates or assets do not
  // break the test.
  EXPECT_NE(out.str().find(": no problems"), std::string::npos) << out.str();
}

}  // namespace
