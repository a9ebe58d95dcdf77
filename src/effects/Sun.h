#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Light.h"

namespace fortfire {

// The main scene's sun: reads and writes the directional light on its own object.
class Sun : public platform::Behaviour {
 public:
  // The light on this object, looked up on first use; null when there is none.
  platform::Light* Light();
  float Intencity();
  void SetIntencity(float value);
  platform::Color Color();
  void SetColor(const platform::Color& value);


 private:
  platform::Ref<platform::Light> _light;
};

}  // namespace fortfire
