/*
 * Accepts an http or https address that has a host and passes it to the user's browser, through
 * window.open in the Emscripten build and a spawned xdg-open elsewhere. TryOpen checks the
 * address, then uses the injected launcher if there is one, otherwise Spawn. Spawned processes are
 * remembered by pid and collected at the next Spawn or on destruction, so finished ones do not
 * pile up as zombies.
 */
#include "platform/services/WebOpener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/log/Log.h"

extern char** environ;

namespace platform {

namespace {

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // tolower is only defined for unsigned char values and EOF, so a negative char has to
           // be cast first.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

WebOpener::WebOpener() = default;

WebOpener::~WebOpener() { ReapFinished(); }

bool WebOpener::IsWebAddress(const std::string& address) {
  size_t hostStart;
  if (StartsWithIgnoringCase(address, "https://")) hostStart = 8;
  else if (StartsWithIgnoringCase(address, "http://")) hostStart = 7;
  else return false;
  if (address.size() == hostStart || address[hostStart] == '/') return false;  // no host
  // Blanks and control characters are never part of a real address.
  return std::none_of(address.begin(), address.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

bool WebOpener::TryOpen(const std::string& address) {
  if (!IsWebAddress(address)) {
    Log::Warning("[WebOpener] Refused to open '{0}': only http and https addresses are opened", address);
    return false;
  }
  const std::vector<std::string> arguments{"xdg-open", address};
  const bool started = _launcher ? _launcher(arguments) : Spawn(arguments);
  if (!started) Log::Warning("[WebOpener] Could not start xdg-open for '{0}'", address);
  return started;
}

void WebOpener::SetLauncher(Launcher launcher) { _launcher = std::move(launcher); }

bool WebOpener::Spawn(const std::vector<std::string>& arguments) {
#ifdef __EMSCRIPTEN__
  // In the browser the address opens in a new tab of the page's own browser.
  return EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') !== null ? 1 : 0; },
                    arguments.back().c_str()) != 0;
#else
  ReapFinished();
  std::vector<char*> argv;
  // The pointers borrow from `arguments`, which outlives the spawn call, and the list must end
  // with a null pointer.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  // posix_spawnp returns its error number instead of setting errno. Success means only that the
  // process started; its exit status is dropped later.
  const int error = ::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    Log::Warning("[WebOpener] posix_spawnp {0}: {1}", arguments[0], std::strerror(error));
    return false;
  }
  _children.push_back(child);
  return true;
#endif
}

// Collects browser launchers that have finished, without waiting for the others.
void WebOpener::ReapFinished() {
#ifndef __EMSCRIPTEN__
  // With WNOHANG, waitpid gives 0 for a child still running, which stays listed; a collected pid
  // or an error removes the entry.
  std::erase_if(_children, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
#endif
}

WebOpener& WebOpener::Shared() {
  static WebOpener shared;
  return shared;
}

}  // namespace platform
