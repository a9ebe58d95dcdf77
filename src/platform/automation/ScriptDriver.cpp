#include "platform/automation/ScriptDriver.h"

#include <cmath>

#include "platform/app/Engine.h"
#include "platform/automation/ScriptError.h"
#include "platform/routine/Time.h"

namespace platform {

namespace {

// Game time to the microsecond: the clock sums 1/60 s frames in floating point.
double ClockNow() { return std::round(Time::timeAsDouble() * 1e6) / 1e6; }

}  // namespace

ScriptDriver::ScriptDriver(Engine& engine, ScriptOptions options)
    : _options(std::move(options)), _commands(engine, _options) {
  if (_options.scriptName.empty()) _options.scriptName = "script";
}

void ScriptDriver::Feed(std::string_view text) {
  // Editors on some systems start a file with a byte order mark; it is not part of the command.
  if (_nextLine == 1 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // A line that came with its CR of a CR LF pair, the LF taken by whoever split the lines.
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  // Lines end with LF, CR LF or a lone CR (old Mac files).
  size_t start = 0;
  while (true) {
    const size_t end = text.find_first_of("\r\n", start);
    _pending.push_back({_nextLine++, std::string(text.substr(start, end - start))});
    if (end == std::string_view::npos) break;
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
}

bool ScriptDriver::Step() {
  while (!Ended() && !_pending.empty()) {
    PendingLine next = std::move(_pending.front());
    _pending.pop_front();
    Json result = Execute(next);
    if (result.is_null()) continue;
    Publish(std::move(result));
    return true;
  }
  return false;
}

int ScriptDriver::RunAll() {
  while (Step()) {
  }
  return ExitStatus();
}

ScriptDriver::Json ScriptDriver::Run(std::string_view line) {
  const long before = _resultCount;
  if (Ended()) {
    // Nothing runs after the end; the line still takes its number.
    return Json{{"line", _nextLine++}, {"ok", false},
                {"error", _quit ? "the script has quit" : "the script stopped at an earlier failure: " + _errorLine}};
  }
  Feed(line);
  RunAll();
  return _resultCount > before ? _lastResult : Json();
}

ScriptDriver::Json ScriptDriver::Execute(const PendingLine& pending) {
  std::string command;
  try {
    std::optional<ScriptLine> line = ScriptLine::Parse(pending.number, pending.text);
    if (!line) return Json();
    command = line->command();
    Json result = _commands.Execute(*line);
    Json report{{"line", pending.number}, {"command", command}, {"ok", true},
                {"time", ClockNow()}, {"frame", Time::frameCount()}};
    report.update(result);
    if (_commands.QuitRequested()) _quit = true;
    return report;
  } catch (const ScriptError& e) {
    return Failure(pending.number, command, e.what());
  } catch (const std::exception& e) {
    return Failure(pending.number, command, std::string("the game failed: ") + e.what());
  }
}

ScriptDriver::Json ScriptDriver::Failure(int number, const std::string& command, const std::string& message) {
  if (!_failed) {
    _failed = true;
    _errorLine = _options.scriptName + ":" + std::to_string(number) + ": " + message;
    if (onError) onError(_errorLine);
  }
  return Json{{"line", number}, {"command", command}, {"ok", false}, {"error", message},
              {"time", ClockNow()}, {"frame", Time::frameCount()}};
}

void ScriptDriver::Publish(Json result) {
  _lastResult = std::move(result);
  ++_resultCount;
  if (onResult) onResult(_lastResult);
}

}  // namespace platform
