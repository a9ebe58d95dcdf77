/*
 * Replaces files as a whole: the contents are written to a uniquely named sibling, flushed, closed
 * and renamed over the target, after which the folder is flushed too. Write runs both halves at
 * once, while WriteTemporary and Replace let a caller put a commit between them. Names follow one
 * pattern, which IsTemporaryName recognises so that RemoveLeftovers can clear up after a killed
 * run. Read refuses anything but a regular file of limited size.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/storage/StorageError.h"

namespace platform {

namespace {

// Reads errno as it is now, so call it before anything else that may change it.
std::string ErrnoText() { return std::strerror(errno); }

// Closes the descriptor on every path out of a function.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : _fd(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return _fd; }
  bool Close() {
    if (_fd < 0) return true;
    const int result = ::close(_fd);
    // Forgotten even when close reports an error: Linux has released the number by then, and
    // closing it again could hit a file opened since.
    _fd = -1;
    return result == 0;
  }

 private:
  int _fd;
};

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temporary = path;
  // The pid keeps processes apart and the counter keeps writes within one apart: "a.sav" becomes
  // "a.sav.tmp-42-0", then "a.sav.tmp-42-1". Staying in the target's folder keeps the rename on
  // one filesystem.
  temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  return temporary;
}

void WriteAll(int fd, const std::string& contents, const std::filesystem::path& path) {
  const char* data = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      throw StorageError(path, "cannot write: " + ErrnoText());
    }
    // write may take only part of the data: if 4096 of 10000 bytes are accepted, the next round
    // starts at byte 4096 with 5904 left.
    data += written;
    left -= static_cast<size_t>(written);
  }
}

// Makes the rename itself survive a power cut. Failure here is not worth failing the save for.
void SyncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which stands for the current folder.
  FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

}  // namespace

void AtomicFile::Write(const std::filesystem::path& path, const std::string& contents) {
  Replace(WriteTemporary(path, contents), path);
}

std::filesystem::path AtomicFile::WriteTemporary(const std::filesystem::path& path, const std::string& contents) {
  const std::filesystem::path temporary = TemporaryPathFor(path);
  // O_EXCL makes the open fail if the name is taken, rather than write into an existing file or
  // through a link.
  FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (fd.get() < 0) throw StorageError(path, "cannot create a temporary file beside it: " + ErrnoText());
  try {
    WriteAll(fd.get(), contents, path);
    // The data must be on disk before the rename, or a power cut could leave the new name pointing
    // at missing contents.
    if (::fsync(fd.get()) != 0) throw StorageError(path, "cannot flush to disk: " + ErrnoText());
    if (!fd.Close()) throw StorageError(path, "cannot close: " + ErrnoText());
  } catch (...) {
    // Does nothing if the descriptor was already closed above.
    fd.Close();
    ::unlink(temporary.c_str());
    throw;
  }
  return temporary;
}

void AtomicFile::Replace(const std::filesystem::path& temporary, const std::filesystem::path& path) {
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    // Taken before unlink, which may overwrite errno.
    const std::string reason = ErrnoText();
    ::unlink(temporary.c_str());
    throw StorageError(path, "cannot replace with the new contents: " + reason);
  }
  SyncFolder(path.parent_path());
}

bool AtomicFile::IsTemporaryName(const std::string& fileName) {
  const size_t mark = fileName.rfind(".tmp-");
  if (mark == std::string::npos || mark == 0) return false;
  // Skips the five characters of ".tmp-": "a.sav.tmp-42-7" leaves "42-7". Digits are needed on
  // both sides of the first dash, so "-7", "42-" and "4-2-7" are refused.
  const std::string tail = fileName.substr(mark + 5);
  const size_t dash = tail.find('-');
  if (dash == std::string::npos || dash == 0 || dash + 1 == tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i)
    if (i != dash && (tail[i] < '0' || tail[i] > '9')) return false;
  return true;
}

int AtomicFile::RemoveLeftovers(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code error;
  // A folder that cannot be read ends the loop quietly, with the count so far.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!IsTemporaryName(it->path().filename().string())) continue;
    std::error_code kind;
    if (!it->is_regular_file(kind)) continue;
    if (std::filesystem::remove(it->path(), kind)) ++removed;
  }
  return removed;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, size_t maxBytes) {
  // Not blocking: a FIFO or a device in the file's place must not stop the game.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw StorageError(path, "cannot open for reading: " + ErrnoText());
  }
  struct stat info {};
  // Asks about the open descriptor, not the path, so the file checked is the one that gets read.
  if (::fstat(fd.get(), &info) != 0) throw StorageError(path, "cannot read: " + ErrnoText());
  if (!S_ISREG(info.st_mode)) throw StorageError(path, "is not a regular file");
  if (static_cast<unsigned long long>(info.st_size) > maxBytes)
    throw StorageError(path, "is " + std::to_string(info.st_size) + " bytes, more than the " +
                                 std::to_string(maxBytes) + " a save file may hold");
  std::string contents;
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      throw StorageError(path, "cannot read: " + ErrnoText());
    }
    contents.append(buffer, static_cast<size_t>(got));
    if (contents.size() > maxBytes)  // it grew while being read
      throw StorageError(path, "is more than the " + std::to_string(maxBytes) + " bytes a save file may hold");
  }
  return contents;
}

}  // namespace platform
