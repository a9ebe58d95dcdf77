// Automation scripts: the input is a script, played on a headless engine on the shipped data
// (its menu scene), as `fortfire --headless --script FILE` plays one. One engine serves every
// input; each script gets a driver of its own.
#include <sstream>

#include "FuzzSupport.h"
#include "platform/app/Engine.h"
#include "platform/automation/RunScript.h"
#include "platform/automation/ScriptLine.h"
#include "platform/automation/ScriptError.h"

namespace {

platform::Engine& TheEngine() {
  static platform::Engine* engine = [] {
    fuzz::QuietLog();
    platform::EngineOptions options;
    options.headless = true;
    options.assetsDir = fuzz::ShippedAssets().string();
    options.dataDir = fuzz::ScratchFolder("script").string();
    return new platform::Engine(options);
  }();
  return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return -1;
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Each line alone, as the parser sees it.
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    try {
      if (auto parsed = platform::ScriptLine::Parse(number, line))
        for (size_t i = 0; i < parsed->argCount(); ++i) static_cast<void>(parsed->RawArgs(i, parsed->argCount() - 1));
    } catch (const platform::ScriptError&) {
    }
  }
  // Then the whole script on the engine.
  std::istringstream script(text);
  std::ostringstream out, err;
  platform::ScriptOptions options;
  options.scriptName = "fuzz";
  options.longestSeconds = 2;  // each input gets a moment of game time, not an hour
  platform::RunScript(TheEngine(), script, out, err, options);
  return 0;
}
