#pragma once
#include "platform/core/Behaviour.h"
#include "platform/data/Reflect.h"
#include "platform/ui/PointerEvents.h"

namespace fortfire {

class InputHandler;

// The invisible full-screen element that hands the finger's press and release to the input
// handler.
class TouchField : public platform::Behaviour, public platform::IPointerDownHandler,
                   public platform::IPointerUpHandler {
 public:
  static void Describe(platform::Reflect<TouchField>& r);
  void OnPointerDown(platform::PointerEventData& data) override;
  void OnPointerUp(platform::PointerEventData& data) override;
  void SetInputHandler(InputHandler* handler);

 private:
  platform::Ref<InputHandler> _inputHandler;
};

}  // namespace fortfire
