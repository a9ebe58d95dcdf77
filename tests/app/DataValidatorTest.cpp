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
      {"units/A.json", R"({"name": "A"})"},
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

fs::path WriteFolder(const std::map<std::string, std::string>& files) {
  const fs::path dir = fortfire::testing::World::MakeTempDir("validate");
  for (const auto& [path, text] : files) {
    fs::create_directories((dir / path).parent_path());
    std::ofstream(dir / path) << text;
  }
  return dir;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(DataValidator, ReportsEveryFaultOfAFolderByFileAndJsonPath) {
  const fs::path dir = WriteFolder(FaultyFixture());
  std::ostringstream out;
  const int code = fortfire::DataValidator::RunAndPrint(dir.string(), out);
  const auto lines = Lines(out.str());
  fs::remove_all(dir);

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
  };
  EXPECT_EQ(code, 1);
  ASSERT_EQ(lines.size(), expected.size() + 1) << out.str();
  EXPECT_EQ(lines.back(), std::to_string(expected.size()) + " problems in " + dir.string());
  for (const auto& e : expected) {
    const std::string head = (dir / e.fileAndPath).string() + ": ";
    const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.rfind(head, 0) == 0 && line.find(e.what) != std::string::npos;
    });
    EXPECT_TRUE(found) << "no line starting \"" << head << "\" and saying \"" << e.what << "\" in:\n" << out.str();
  }
}

TEST(DataValidator, TheFixtureWithoutItsFaultsIsClean) {
  auto files = FaultyFixture();
  for (const char* faulty : {"scenes/Other.json", "levels/L2.json", "fortresses/Fort.json", "Levels/Stray.json",
                             "MergeRecipes/AToGhost.json", "MergeRecipes/AgainAToB.json", "Projectiles/Rocket.json",
                             "materials/Bad.json"})
    files.erase(faulty);
  files["config/scenes.json"] = R"({"scenes": ["scenes/Main"]})";
  files["scenes/Main.json"] = R"({"name": "Main", "children": [{"name": "Levels", "components": [
      {"type": "LevelsManager", "_levels": ["levels/L1"]}]}]})";
  const fs::path dir = WriteFolder(files);
  std::ostringstream out;
  const int code = fortfire::DataValidator::RunAndPrint(dir.string(), out);
  fs::remove_all(dir);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out.str(), "checked 5 templates and 5 assets: no problems\n");
}

TEST(DataValidator, TheShippedDataHasNoProblems) {
  std::ostringstream out;
  const int code = fortfire::DataValidator::RunAndPrint(fortfire::testing::World::ProjectAssets().string(), out);
  EXPECT_EQ(code, 0) << out.str();
  EXPECT_NE(out.str().find(": no problems"), std::string::npos) << out.str();
}

}  // namespace
