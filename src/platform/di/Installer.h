#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/di/Container.h"

namespace platform {

// A behaviour that binds services when its scene's container is built, before any behaviour of
// the scene is injected or created. The scene objects its fields name are declared and bound in
// one place, its reflection:
//   static void Describe(Reflect<EffectsInstaller>& r) {
//     r.BoundField("_sun", &EffectsInstaller::_sun);                          // bound as Sun
//     r.BoundField<CameraShake, IShaker>("_cameraShake", &EffectsInstaller::_cameraShake);
//   }
// Those are bound first; InstallBindings then binds whatever else the installer decides.
class MonoInstaller : public Behaviour {
 public:
  virtual void InstallBindings(Container& container) {}

 protected:
  // Binds the scene object one of this installer's fields names, for bindings that depend on
  // something (BoundField covers the others). A field the data left empty is a composition
  // error naming this installer and the field, never a silent null binding.
  //   BindInstanceField(container, _sun, "_sun");
  template <class T> void BindInstanceField(Container& container, const Ref<T>& field, const char* fieldName) {
    container.BindInstanceField<T>(*this, field, fieldName);
  }

 private:
  friend class Engine;
  // The bound fields its reflection declares, then InstallBindings.
  void Install(Container& container);
};

}  // namespace platform
