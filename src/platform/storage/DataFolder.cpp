/*
 * Settles on the data folder, creates it with any missing parents and throws StorageError unless a
 * directory results. The environment is consulted only when no explicit folder is given, so
 * --data-dir works even where neither variable is set.
 */
#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "platform/storage/StorageError.h"

namespace platform {

namespace {

constexpr const char* GAME_FOLDER = "fortfire";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  // getenv returns null for an unset variable, which would not do for a string; unset and empty
  // look the same to the caller.
  return value ? value : "";
}

std::filesystem::path DefaultFolder() {
  // The base directory rules ignore relative values of these variables.
  const std::filesystem::path xdg = Environment("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.is_absolute()) return xdg / GAME_FOLDER;
  const std::filesystem::path home = Environment("HOME");
  if (home.empty() || !home.is_absolute())
    throw StorageError("~/.local/share/fortfire",
                       "cannot find the data folder: neither XDG_DATA_HOME nor HOME is set; "
                       "pass --data-dir");
  return home / ".local" / "share" / GAME_FOLDER;
}

}  // namespace

std::filesystem::path ResolveDataFolder(const std::string& explicitDir) {
  // Making the path absolute ties it to the present working directory, so a later change of
  // directory does not move the data.
  const std::filesystem::path folder =
      explicitDir.empty() ? DefaultFolder() : std::filesystem::absolute(explicitDir);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw StorageError(folder, "cannot create the data folder: " + error.message());
  if (!std::filesystem::is_directory(folder, error))
    throw StorageError(folder, "the data folder exists but is not a folder");
  return folder;
}

}  // namespace platform
