#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/automation/ObjectInspector.h"
#include "platform/automation/ScriptLine.h"
#include "platform/automation/ScriptOptions.h"
#include "platform/math/Math.h"

namespace platform {

class Engine;
class GameObject;

// The commands a script can give, played on the engine's simulated clock. Each returns what it
// reports beyond the line number and the clock, or throws ScriptError.
class ScriptCommands {
 public:
  using Json = nlohmann::json;

  ScriptCommands(Engine& engine, const ScriptOptions& options);

  Json Execute(const ScriptLine& line);
  // Set by `quit`: the script ends here.
  bool QuitRequested() const { return _quit; }

 private:
  using Handler = Json (ScriptCommands::*)(const ScriptLine&);
  struct Command {
    Handler handler;
    size_t minArgs;
    size_t maxArgs;
    const char* usage;
  };
  static const std::map<std::string, Command>& Table();
  static std::string CommandNames();

  // The most frames one `frames` line may run (a day of play at 60 frames a second).
  static constexpr long MAX_FRAMES = 5184000;

  Json Wait(const ScriptLine& line);
  Json Frames(const ScriptLine& line);
  Json QueueInput(const ScriptLine& line);
  Json WaitUntil(const ScriptLine& line);
  Json Tap(const ScriptLine& line);
  Json Press(const ScriptLine& line);
  Json Move(const ScriptLine& line);
  Json Release(const ScriptLine& line);
  Json Back(const ScriptLine& line);
  Json Drag(const ScriptLine& line);
  Json Dump(const ScriptLine& line);
  Json AdsAnswer(const ScriptLine& line);
  Json Screenshot(const ScriptLine& line);
  Json Quit(const ScriptLine& line);
  // What the process and the engine's stores hold, in bytes (MemoryUse).
  Json Memory(const ScriptLine& line);
  // The keyboard and the game controller (DeviceCommands.cpp).
  Json Key(const ScriptLine& line);
  Json Pad(const ScriptLine& line);
  Json Stick(const ScriptLine& line);
  // Runs `down` (true) or `up` (false) for a down, up or tap STATE, one frame each.
  Json PressState(const std::string& state, const std::function<void(bool down)>& apply);

  // One frame of game time; a ScriptError once the game has quit.
  void Frame();
  void EnsureRunning() const;
  Vector2 ScreenPointOf(const std::string& path);
  static Json Point(Vector2 p);

  Engine& _engine;
  ObjectInspector _inspector;
  std::shared_ptr<PointerInjector> _pointer;
  std::shared_ptr<ScreenLocator> _locator;
  std::shared_ptr<Screenshotter> _screenshots;
  double _longestSeconds;
  bool _quit = false;
};

}  // namespace platform
