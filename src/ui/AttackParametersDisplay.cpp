/*
 * Turns the aim's whole-number angle and power into text. DisplayParameters passes each value to
 * its own setter, which rewrites its text only when the number differs from the one last stored.
 */
#include "ui/AttackParametersDisplay.h"

#include "platform/data/Reflect.h"
#include "platform/ui/Text.h"

namespace fortfire {

PLATFORM_COMPONENT(AttackParametersDisplay);

void AttackParametersDisplay::Describe(platform::Reflect<AttackParametersDisplay>& r) {
  r.Base<UIPanel>();
  r.Field("_angleText", &AttackParametersDisplay::_angleText);
  r.Field("_powerText", &AttackParametersDisplay::_powerText);
  r.Field("_anglePostfix", &AttackParametersDisplay::_anglePostfix);
  r.Field("_powerPostfix", &AttackParametersDisplay::_powerPostfix);
  r.Property("Angle", &AttackParametersDisplay::Angle);
  r.Property("Power", &AttackParametersDisplay::Power);
}

void AttackParametersDisplay::SetAngle(int value) {
  if (value == _angle) return;
  // With the default postfix, 45 is shown as "45°".
  if (auto* text = _angleText.Get()) text->SetText(std::to_string(value) + _anglePostfix);
  // Stored even when no text is attached, so Angle still reports the latest aim; the power setter
  // works the same way.
  _angle = value;
}

void AttackParametersDisplay::SetPower(int value) {
  if (value == _power) return;
  if (auto* text = _powerText.Get()) text->SetText(std::to_string(value) + _powerPostfix);
  _power = value;
}

void AttackParametersDisplay::DisplayParameters(int angle, int power) {
  SetAngle(angle);
  SetPower(power);
}

}  // namespace fortfire
