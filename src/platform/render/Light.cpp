/*
 * Lights join a registry when constructed and leave it when destroyed; both lookups scan it afresh
 * on each call, so changes to a light show at once.
 */
#include "platform/render/Light.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderRegistry.h"

namespace platform {

PLATFORM_COMPONENT(Light);

Light::Light() { RenderRegistry<Light>::Add(this); }
Light::~Light() { RenderRegistry<Light>::Remove(this); }

// Intensity is not checked here, so a sun at 0 is still returned, unlike lamps.
Light* Light::Main() {
  for (Light* l : RenderRegistry<Light>::All())
    if (l->type() == LightType::Directional && l->enabled() && l->gameObject().activeInHierarchy() &&
        !l->IsDestroyRequested())
      return l;
  return nullptr;
}

std::vector<Light*> Light::PointLights() {
  std::vector<Light*> out;
  for (Light* l : RenderRegistry<Light>::All())
    if (l->type() == LightType::Point && l->enabled() && l->gameObject().activeInHierarchy() &&
        !l->IsDestroyRequested() && l->intensity() > 0)
      out.push_back(l);
  return out;
}

}  // namespace platform
