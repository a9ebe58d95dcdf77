#pragma once

namespace platform {
class Engine;
}

namespace platform::web {

// Lets the page (and a browser test driving it) ask the running game where an object is on the
// canvas and what one of its members holds, with the same paths and members as automation
// scripts. Read-only: the page still plays by real pointer and touch events.
//   fortfire_locate("Canvas/StartButton")            -> {"ok":true,"x":..,"y":..} (canvas pixels, y down)
//   fortfire_read("Game", "GameStateController", "IsPlaying") -> {"ok":true,"value":...}
// Both answer {"ok":false,"error":"..."} when the object, component or member is not there.
void SetProbedEngine(Engine* engine);

}  // namespace platform::web
