/*
 * Takes the lock on a data folder several times within one process and checks who holds it, when
 * it is released and what the error text says.
 */
#include <gtest/gtest.h>

#include "platform/storage/DataFolderLock.h"
#include "platform/storage/TempFolder.h"

using platform::DataFolderLock;

TEST(DataFolderLock, ASecondCopyOnTheSameFolderIsToldAndGetsItOnceTheFirstIsGone) {
  TempFolder folder, other;
  std::string error;
  std::optional<DataFolderLock> first = DataFolderLock::TryTake(folder.path(), error);
  ASSERT_TRUE(first) << error;

  std::optional<DataFolderLock> second = DataFolderLock::TryTake(folder.path(), error);
  EXPECT_FALSE(second);
  EXPECT_NE(error.find("another copy of the game is using the data folder " + folder.path().string()),
            std::string::npos)
      << error;
  EXPECT_TRUE(DataFolderLock::TryTake(other.path(), error)) << "another folder is another game's";

  std::optional<DataFolderLock> moved = std::move(first);
  // A moved-from optional still contains its moved-from lock, so this runs that lock's destructor,
  // which must not release what now belongs to `moved`.
  first.reset();
  EXPECT_FALSE(DataFolderLock::TryTake(folder.path(), error)) << "a moved lock still holds";
  moved.reset();
  EXPECT_TRUE(DataFolderLock::TryTake(folder.path(), error)) << error;
}

TEST(DataFolderLock, AFolderThatCannotHoldTheLockFileSaysSo) {
  std::string error;
  // Failure comes back as an empty result with the reason in `error`, not as an exception.
  EXPECT_FALSE(DataFolderLock::TryTake("/nonexistent-fortfire-folder", error));
  EXPECT_NE(error.find("cannot open /nonexistent-fortfire-folder/fortfire.lock"), std::string::npos) << error;
}
