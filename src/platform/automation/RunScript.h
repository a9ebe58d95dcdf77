#pragma once
#include <iosfwd>
#include <string>

#include "platform/automation/ScriptOptions.h"

namespace platform {

class Engine;

// Plays a script read line by line from `script` (commands run as their lines arrive, so a
// pipe can drive the game interactively). One JSON line per command goes to `out`; the first
// failure writes "name:LINE: message" to `err` and ends the run.
// Returns the exit status: 0 at the end of the script or at `quit`, 1 after a failing command,
// 2 when reading the script fails part way.
int RunScript(Engine& engine, std::istream& script, std::ostream& out, std::ostream& err,
              const ScriptOptions& options = {});

// The same for `--script FILE`; FILE "-" reads standard input. Returns 2 when the file cannot
// be read (missing, a folder, a read error part way).
int RunScriptFile(Engine& engine, const std::string& file, std::ostream& out, std::ostream& err,
                  ScriptOptions options = {});

}  // namespace platform
