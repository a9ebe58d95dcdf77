#include "platform/automation/PointerInjector.h"

#include "platform/automation/ScriptError.h"

namespace platform {

namespace {

// Until the engine has a pointer input system, presses have nowhere to go.
class MissingPointer final : public PointerInjector {
 public:
  void Press(Vector2) override { Fail(); }
  void Move(Vector2) override { Fail(); }
  void Release() override { Fail(); }

 private:
  [[noreturn]] static void Fail() { throw ScriptError("this build has no pointer input to press with"); }
};

}  // namespace

std::shared_ptr<PointerInjector> MakeEnginePointer(Engine&) { return std::make_shared<MissingPointer>(); }

}  // namespace platform
