#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/math/Math.h"

namespace platform {

class Engine;
class GameObject;

// Finds where on screen a player would touch an object: the centre of a UI element's rect, or a
// world object's position seen through the main camera.
class ScreenLocator {
 public:
  virtual ~ScreenLocator() = default;
  // Screen pixels (x right, y up); std::nullopt with `why` set when the object has no place on
  // screen (no rect, behind the camera, no camera).
  virtual std::optional<Vector2> Locate(const GameObject& object, std::string& why) = 0;
  // The interface element that a press at `point` goes to: the object whose handlers take it
  // (the button above an image), else the topmost element that blocks it. Null when the press
  // reaches the world behind the interface.
  virtual GameObject* ElementAt(Vector2 point) { return nullptr; }
};

// UI rects and the main camera of the running engine.
std::shared_ptr<ScreenLocator> MakeEngineScreenLocator(Engine& engine);

}  // namespace platform
