#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

namespace platform {

// A file-system failure in the data folder; the message always names the path involved.
class StorageError : public std::runtime_error {
 public:
  StorageError(const std::filesystem::path& path, const std::string& message)
      : std::runtime_error(path.string() + ": " + message), _path(path) {}
  const std::filesystem::path& path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace platform
