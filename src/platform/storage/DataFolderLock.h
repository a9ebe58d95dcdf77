#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// One running game per data folder: two copies on one folder would each write back the lists
// they read at start-up, and the later one would undo the other's unlocks. The lock is an
// advisory lock on a file in the folder, held as long as this object lives and let go by the
// system if the game dies.
class DataFolderLock {
 public:
  static constexpr const char* FILE_NAME = "fortfire.lock";

  // The lock, or nothing with `error` saying why (another copy holds it, or the file cannot be
  // opened).
  static std::optional<DataFolderLock> TryTake(const std::filesystem::path& folder, std::string& error);

  DataFolderLock(DataFolderLock&& other) noexcept : _fd(other._fd) { other._fd = -1; }
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  explicit DataFolderLock(int fd) : _fd(fd) {}
  int _fd = -1;
};

}  // namespace platform
