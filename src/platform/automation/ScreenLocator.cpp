/*
 * Finds the screen point at which to press an object, and the interface element that would take a
 * press at a point. Locate uses the rect when the object has a RectTransform and otherwise
 * projects its position through the main camera; each refusal puts its reason in `why`. The
 * locator keeps a reference to the engine, which must outlive it.
 */
#include "platform/automation/ScreenLocator.h"

#include <cstdio>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform {

namespace {

std::string PointText(Vector3 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f)", p.x, p.y);
  return text;
}

// Interface elements by their rect; anything else where the main camera sees its position.
class EngineScreenLocator final : public ScreenLocator {
 public:
  explicit EngineScreenLocator(Engine& engine) : _engine(engine) {}

  std::optional<Vector2> Locate(const GameObject& object, std::string& why) override {
    if (const auto* rect = object.GetComponent<RectTransform>()) {
      const Rect screen = rect->ScreenRect();
      if (screen.width <= 0 || screen.height <= 0) {
        why = "its rect has no area";
        return std::nullopt;
      }
      return screen.center();
    }
    const Camera* camera = Camera::main();
    if (!camera) {
      why = "it is not an interface element and there is no main camera to see it";
      return std::nullopt;
    }
    const Vector3 point = camera->WorldToScreenPoint(object.transform().position());
    // Here z serves as the depth in front of the camera. It is tested before x and y, which mean
    // nothing for a point behind it.
    if (point.z <= 0) {
      why = "it is behind the main camera";
      return std::nullopt;
    }
    // The edges count as inside: with a width of 540, x = 540 passes and 541 is refused.
    if (point.x < 0 || point.y < 0 || point.x > camera->pixelWidth() || point.y > camera->pixelHeight()) {
      why = "the main camera sees it outside the screen at " + PointText(point);
      return std::nullopt;
    }
    return Vector2(point.x, point.y);
  }

  // The same choice the event system makes when the press arrives at the start of the next
  // frame; nothing moves in between.
  GameObject* ElementAt(Vector2 point) override {
    const auto* ui = _engine.GetModule<UiSystem>();
    // Without a UiSystem the result is null, the same as when nothing is hit.
    GameObject* hit = ui ? ui->Raycast(point) : nullptr;
    if (!hit) return nullptr;
    // A handler for the press itself is preferred to one for clicks; if neither is found, the hit
    // element is returned as the one in the way.
    if (GameObject* taker = FindEventHandler<IPointerDownHandler>(hit)) return taker;
    if (GameObject* taker = FindEventHandler<IPointerClickHandler>(hit)) return taker;
    return hit;
  }

 private:
  Engine& _engine;
};

}  // namespace

std::shared_ptr<ScreenLocator> MakeEngineScreenLocator(Engine& engine) {
  return std::make_shared<EngineScreenLocator>(engine);
}

}  // namespace platform
