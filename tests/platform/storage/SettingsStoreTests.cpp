#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/TempFolder.h"

using platform::LogCapture;
using platform::LogLevel;
using platform::SettingsStore;

TEST(SettingsStore, NeverWrittenKeysReadTheirDefaults) {
  TempFolder temp;
  SettingsStore store(temp.path());
  EXPECT_EQ(store.GetInt("CurrentLevel", 1), 1);
  EXPECT_EQ(store.GetInt("Coins", 150), 150);
  EXPECT_FLOAT_EQ(store.GetFloat("UnlockItemProgress", 0.25f), 0.25f);
  EXPECT_EQ(store.GetString("Saved Unit 3", "none"), "none");
  EXPECT_FALSE(store.HasKey("CurrentLevel"));
}

TEST(SettingsStore, ValuesSurviveClosingAndReopening) {
  TempFolder temp;
  {
    SettingsStore store(temp.path());
    store.SetInt("CurrentLevel", 7);
    store.SetInt("Is nextLevelBonus", 1);
    store.SetInt("Coins", -2147483647 - 1);
    store.SetFloat("UnlockItemProgress", 0.1f);
    store.SetString("Saved Unit 12", "UnitsData/Tank");
    store.SetString("Empty", "");
    store.SetInt("CurrentLevel", 8);  // the latest write wins
  }
  SettingsStore store(temp.path());
  EXPECT_EQ(store.GetInt("CurrentLevel", 1), 8);
  EXPECT_EQ(store.GetInt("Is nextLevelBonus", 0), 1);
  EXPECT_EQ(store.GetInt("Coins", 0), -2147483647 - 1);
  EXPECT_EQ(store.GetFloat("UnlockItemProgress", 0), 0.1f);
  EXPECT_EQ(store.GetString("Saved Unit 12", ""), "UnitsData/Tank");
  EXPECT_EQ(store.GetString("Empty", "default"), "");
  EXPECT_TRUE(store.HasKey("Empty"));
}

// A write is committed before the call returns: a second connection sees it while the first is
// still open, as a new run after a crash would.
TEST(SettingsStore, EachWriteIsCommittedAtOnce) {
  TempFolder temp;
  SettingsStore writer(temp.path());
  writer.SetInt("UnitBuyNumber", 4);
  SettingsStore reader(temp.path());
  EXPECT_EQ(reader.GetInt("UnitBuyNumber", 0), 4);
  writer.DeleteKey("UnitBuyNumber");
  EXPECT_FALSE(reader.HasKey("UnitBuyNumber"));
}

TEST(SettingsStore, ReadingAsAnotherTypeGivesTheDefaultAndWarnsOncePerKey) {
  TempFolder temp;
  SettingsStore store(temp.path());
  store.SetInt("Soft", 5);
  store.SetString("Saved Unit 1", "UnitsData/Rifleman");

  LogCapture log;
  EXPECT_FLOAT_EQ(store.GetFloat("Soft", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("Soft", "x"), "x");
  EXPECT_EQ(store.GetInt("Saved Unit 1", 9), 9);
  EXPECT_EQ(store.GetInt("Soft", 0), 5);  // the stored type still reads
  const auto warnings = log.Lines(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("'Soft' holds a int but is read as float"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("'Saved Unit 1'"), std::string::npos) << warnings[1];

  // Writing another type replaces both value and type.
  store.SetFloat("Soft", 3.5f);
  EXPECT_FLOAT_EQ(store.GetFloat("Soft", 0), 3.5f);
  EXPECT_EQ(store.GetInt("Soft", -1), -1);
}

TEST(SettingsStore, DeleteKeyAndDeleteAll) {
  TempFolder temp;
  SettingsStore store(temp.path());
  store.SetInt("MergeTutorialComplete", 1);
  store.SetInt("NukeTutorialComplete", 1);
  store.DeleteKey("MergeTutorialComplete");
  store.DeleteKey("NeverWritten");
  EXPECT_FALSE(store.HasKey("MergeTutorialComplete"));
  EXPECT_TRUE(store.HasKey("NukeTutorialComplete"));
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("NukeTutorialComplete"));
  EXPECT_EQ(store.GetInt("NukeTutorialComplete", 0), 0);
}

struct Damage {
  const char* name;
  std::function<void(const TempFolder&)> apply;
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class SettingsStoreDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(SettingsStoreDamage, DamagedDatabaseIsMovedAsideAndAFreshOneStarts) {
  TempFolder temp;
  GetParam().apply(temp);
  const std::string damagedBytes = temp.ReadText("settings.db");
  temp.WriteText("UnlockedSkins", "[\"Default\"]");

  LogCapture log;
  {
    SettingsStore store(temp.path());
    EXPECT_EQ(store.GetInt("CurrentLevel", 1), 1);
    store.SetInt("CurrentLevel", 3);
  }

  std::optional<std::string> movedName;
  for (const auto& name : temp.Entries())
    if (name.rfind("settings.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos) movedName = name;
  ASSERT_TRUE(movedName.has_value());
  EXPECT_EQ(temp.ReadText(*movedName), damagedBytes);
  EXPECT_EQ(temp.ReadText("UnlockedSkins"), "[\"Default\"]");

  const auto warnings = log.Lines(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find((temp / "settings.db").string()), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find((temp / *movedName).string()), std::string::npos) << warnings[0];

  SettingsStore reopened(temp.path());
  EXPECT_EQ(reopened.GetInt("CurrentLevel", 1), 3);
}

INSTANTIATE_TEST_SUITE_P(
    SettingsStore, SettingsStoreDamage,
    ::testing::Values(
        Damage{"NotADatabase", [](const TempFolder& t) { t.WriteText("settings.db", "these are not the settings\n"); }},
        Damage{"TruncatedDatabase",
               [](const TempFolder& t) {
                 {
                   SettingsStore store(t.path());
                   for (int i = 0; i < 2000; ++i) store.SetString("Saved Unit " + std::to_string(i), std::string(40, 'u'));
                 }
                 std::filesystem::resize_file(t / "settings.db", 4096 * 3 + 100);
               }},
        Damage{"ForeignTables", [](const TempFolder& t) {
                 // A real database whose settings table has another shape is not ours to reuse.
                 {
                   SettingsStore store(t.path());
                   store.SetInt("x", 1);
                 }
                 std::string bytes = t.ReadText("settings.db");
                 const auto at = bytes.find("type INTEGER");
                 ASSERT_NE(at, std::string::npos);
                 bytes.replace(at, 4, "kind");
                 t.WriteText("settings.db", bytes);
               }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });
