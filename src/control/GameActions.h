#pragma once
#include "platform/data/EnumNames.h"
#include "platform/math/Math.h"

namespace fortfire {

// What a player can ask for from the keyboard or a game controller. The pointer (mouse, touch)
// keeps driving the screen directly; these stand beside it.
enum class GameAction {
  Fire,      // let go of the pull: Space, Enter, the controller's A
  CycleAid,  // the aiming aid on or off: Tab, the controller's X
  Buy,       // the buy button: B, the left shoulder
  Expand,    // the expand button: E, the right shoulder
  Confirm,   // the screen's main button (start, next, restart, no thanks): Enter, Space, A
  Nuke,      // the nuke switch: N, the controller's Y
};
PLATFORM_ENUM_NAMES(GameAction, "Fire", "CycleAid", "Buy", "Expand", "Confirm", "Nuke")

// The desktop's controls read as the game's actions, once for every reader of a frame.
class GameActions {
 public:
  // Pressed this frame on any key or controller button bound to the action.
  static bool WasTriggered(GameAction action);
  // WasTriggered for the first reader of the frame only: one press goes to one taker.
  static bool TryTake(GameAction action);
  // The change of aim asked for now, each axis from -1 to 1: x more (right, D, stick right) or
  // less power, y a higher (up, W, stick up) or lower elevation. Keys give full steps; the left
  // stick and the pad's cross give as much as they are pushed.
  static platform::Vector2 AimAdjust();
};

}  // namespace fortfire
