#pragma once
#include <functional>
#include <string>
#include <vector>
#include <sys/types.h>

namespace platform {

// Opens a web address (the store page, for one) in the desktop's browser through xdg-open,
// started directly with an argument vector so no shell ever reads the address.
class WebOpener {
 public:
  // Receives the argument vector that would be started; returns whether it started.
  using Launcher = std::function<bool(const std::vector<std::string>& arguments)>;

  WebOpener();
  ~WebOpener();
  WebOpener(const WebOpener&) = delete;
  WebOpener& operator=(const WebOpener&) = delete;

  // Only http and https addresses are opened; anything else is refused with a warning.
  bool TryOpen(const std::string& address);

  // Tests capture the arguments instead of starting a browser; an empty launcher restores it.
  void SetLauncher(Launcher launcher);

  static bool IsWebAddress(const std::string& address);
  static WebOpener& Shared();

 private:
  bool Spawn(const std::vector<std::string>& arguments);
  void ReapFinished();

  Launcher _launcher;
  std::vector<pid_t> _children;
};

}  // namespace platform
