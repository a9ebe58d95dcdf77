#pragma once
#include <filesystem>
#include <string>

namespace platform {

// The folder that holds the settings database, save files and analytics log:
// `explicitDir` (from --data-dir) when not empty, else $XDG_DATA_HOME/fortfire, else
// ~/.local/share/fortfire. The folder is created when missing. Throws StorageError when no
// folder can be found or made.
std::filesystem::path ResolveDataFolder(const std::string& explicitDir);

}  // namespace platform
