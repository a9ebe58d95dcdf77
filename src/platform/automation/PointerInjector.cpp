#include "platform/automation/PointerInjector.h"

#include "platform/input/Input.h"

namespace platform {

namespace {

// Queues on the game's one pointer, as the window's mouse and touch events do.
class EnginePointer final : public PointerInjector {
 public:
  void Press(Vector2 point) override { Input::InjectPress(point); }
  void Move(Vector2 point) override { Input::InjectMove(point); }
  void Release() override { Input::InjectRelease(); }
};

}  // namespace

std::shared_ptr<PointerInjector> MakeEnginePointer(Engine&) { return std::make_shared<EnginePointer>(); }

}  // namespace platform
