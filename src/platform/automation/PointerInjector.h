#pragma once
#include <memory>

#include "platform/math/Math.h"

namespace platform {

class Engine;

// Where the script's presses go: the engine's pointer input, or a stand-in in tests.
// Points are screen pixels, x right, y up. Each call only queues the event; the input system
// picks it up at the start of the next frame. Throws ScriptError when there is no pointer.
class PointerInjector {
 public:
  virtual ~PointerInjector() = default;
  virtual void Press(Vector2 point) = 0;
  virtual void Move(Vector2 point) = 0;
  virtual void Release() = 0;
};

// The engine's own pointer input.
std::shared_ptr<PointerInjector> MakeEnginePointer(Engine& engine);

}  // namespace platform
