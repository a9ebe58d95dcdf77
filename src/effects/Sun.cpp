/*
 * Forwards intensity and colour to a light that is found on first use and then kept. Without a
 * light, reads give defaults and writes do nothing.
 */
#include "effects/Sun.h"

#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"

namespace fortfire {

PLATFORM_COMPONENT(Sun);

platform::Light* Sun::Light() {
  // While none is found, each call looks again.
  if (!_light) _light = GetComponent<platform::Light>();
  return _light.Get();
}

float Sun::Intencity() {
  auto* light = Light();
  return light ? light->intensity() : 0.0f;
}

void Sun::SetIntencity(float value) {
  if (auto* light = Light()) light->SetIntensity(value);
}

platform::Color Sun::Color() {
  auto* light = Light();
  return light ? light->color() : platform::Color();
}

void Sun::SetColor(const platform::Color& value) {
  if (auto* light = Light()) light->SetColor(value);
}

}  // namespace fortfire
