#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/events/Event.h"
#include "platform/ui/HandlerCall.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

class Graphic;

// A pressable element: clicks raise onClick (and the handlers named in its data) while it is
// interactable; its graphic is tinted for the normal, pressed and disabled looks.
class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  static void Describe(Reflect<Button>& r);

  Event<> onClick;

  bool interactable() const { return _interactable; }
  void SetInteractable(bool value);
  // Interactable itself and not locked by a canvas group above.
  bool IsInteractable() const;
  // What a click does, without the pointer (scripts, keyboard).
  void Click();
  // Whether a press at the middle of its rect would reach it, so that a key may stand in for a
  // finger: false while anything drawn over it (an open card, an invisible sheet) would take the
  // press, or while it has no area on screen. True without a rect or an interface system.
  bool IsUncovered() const;

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;

 private:
  void RefreshTint();

  bool _interactable = true;
  Ref<Graphic> _targetGraphic;
  Color _normalColor{1, 1, 1, 1};
  Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::vector<HandlerCall> _onClick;
  bool _pressed = false;
};

}  // namespace platform
