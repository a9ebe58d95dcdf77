// The script commands for the keyboard and the game controller: key, pad and stick.
#include <cmath>

#include "platform/automation/ScriptCommands.h"
#include "platform/automation/ScriptError.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Keyboard.h"

namespace platform {

// Shared by Key and Pad, which differ only in the device call they pass as `apply`. The word is
// checked before `apply` runs, so a wrong one throws with the device untouched. "down" and "up"
// take one frame, "tap" takes two.
ScriptCommands::Json ScriptCommands::PressState(const std::string& state,
                                                const std::function<void(bool down)>& apply) {
  if (state != "down" && state != "up" && state != "tap")
    throw ScriptError("a key or button goes down, up or tap, not \"" + state + "\"");
  if (state == "tap") {
    apply(true);
    // Keeps the two halves of a tap in separate frames; without it the release would follow the
    // press at once.
    Frame();
    apply(false);
  } else {
    apply(state == "down");
  }
  Frame();
  return Json{{"state", state}};
}

ScriptCommands::Json ScriptCommands::Key(const ScriptLine& line) {
  const auto key = KeyFromName(line.Arg(0));
  if (!key) throw ScriptError("no key \"" + line.Arg(0) + "\" (keys: " + KeyNames() + ")");
  // Capturing `key` by reference works because PressState calls the lambda only before it returns.
  Json result = PressState(line.Arg(1), [&](bool down) { Keyboard::Queue({*key, down}); });
  result["key"] = std::string(KeyName(*key));
  return result;
}

ScriptCommands::Json ScriptCommands::Pad(const ScriptLine& line) {
  const auto button = PadButtonFromName(line.Arg(0));
  if (!button) throw ScriptError("no controller button \"" + line.Arg(0) + "\" (buttons: " + PadButtonNames() + ")");
  Json result = PressState(line.Arg(1), [&](bool down) { Gamepad::InjectButton(*button, down); });
  result["button"] = std::string(PadButtonName(*button));
  return result;
}

ScriptCommands::Json ScriptCommands::Stick(const ScriptLine& line) {
  const std::string& side = line.Arg(0);
  if (side != "left" && side != "right") throw ScriptError("a stick is left or right, not \"" + side + "\"");
  const double x = line.Number(1, "X");
  const double y = line.Number(2, "Y");
  // Both axes are checked before either is injected, so a bad Y does not leave X moved. The test
  // is negated so that NaN, for which every comparison is false, is refused too.
  for (double v : {x, y})
    if (!(std::abs(v) <= 1.0)) throw ScriptError("a stick goes from -1 to 1 on each axis, not " + Json(v).dump());
  const bool left = side == "left";
  Gamepad::InjectAxis(left ? PadAxis::LeftX : PadAxis::RightX, static_cast<float>(x));
  Gamepad::InjectAxis(left ? PadAxis::LeftY : PadAxis::RightY, static_cast<float>(y));
  // One frame for both axes, so a diagonal move arrives whole.
  Frame();
  return Json{{"stick", side}, {"at", Json::array({x, y})}};
}

}  // namespace platform
