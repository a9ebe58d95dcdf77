#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// Bad designer data: names the file and the JSON path of what is wrong.
class DataError : public std::runtime_error {
 public:
  DataError(const std::string& file, const std::string& jsonPath, const std::string& message)
      : std::runtime_error(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + message),
        _file(file), _jsonPath(jsonPath), _message(message) {}
  const std::string& file() const { return _file; }
  const std::string& jsonPath() const { return _jsonPath; }
  const std::string& message() const { return _message; }

 private:
  std::string _file;
  std::string _jsonPath;
  std::string _message;
};

}  // namespace platform
