#include "platform/automation/ScreenLocator.h"

#include "platform/core/GameObject.h"

namespace platform {

namespace {

class MissingLocator final : public ScreenLocator {
 public:
  std::optional<Vector2> Locate(const GameObject& object, std::string& why) override {
    why = "this build has neither UI rects nor cameras to place " + object.Path() + " on screen";
    return std::nullopt;
  }
};

}  // namespace

std::shared_ptr<ScreenLocator> MakeEngineScreenLocator(Engine&) { return std::make_shared<MissingLocator>(); }

}  // namespace platform
