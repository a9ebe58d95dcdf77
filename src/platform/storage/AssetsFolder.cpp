/*
 * Finds the running program's folder through the /proc/self/exe link and chooses between the
 * installed assets and a fallback folder, taking the installed one only if its marker file is
 * there.
 */
#include "platform/storage/AssetsFolder.h"

#include <system_error>

namespace platform {

std::filesystem::path ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

std::filesystem::path FindAssetsFolder(const std::filesystem::path& programFolder, const std::string& relativeToProgram,
                                       const std::string& marker, const std::filesystem::path& fallback) {
  if (!programFolder.empty() && !relativeToProgram.empty()) {
    // Folds ".." away without touching the disk: "/opt/g/bin" with "../share" gives
    // "/opt/g/share".
    const std::filesystem::path installed = (programFolder / relativeToProgram).lexically_normal();
    std::error_code error;
    if (std::filesystem::is_regular_file(installed / marker, error)) return installed;
  }
  return fallback;
}

}  // namespace platform
