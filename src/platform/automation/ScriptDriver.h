#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/automation/ScriptCommands.h"
#include "platform/automation/ScriptOptions.h"

namespace platform {

class Engine;

// Plays a script on a running engine, one command at a time. Lines are numbered in the order
// they are fed, from 1. Every command gives one result:
//   {"line": 3, "command": "tap", "ok": true, "time": 1.25, "frame": 75, ...}
// and a failing one {"ok": false, "error": "..."} plus an error line "script:3: ...". The first
// failure, or `quit`, ends the script: later lines are not run.
//
//   ScriptDriver driver(engine);
//   driver.Run("tap Canvas/StartButton");
//   auto state = driver.Run("dump Game")["object"];
class ScriptDriver {
 public:
  using Json = nlohmann::json;

  explicit ScriptDriver(Engine& engine, ScriptOptions options = {});

  // Queues script text: one line, or several separated by LF, CR LF or CR. A byte order mark
  // at the start of the first line is dropped.
  void Feed(std::string_view text);
  // Runs the next queued command (skipping blank lines and comments). False when nothing ran:
  // the queue is empty or the script has ended.
  bool Step();
  // Runs everything queued; the exit status.
  int RunAll();
  // Feeds one line and runs it: its result, or null for a blank line or a comment. Once the
  // script has ended, the result of the line is a failure.
  Json Run(std::string_view line);

  bool Ended() const { return _failed || _quit; }
  bool Failed() const { return _failed; }
  // 0 so far, 1 once a command failed.
  int ExitStatus() const { return _failed ? 1 : 0; }
  // Results are handed to onResult and not kept (a long script would hold them all); the
  // last one stays for a caller that steps the script itself.
  const Json& LastResult() const { return _lastResult; }
  long ResultCount() const { return _resultCount; }
  // How many lines have been fed so far.
  int LinesFed() const { return _nextLine - 1; }
  // "script:3: unknown command ..." of the failure, empty while none.
  const std::string& ErrorLine() const { return _errorLine; }

  // Called with each result as it is made (a command line tool prints them).
  std::function<void(const Json& result)> onResult;
  std::function<void(const std::string& errorLine)> onError;

 private:
  struct PendingLine {
    int number;
    std::string text;
  };

  Json Execute(const PendingLine& pending);
  Json Failure(int number, const std::string& command, const std::string& message);
  void Publish(Json result);

  ScriptOptions _options;
  ScriptCommands _commands;
  std::deque<PendingLine> _pending;
  Json _lastResult;
  long _resultCount = 0;
  std::string _errorLine;
  int _nextLine = 1;
  bool _failed = false;
  bool _quit = false;
};

}  // namespace platform
