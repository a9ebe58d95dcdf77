#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// A command that cannot run: a malformed line, an unknown path, a wait that timed out.
// The driver adds the script's name and line number when it reports it.
class ScriptError : public std::runtime_error {
 public:
  explicit ScriptError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform
