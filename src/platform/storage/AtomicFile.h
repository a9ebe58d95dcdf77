#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Whole-file reads and writes for save files. A write goes to a temporary file beside the
// target, is flushed to disk and then renamed over it, so a crash or a full disk leaves either
// the old contents or the new ones, never a mix.
class AtomicFile {
 public:
  // Throws StorageError naming the path when the file cannot be written; the previous
  // contents are then untouched and no temporary file is left behind.
  static void Write(const std::filesystem::path& path, const std::string& contents);

  static constexpr size_t MAX_READ_BYTES = 16u << 20;

  // The whole file, or nothing when it does not exist. Throws StorageError naming the path when
  // it exists but cannot be read, is not a regular file (a FIFO, a device, a folder) or holds
  // more than `maxBytes`.
  static std::optional<std::string> Read(const std::filesystem::path& path, size_t maxBytes = MAX_READ_BYTES);

  // The two halves of Write, for writes that must land together with others (see
  // SettingsStore::WriteFile): the contents go to a flushed temporary file beside `path`, whose
  // path is returned; Replace then renames it over `path`. Both throw StorageError naming the path.
  static std::filesystem::path WriteTemporary(const std::filesystem::path& path, const std::string& contents);
  static void Replace(const std::filesystem::path& temporary, const std::filesystem::path& path);

  // True for the names WriteTemporary gives its files ("<name>.tmp-<pid>-<n>").
  static bool IsTemporaryName(const std::string& fileName);
  // Removes the temporary files a killed run left in `folder` (only this engine's own names);
  // returns how many. Call it while no other write is under way in the folder.
  static int RemoveLeftovers(const std::filesystem::path& folder);
};

}  // namespace platform
