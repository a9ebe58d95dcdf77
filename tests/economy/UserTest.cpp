/*
 * Checks what the player's profile and the save helpers leave on disk, and how they go on when
 * those files are missing or damaged. Most expectations read the JSON files in the world's own
 * data folder directly, so they test the stored form and not just the values in memory. Creating
 * an EconomyWorld already runs the first start, which writes the default skins; tests that need
 * other contents change the files afterwards and load again.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "economy/SaveSystem.h"
#include "economy/User.h"
#include "economy/EconomyWorld.h"

using namespace fortfire;
using fortfire::testing::EconomyWorld;

namespace {

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Searching backwards from position 0 can match just at the start, so rfind serves as a prefix
// test here. The order of the result is whatever the directory iterator gives.
std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& folder, const std::string& name) {
  std::vector<std::filesystem::path> out;
  for (auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind(name + ".json.damaged-", 0) == 0) out.push_back(entry.path());
  return out;
}

TEST(User, AFirstRunOwnsTheDefaultSkinsInCatalogueOrderAndWearsTheFirst) {
  // Capturing starts before the world is built, because the lines wanted below are logged during
  // its construction.
  platform::LogCapture log;
  EconomyWorld economy;
  const auto& dir = economy.world.dataDir();
  EXPECT_EQ(ReadFile(dir / "UnlockedSkins.json"), R"({"Items":["alpha","bravo"]})");
  EXPECT_EQ(ReadFile(dir / "CurrentSkin.json"), "alpha");
  std::vector<std::string> wanted = {"1", "[USER] Skin alpha Unlocked", "2", "[USER] Skin bravo Unlocked",
                                     "[USER] Default skins unlocked"};
  auto& lines = log.Lines();
  auto start = std::find(lines.begin(), lines.end(), "1");
  ASSERT_NE(start, lines.end());
  // Compared as one unbroken run from the first "1", so both the order and the absence of lines in
  // between are checked.
  EXPECT_EQ(std::vector<std::string>(start, start + static_cast<long>(wanted.size())), wanted);

  // A later run finds them and does not repair a missing worn skin.
  std::filesystem::remove(dir / "CurrentSkin.json");
  // Without this, lines from the first run would still be in the capture for the next check.
  log.Clear();
  economy.world.Restart();
  economy.world.engine().SetSceneList({"scenes/Startup", "scenes/Main"});
  economy.world.engine().LoadProjectContext("ProjectContext");
  economy.Load();
  EXPECT_TRUE(log.Contains("[USER] Default skins already unlocked"));
  EXPECT_FALSE(std::filesystem::exists(dir / "CurrentSkin.json"));
  // A fresh User with no worn-skin file reports an empty id and does not fall back to alpha.
  User user;
  EXPECT_EQ(user.CurrentSkin(), "");
}

// The three inputs fail at different depths: cut-off JSON, valid JSON with a list where an object
// belongs, and the right shape holding a number where an id belongs.
TEST(User, ADamagedSkinListIsMovedAsideAndTheGameGoesOnWithDefaults) {
  for (const std::string& damaged : {std::string("{\"Items\": [\"alpha\""), std::string("[\"alpha\"]"),
                                     std::string("{\"Items\": [3]}")}) {
    SCOPED_TRACE(damaged);
    EconomyWorld economy;
    const auto& dir = economy.world.dataDir();
    // Overwrites the good list that building the world has just saved; the Load below then meets
    // the damage.
    std::ofstream(dir / "UnlockedSkins.json") << damaged;
    platform::Settings().SetInt("Coins", 777);
    platform::LogCapture log;
    economy.Load();
    ASSERT_EQ(DamagedCopies(dir, "UnlockedSkins").size(), 1u);
    EXPECT_EQ(ReadFile(DamagedCopies(dir, "UnlockedSkins")[0]), damaged) << "the damaged copy is kept as it was";
    EXPECT_TRUE(log.Contains("UnlockedSkins.json is damaged"));
    EXPECT_EQ(ReadFile(dir / "UnlockedSkins.json"), R"({"Items":["alpha","bravo"]})");
    EXPECT_EQ(platform::Settings().GetInt("Coins", 0), 777) << "nothing else is lost";
  }
}

TEST(User, UnlockingTwiceAndTheStoredFlagsFollowTheirRules) {
  EconomyWorld economy;
  User user;
  int unlocked = 0, expanded = 0;
  user.OnSkinUnlockedEvent.Subscribe([&](std::string) { ++unlocked; });
  user.OnBaseExpandedChangedEvent.Subscribe([&] { ++expanded; });
  EXPECT_FALSE(user.TryUnlockSkin("alpha"));
  EXPECT_TRUE(user.TryUnlockSkin("echo"));
  EXPECT_FALSE(user.TryUnlockSkin("echo"));
  EXPECT_EQ(unlocked, 1);
  EXPECT_FALSE(user.CheckSkinUnlocked("Echo")) << "ids compare exactly";

  user.SetIsBaseExpanded(false);
  EXPECT_EQ(expanded, 1) << "an unchanged flag still raises its event";
  // A stored 2 reads as false, so the flag is not simply "anything but zero".
  platform::Settings().SetInt(User::BASE_EAXPANDED_KEY, 2);
  EXPECT_FALSE(user.IsBaseExpanded());
}

// SaveSystem is called without naming an engine, so its folder has to follow the one now alive.
// The blocks end one world before the next begins, and the paths are copied out to outlast them.
TEST(SaveSystem, EveryEngineSavesIntoItsOwnDataFolder) {
  std::filesystem::path first, second;
  {
    EconomyWorld a;
    SaveSystem::SaveString("one", "Probe");
    first = a.world.dataDir();
    EXPECT_EQ(SaveSystem::GetPath("Probe"), first / "Probe.json");
  }
  {
    EconomyWorld b;
    SaveSystem::SaveString("two", "Probe");
    second = b.world.dataDir();
    EXPECT_EQ(SaveSystem::GetPath("Probe"), second / "Probe.json");
    EXPECT_EQ(SaveSystem::TryLoadString("Probe"), "two");
    EXPECT_EQ(SaveSystem::TryLoadListFromJson<std::string>("Missing"), std::vector<std::string>{});
  }
  EXPECT_NE(first, second);
}

}  // namespace
