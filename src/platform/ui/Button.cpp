/*
 * Turns pointer events into clicks and keeps the graphic's tint in step with the button's state.
 * Pointer down and up only change the pressed look, while the action itself runs through Click,
 * which scripts share. RefreshTint derives the colour afresh from the current state, so it can be
 * called at any moment.
 */
#include "platform/ui/Button.h"

#include "platform/app/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform {

PLATFORM_COMPONENT(Button);

void Button::Describe(Reflect<Button>& r) {
  r.Field("_interactable", &Button::_interactable);
  r.Field("_targetGraphic", &Button::_targetGraphic);
  r.Field("_normalColor", &Button::_normalColor);
  r.Field("_pressedColor", &Button::_pressedColor);
  r.Field("_disabledColor", &Button::_disabledColor);
  r.Field("_onClick", &Button::_onClick);
  r.Property("interactable", &Button::interactable);
}

void Button::Awake() {
  // A graphic named in the data wins; otherwise the one on this object is used, if there is one.
  if (!_targetGraphic) _targetGraphic.Reset(GetComponent<Graphic>());
  RefreshTint();
}

void Button::SetInteractable(bool value) {
  _interactable = value;
  // Without this, a button locked during a press would look pressed when unlocked again.
  if (!value) _pressed = false;
  RefreshTint();
}

bool Button::IsInteractable() const {
  return _interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::Click() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // Handlers added in code run before those named in the data.
  onClick.Raise();
  InvokeAll(_onClick);
}

bool Button::IsUncovered() const {
  const auto* rect = GetComponent<RectTransform>();
  Engine* engine = Engine::Current();
  const auto* ui = engine ? engine->GetModule<UiSystem>() : nullptr;
  if (!rect || !ui) return true;
  const Rect screen = rect->ScreenRect();
  if (screen.width <= 0 || screen.height <= 0) return false;
  // The choice the event system makes for a real press there.
  GameObject* hit = ui->Raycast(screen.center());
  // Compares the object that would handle the click, not the one hit, which may differ from it.
  return hit && FindEventHandler<IPointerClickHandler>(hit) == &gameObject();
}

// Canvas groups above can lock the button at any time, so the look follows every frame.
void Button::Update() { RefreshTint(); }

void Button::OnDisable() {
  _pressed = false;
  RefreshTint();
}

void Button::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  _pressed = true;
  RefreshTint();
}

void Button::OnPointerUp(PointerEventData&) {
  // Not gated by IsInteractable, so a button locked in mid-press still loses its pressed state.
  _pressed = false;
  RefreshTint();
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::RefreshTint() {
  Graphic* graphic = _targetGraphic.Get();
  if (!graphic) return;
  // The disabled look takes precedence over the pressed one.
  if (!IsInteractable()) {
    graphic->SetTint(_disabledColor);
  } else {
    graphic->SetTint(_pressed ? _pressedColor : _normalColor);
  }
}

}  // namespace platform
