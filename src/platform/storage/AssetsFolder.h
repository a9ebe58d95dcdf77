#pragma once
#include <filesystem>
#include <string>

namespace platform {

// The folder the running program was started from (its real path), empty when the system does
// not say.
std::filesystem::path ProgramFolder();

// Where the designer data is when no folder is asked for: `relativeToProgram` under the
// program's folder when it holds the file `marker` (an installed game, wherever its tree was
// put), else `fallback` (the source tree of a developer's build).
std::filesystem::path FindAssetsFolder(const std::filesystem::path& programFolder, const std::string& relativeToProgram,
                                       const std::string& marker, const std::filesystem::path& fallback);

}  // namespace platform
