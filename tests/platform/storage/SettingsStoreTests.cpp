/*
 * Exercises a key and value store kept in settings.db, mostly by writing with one SettingsStore
 * and reading with another on the same folder, so that the answer has to come from disk. The first
 * tests cover values, defaults and type conversion, the next ones damaged databases, which are
 * moved aside. The batch tests check that keys and files land together or not at all, using forked
 * children that exit halfway. The last tests cover databases that cannot be written, where the
 * store plays on in memory after one warning.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <stdexcept>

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
  // Reading a key with a default must not store that default.
  EXPECT_FALSE(store.HasKey("CurrentLevel"));
}

TEST(SettingsStore, ValuesSurviveClosingAndReopening) {
  TempFolder temp;
  {
    SettingsStore store(temp.path());
    store.SetInt("CurrentLevel", 7);
    store.SetInt("Is nextLevelBonus", 1);
    // The smallest int, written as a subtraction because 2147483648 does not fit an int.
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
  // Compared exactly: a float must come back with the same bits, not just close to them.
  EXPECT_EQ(store.GetFloat("UnlockItemProgress", 0), 0.1f);
  EXPECT_EQ(store.GetString("Saved Unit 12", ""), "UnitsData/Tank");
  // An empty string is a stored value and not a missing key, so the default is not used.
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
  // The reader has already read 4 for this key, so this also shows that it does not go on
  // answering from that earlier read.
  EXPECT_FALSE(reader.HasKey("UnitBuyNumber"));
}

// A value written as one type and read as another: converted when it says the same thing,
// else the default; one warning a key either way, and the stored value is never changed by it.
TEST(SettingsStore, ReadingAsAnotherTypeConvertsWhatItCanAndKeepsTheStoredValue) {
  // Each case writes "Coins" as one type, reads it as another, then reads it again as the type it
  // was written in.
  struct Case {
    const char* name;
    std::function<void(SettingsStore&)> write;
    std::function<std::string(SettingsStore&)> read;  // twice: one warning
    std::string expected;
    std::function<std::string(SettingsStore&)> readAsStored;
    std::string stored;
  };
  // The default of -7 differs from every stored value, so a fallback cannot be mistaken for a
  // conversion. std::to_string prints floats with six decimals, hence "-7.000000" below.
  auto asInt = [](SettingsStore& s) { return std::to_string(s.GetInt("Coins", -7)); };
  auto asFloat = [](SettingsStore& s) { return std::to_string(s.GetFloat("Coins", -7)); };
  auto asString = [](SettingsStore& s) { return s.GetString("Coins", "default"); };
  // Fractions round to the nearest whole number, so 2.5 becomes 3, and spaces around a number in
  // text are ignored. 1e30 does not fit an int and 1e400 does not fit a float, so both give the
  // default, as a word does.
  const Case cases[] = {
      {"FloatAsInt", [](auto& s) { s.SetFloat("Coins", 8650.0f); }, asInt, "8650", asFloat, "8650.000000"},
      {"FractionAsInt", [](auto& s) { s.SetFloat("Coins", 2.5f); }, asInt, "3", asFloat, "2.500000"},
      {"HugeFloatAsInt", [](auto& s) { s.SetFloat("Coins", 1e30f); }, asInt, "-7", asFloat, std::to_string(1e30f)},
      {"TextAsInt", [](auto& s) { s.SetString("Coins", " 8650 "); }, asInt, "8650", asString, " 8650 "},
      {"WordAsInt", [](auto& s) { s.SetString("Coins", "UnitsData/Rifleman"); }, asInt, "-7", asString,
       "UnitsData/Rifleman"},
      {"TextAsFloat", [](auto& s) { s.SetString("Coins", "0.25"); }, asFloat, "0.250000", asString, "0.25"},
      {"OverflowingTextAsFloat", [](auto& s) { s.SetString("Coins", "1e400"); }, asFloat, "-7.000000", asString,
       "1e400"},
      {"IntAsFloat", [](auto& s) { s.SetInt("Coins", 5); }, asFloat, "5.000000", asInt, "5"},
      {"IntAsString", [](auto& s) { s.SetInt("Coins", 5); }, asString, "5", asInt, "5"},
      {"FloatAsString", [](auto& s) { s.SetFloat("Coins", 0.1f); }, asString, "0.1", asFloat, "0.100000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    {
      SettingsStore store(temp.path());
      c.write(store);
    }
    // Opened anew, so the value and its type come from the database and this store has not yet
    // warned about the key.
    SettingsStore store(temp.path());
    LogCapture log;
    EXPECT_EQ(c.read(store), c.expected);
    EXPECT_EQ(c.read(store), c.expected);
    // Collected before the read in the stored type, so the count covers just the two converting
    // reads.
    const auto warnings = log.Lines(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Coins' holds the "), std::string::npos) << warnings[0];
    EXPECT_EQ(c.readAsStored(store), c.stored);
  }
}

TEST(SettingsStore, WritingAnotherTypeReplacesValueAndType) {
  TempFolder temp;
  SettingsStore store(temp.path());
  store.SetInt("Soft", 5);
  store.SetFloat("Soft", 3.5f);
  EXPECT_FLOAT_EQ(store.GetFloat("Soft", 0), 3.5f);
  LogCapture log;
  // 3.5 gives 4, which also shows that the earlier int 5 is gone.
  EXPECT_EQ(store.GetInt("Soft", -1), 4) << "read as the nearest whole number";
}

TEST(SettingsStore, DeleteKeyAndDeleteAll) {
  TempFolder temp;
  SettingsStore store(temp.path());
  store.SetInt("MergeTutorialComplete", 1);
  store.SetInt("NukeTutorialComplete", 1);
  store.DeleteKey("MergeTutorialComplete");
  // Deleting a key that does not exist is not an error.
  store.DeleteKey("NeverWritten");
  EXPECT_FALSE(store.HasKey("MergeTutorialComplete"));
  EXPECT_TRUE(store.HasKey("NukeTutorialComplete"));
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("NukeTutorialComplete"));
  EXPECT_EQ(store.GetInt("NukeTutorialComplete", 0), 0);
}

// One way to spoil settings.db; `apply` gets an empty folder and has to leave the damaged file in
// it.
struct Damage {
  const char* name;
  std::function<void(const TempFolder&)> apply;
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class SettingsStoreDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(SettingsStoreDamage, DamagedDatabaseIsMovedAsideAndAFreshOneStarts) {
  TempFolder temp;
  GetParam().apply(temp);
  // Kept to prove later that the file was moved aside byte for byte, not repaired or cut.
  const std::string damagedBytes = temp.ReadText("settings.db");
  // Another save in the same folder, which the recovery must leave alone.
  temp.WriteText("UnlockedSkins", "[\"Default\"]");

  LogCapture log;
  {
    SettingsStore store(temp.path());
    EXPECT_EQ(store.GetInt("CurrentLevel", 1), 1);
    store.SetInt("CurrentLevel", 3);
  }

  std::optional<std::string> movedName;
  // The name of the moved file has an ending that the test does not know, so it is found by its
  // beginning. A write-ahead log moved along with it has the same beginning and is skipped.
  for (const auto& name : temp.Entries())
    if (name.rfind("settings.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos) movedName = name;
  ASSERT_TRUE(movedName.has_value());
  EXPECT_EQ(temp.ReadText(*movedName), damagedBytes);
  EXPECT_EQ(temp.ReadText("UnlockedSkins"), "[\"Default\"]");

  const auto warnings = log.Lines(LogLevel::Warning);
  // A single warning has to tell the player both where the database was and where it is now.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find((temp / "settings.db").string()), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find((temp / *movedName).string()), std::string::npos) << warnings[0];

  // The fresh database must itself be sound: a second start finds the 3 written after the
  // recovery.
  SettingsStore reopened(temp.path());
  EXPECT_EQ(reopened.GetInt("CurrentLevel", 1), 3);
}

INSTANTIATE_TEST_SUITE_P(
    SettingsStore, SettingsStoreDamage,
    ::testing::Values(
        Damage{"NotADatabase", [](const TempFolder& t) { t.WriteText("settings.db", "these are not the settings\n"); }},
        // Cut to nothing by a full disk or a tool, with no write-ahead log to read it back from.
        Damage{"EmptyFile", [](const TempFolder& t) { t.WriteText("settings.db", ""); }},
        Damage{"TruncatedDatabase",
               [](const TempFolder& t) {
                 {
                   // The inner block closes the store before the file is cut.
                   SettingsStore store(t.path());
                   // 2000 values of 40 characters take at least 80000 bytes, so the resize below
                   // really shortens the file.
                   for (int i = 0; i < 2000; ++i)
                     store.SetString("Saved Unit " + std::to_string(i), std::string(40, 'u'));
                 }
                 // Cuts at 12388 bytes, which is 100 bytes past a multiple of 4096, so the file
                 // also ends inside a block.
                 std::filesystem::resize_file(t / "settings.db", 4096 * 3 + 100);
               }},
        Damage{"ForeignTables", [](const TempFolder& t) {
                 // A real database whose settings table has another shape is not ours to reuse.
                 {
                   SettingsStore store(t.path());
                   store.SetInt("x", 1);
                 }
                 std::string bytes = t.ReadText("settings.db");
                 // The table's definition is stored as text in the database file, so a column can
                 // be renamed by editing the bytes. "kind" is as long as "type", so nothing after
                 // it moves.
                 const auto at = bytes.find("type INTEGER");
                 // A failed assertion here leaves only this lambda; the test body would go on with
                 // an undamaged database.
                 ASSERT_NE(at, std::string::npos);
                 bytes.replace(at, 4, "kind");
                 t.WriteText("settings.db", bytes);
               }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// --- batches ----------------------------------------------------------------------------------

TEST(SettingsStoreBatch, WritesReachTheDiskTogetherAndAThrowingBatchKeepsNone) {
  TempFolder temp;
  SettingsStore store(temp.path());
  // A second connection sees only what has been committed, so it stands for another run of the
  // game.
  SettingsStore otherRun(temp.path());
  store.SetInt("Coins", 100);
  store.Batch([&] {
    store.SetInt("Coins", store.GetInt("Coins") - 30);
    EXPECT_EQ(store.GetInt("Coins"), 70);                // the batch sees its own writes
    store.Batch([&] { store.SetInt("UnitBuyNumber", 1); });  // a nested batch joins it
    EXPECT_FALSE(otherRun.HasKey("UnitBuyNumber"));      // nothing is on disk before the end
  });
  // 100 - 30 = 70, visible to the other connection once the outer batch has ended; the end of the
  // nested one committed nothing.
  EXPECT_EQ(otherRun.GetInt("Coins"), 70);
  EXPECT_EQ(otherRun.GetInt("UnitBuyNumber"), 1);

  // The exception undoes the write and the deletion and still reaches the caller.
  EXPECT_THROW(store.Batch([&] {
    store.SetInt("Coins", 0);
    store.DeleteKey("UnitBuyNumber");
    throw std::runtime_error("the purchase was refused");
  }),
               std::runtime_error);
  // Asked of the same store that ran the batch, so its own view must have gone back to 70 as well,
  // not just the disk.
  EXPECT_EQ(store.GetInt("Coins"), 70);
  EXPECT_EQ(store.GetInt("UnitBuyNumber"), 1);
  store.SetInt("Soft", 2);  // and the store goes on writing normally
  EXPECT_EQ(otherRun.GetInt("Soft"), 2);
}

// A run killed in the middle of a batch leaves the keys as they were before it.
TEST(SettingsStoreBatch, AKilledRunLeavesNoHalfWrittenBatch) {
  // The block closes the store before the fork, so the child does not inherit an open database
  // connection.
  TempFolder temp;
  {
    SettingsStore store(temp.path());
    store.SetInt("CurrentLevel", 4);
    store.SetInt("PlayingLevel", 4);
  }
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    SettingsStore store(temp.path());
    store.Batch([&] {
      store.SetInt("PlayingLevel", 5);
      // _exit runs no destructors, so neither the batch nor the store can commit or roll back,
      // much as in a killed process.
      _exit(0);  // killed between the two writes
    });
    // Reached only if the batch came back. The status of 1 then fails the parent's check, and the
    // child does not go on to run the remaining tests.
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  SettingsStore store(temp.path());
  EXPECT_EQ(store.GetInt("PlayingLevel"), 4);
  EXPECT_EQ(store.GetInt("CurrentLevel"), 4);
}

// A save file written inside a batch lands with its keys: a run killed before the commit keeps
// the old file and the old keys, and the next start removes the flushed temporary it left.
TEST(SettingsStoreBatch, ASaveFileInABatchLandsWithItsKeysOrNotAtAll) {
  TempFolder temp;
  const std::filesystem::path skins = temp / "UnlockedSkins.json";
  {
    SettingsStore store(temp.path());
    store.SetInt("Soft", 130);
    store.WriteFile(skins, "[\"alpha\"]");
  }
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    SettingsStore store(temp.path());
    store.Batch([&] {
      // The new file is written first, so at the exit below its contents are on disk while the key
      // has not been set.
      store.WriteFile(skins, "[\"alpha\",\"echo\"]");
      store.SetInt("Soft", 30);
      _exit(0);  // killed before the commit
    });
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  size_t files = 0;
  // Counts the save and its temporaries: rfind with position 0 tests for a name that begins this
  // way, and the result adds 0 or 1.
  for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
    files += entry.path().filename().string().rfind("UnlockedSkins.json", 0) == 0;
  // The old save and the one temporary that had not yet taken its place.
  EXPECT_EQ(files, 2u) << "the killed run left its temporary file";
  {
    // Opening the store is the "next start": it must give the old key and the old file, and clear
    // away the temporary.
    SettingsStore store(temp.path());
    EXPECT_EQ(store.GetInt("Soft"), 130);
    EXPECT_EQ(temp.ReadText("UnlockedSkins.json"), "[\"alpha\"]");
    int commits = 0;
    // Reads the file each time a commit is reported, because a key must not be committed while its
    // file still has the old contents.
    store.SetCommitObserver([&] {
      ++commits;
      EXPECT_EQ(temp.ReadText("UnlockedSkins.json"), "[\"alpha\",\"echo\"]") << "in place at every commit";
    });
    store.Batch([&] {
      store.WriteFile(skins, "[\"alpha\",\"echo\"]");
      store.SetInt("Soft", 30);
    });
    // Without this the check inside the observer could pass by not running at all.
    EXPECT_GE(commits, 1);
  }
  files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
    files += entry.path().filename().string().rfind("UnlockedSkins.json", 0) == 0;
  EXPECT_EQ(files, 1u) << "no temporary file is left over";
  SettingsStore store(temp.path());
  EXPECT_EQ(store.GetInt("Soft"), 30);
}

// --- a database that cannot be written ----------------------------------------------------------

namespace {

// Expects exactly one warning however many writes failed, and it must name the database. A failed
// assertion ends only this helper, not the calling test.
void ExpectOneUnsavedWarning(const LogCapture& log, const std::filesystem::path& database) {
  const auto warnings = log.Lines(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Progress will not be saved: " + database.string()), std::string::npos) << warnings[0];
}

}  // namespace

TEST(SettingsStoreUnsaved, AFolderInThePlaceOfTheDatabasePlaysOnInMemory) {
  TempFolder temp;
  // A folder cannot be opened as a database. Unlike a damaged file it is not moved aside: the end
  // of the test finds it still there and empty.
  std::filesystem::create_directory(temp / "settings.db");
  LogCapture log;
  SettingsStore store(temp.path());
  EXPECT_FALSE(store.SavesProgress());
  EXPECT_EQ(store.GetInt("CurrentLevel", 1), 1);
  store.SetInt("CurrentLevel", 2);
  store.Batch([&] { store.SetInt("PlayingLevel", 2); });
  EXPECT_EQ(store.GetInt("CurrentLevel", 1), 2);
  EXPECT_EQ(store.GetInt("PlayingLevel", 1), 2);
  // Batches keep their all-or-nothing rule in memory too: the 9 is undone and the level stays 2.
  EXPECT_THROW(store.Batch([&] {
    store.SetInt("CurrentLevel", 9);
    throw std::runtime_error("no");
  }),
               std::runtime_error);
  EXPECT_EQ(store.GetInt("CurrentLevel", 1), 2);
  ExpectOneUnsavedWarning(log, temp / "settings.db");
  EXPECT_TRUE(std::filesystem::is_directory(temp / "settings.db"));
  EXPECT_TRUE(std::filesystem::is_empty(temp / "settings.db"));
}

// Another copy of the game holds the write lock (here: in the middle of a batch). This copy
// waits once, then keeps what it read and plays on in memory without touching the file.
TEST(SettingsStoreUnsaved, ADatabaseLockedByAnotherCopyKeepsWhatWasRead) {
  TempFolder temp;
  SettingsStore first(temp.path());
  first.SetInt("CurrentLevel", 6);
  first.SetString("Saved Unit 1", "UnitsData/Tank");
  // The second store lives entirely inside this batch, so the first one's lock is held during
  // everything it does.
  first.Batch([&] {
    first.SetInt("Coins", 10);
    LogCapture log;
    SettingsStore second(temp.path());
    // Reading works although the other copy holds the write lock.
    EXPECT_EQ(second.GetInt("CurrentLevel", 1), 6);
    second.SetInt("CurrentLevel", 7);  // cannot be written: waits, then goes on in memory
    // The first failed write has already switched this store to memory, so this one adds no second
    // warning.
    second.SetInt("Soft", 3);
    EXPECT_FALSE(second.SavesProgress());
    EXPECT_EQ(second.GetInt("CurrentLevel", 1), 7);
    EXPECT_EQ(second.GetInt("Soft", 0), 3);
    EXPECT_EQ(second.GetString("Saved Unit 1"), "UnitsData/Tank");
    EXPECT_FALSE(second.HasKey("Coins"));  // the other copy's open batch was not committed
    ExpectOneUnsavedWarning(log, temp / "settings.db");
  });
  SettingsStore later(temp.path());
  EXPECT_TRUE(later.SavesProgress());
  // The second copy's 7 stayed in memory, so the file still has 6, while the first copy's batch
  // was committed normally with 10 coins.
  EXPECT_EQ(later.GetInt("CurrentLevel", 1), 6);
  EXPECT_EQ(later.GetInt("Coins", 0), 10);
  EXPECT_FALSE(later.HasKey("Soft"));
}

// A read-only data folder and database: the saved progress is read and kept as it is on disk.
// Root ignores file modes, so the run happens in a child process as an ordinary user then.
TEST(SettingsStoreUnsaved, AReadOnlyFolderReadsTheSavedProgressAndLeavesItAlone) {
  TempFolder temp;
  {
    SettingsStore store(temp.path());
    store.SetInt("CurrentLevel", 12);
    store.SetFloat("UnlockItemProgress", 0.5f);
  }
  // The whole file is compared at the end, so even a write that changes no value would be noticed.
  const std::string before = temp.ReadText("settings.db");
  std::filesystem::permissions(temp / "settings.db", std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::group_read |
                                                        std::filesystem::perms::others_read);
  // Without write permission on the folder, no file can be created beside the database either.
  std::filesystem::permissions(temp.path(),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                   std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                   std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  // Expectations that fail in a child process do not reach the parent's test result, so the child
  // sends its findings as text through this pipe.
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    close(pipeEnds[0]);
    // The group is changed first, because a process that has given up root may no longer change
    // it. An ordinary user skips both calls.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    std::string report;
    {
      LogCapture log;
      SettingsStore store(temp.path());
      report += std::to_string(store.GetInt("CurrentLevel", 1)) + " ";
      store.SetInt("CurrentLevel", 13);
      // The new level must be readable in this run although it cannot be saved.
      report += std::to_string(store.GetInt("CurrentLevel", 1)) + " ";
      report += std::to_string(store.GetFloat("UnlockItemProgress", 0)) + " ";
      report += store.SavesProgress() ? "saving " : "unsaved ";
      report += std::to_string(log.Lines(LogLevel::Warning).size()) + " warnings";
    }
    if (write(pipeEnds[1], report.data(), report.size()) < 0) _exit(3);
    _exit(0);
  }
  // The parent's copy of the write end has to be closed, or the read loop below would wait for
  // ever for the end of the data.
  close(pipeEnds[1]);
  std::string report;
  char buffer[256];
  // read returns 0 once the child has exited and its end is closed. Reading comes before waitpid,
  // so the child cannot get stuck on a full pipe.
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // Write permission comes back before the next assertion, which may leave the test early, so the
  // temporary folder can still be deleted.
  std::filesystem::permissions(temp.path(), std::filesystem::perms::owner_all);
  std::filesystem::permissions(temp / "settings.db", std::filesystem::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child run failed";
  // In order: 12 read from disk, 13 read back from memory, the saved progress of 0.5, the unsaved
  // state and a single warning.
  EXPECT_EQ(report, "12 13 0.500000 unsaved 1 warnings");
  EXPECT_EQ(temp.ReadText("settings.db"), before);
  // No log, lock or temporary file may be left beside the database.
  EXPECT_EQ(temp.Entries(), std::vector<std::string>{"settings.db"});
}
