#pragma once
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

  // The whole file, or nothing when it does not exist. Throws StorageError naming the path when
  // it exists but cannot be read.
  static std::optional<std::string> Read(const std::filesystem::path& path);
};

}  // namespace platform
