#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/TempFolder.h"

using platform::AtomicFile;
using platform::StorageError;

TEST(AtomicFile, WriteThenReadRoundTripsAndReplaces) {
  TempFolder temp;
  const auto file = temp / "CurrentSkin";
  EXPECT_FALSE(AtomicFile::Read(file).has_value());

  const std::string binary("with\0nul\nand lines", 18);
  AtomicFile::Write(file, binary);
  EXPECT_EQ(AtomicFile::Read(file), binary);
  AtomicFile::Write(file, "short");
  EXPECT_EQ(AtomicFile::Read(file), "short");
  AtomicFile::Write(file, "");
  EXPECT_EQ(AtomicFile::Read(file), "");
  EXPECT_EQ(temp.Entries(), std::vector<std::string>{"CurrentSkin"});
}

// Running out of room halfway through a save must leave the old save whole and no stray file.
TEST(AtomicFile, FailedWriteKeepsOldContentsAndLeavesNoPartialFile) {
  TempFolder temp;
  const auto file = temp / "UnlockedSkins";
  AtomicFile::Write(file, "old save");

  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  rlimit small = previous;
  small.rlim_cur = 4096;
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  bool threw = false;
  std::string message;
  try {
    AtomicFile::Write(file, std::string(1 << 20, 'x'));
  } catch (const StorageError& e) {
    threw = true;
    message = e.what();
  }
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);

  ASSERT_TRUE(threw);
  EXPECT_NE(message.find(file.string()), std::string::npos) << message;
  EXPECT_EQ(AtomicFile::Read(file), "old save");
  EXPECT_EQ(temp.Entries(), std::vector<std::string>{"UnlockedSkins"});
}

TEST(AtomicFile, ErrorsNameThePath) {
  TempFolder temp;
  const auto missingFolder = temp / "no-such-folder" / "save";
  EXPECT_THROW(
      {
        try {
          AtomicFile::Write(missingFolder, "x");
        } catch (const StorageError& e) {
          EXPECT_EQ(e.path(), missingFolder);
          throw;
        }
      },
      StorageError);
  // A folder where a file is expected exists but cannot be read as one.
  std::filesystem::create_directory(temp / "folder");
  EXPECT_THROW(AtomicFile::Read(temp / "folder"), StorageError);
}

// Only regular files under the size limit are read: a FIFO would block start-up for ever and a
// device or a huge file would eat the memory. Each is refused with an error naming the path.
TEST(AtomicFile, OnlyRegularFilesUnderTheLimitAreRead) {
  TempFolder temp;
  const auto fifo = temp / "fifo.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  temp.WriteText("big.json", std::string(2048, 'x'));
  temp.WriteText("small.json", "[]");
  struct Case { std::filesystem::path path; size_t limit; };
  for (const Case& c : {Case{fifo, AtomicFile::MAX_READ_BYTES}, Case{"/dev/zero", AtomicFile::MAX_READ_BYTES},
                        Case{temp / "big.json", 1024}}) {
    try {
      static_cast<void>(AtomicFile::Read(c.path, c.limit));
      ADD_FAILURE() << c.path << " was read";
    } catch (const StorageError& e) {
      EXPECT_EQ(e.path(), c.path);
    }
  }
  EXPECT_EQ(AtomicFile::Read(temp / "small.json", 1024), "[]");
}

// A killed write leaves a flushed temporary beside the file; the next start removes only those.
TEST(AtomicFile, LeftoverTemporariesAreRemovedAndNothingElse) {
  TempFolder temp;
  temp.WriteText("UnlockedSkins.json", "[]");
  temp.WriteText("UnlockedSkins.json.tmp-123-4", "[\"echo\"]");
  temp.WriteText("notes.tmp-backup", "keep");
  EXPECT_EQ(AtomicFile::RemoveLeftovers(temp.path()), 1);
  EXPECT_TRUE(std::filesystem::exists(temp / "UnlockedSkins.json"));
  EXPECT_TRUE(std::filesystem::exists(temp / "notes.tmp-backup"));
  EXPECT_FALSE(std::filesystem::exists(temp / "UnlockedSkins.json.tmp-123-4"));
}
