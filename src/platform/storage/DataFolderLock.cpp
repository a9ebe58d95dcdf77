#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::optional<DataFolderLock> DataFolderLock::TryTake(const std::filesystem::path& folder, std::string& error) {
#ifdef __EMSCRIPTEN__
  // A page's storage is its own; the browser has no file locks to take.
  (void)folder;
  (void)error;
  return DataFolderLock(-1);
#else
  const std::filesystem::path path = folder / FILE_NAME;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot open " + path.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(fd);
    error = why == EWOULDBLOCK ? "another copy of the game is using the data folder " + folder.string()
                               : "cannot lock " + path.string() + ": " + std::strerror(why);
    return std::nullopt;
  }
  return DataFolderLock(fd);
#endif
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    if (_fd >= 0) ::close(_fd);
    _fd = other._fd;
    other._fd = -1;
  }
  return *this;
}

DataFolderLock::~DataFolderLock() {
  if (_fd >= 0) ::close(_fd);  // closing the only descriptor lets go of the lock
}

}  // namespace platform
