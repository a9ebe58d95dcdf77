#pragma once
#include <string>
#include <typeindex>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/di/Container.h"

namespace platform {

// A behaviour that binds services when its scene's container is built, before any behaviour of
// the scene is injected or created.
class MonoInstaller : public Behaviour {
 public:
  virtual void InstallBindings(Container& container) = 0;

 protected:
  // Binds the scene object one of this installer's fields names. A field the data left empty
  // is a composition error naming this installer and the field, never a silent null binding.
  //   BindInstanceField(container, _sun, "_sun");
  template <class T> void BindInstanceField(Container& container, const Ref<T>& field, const char* fieldName) {
    if (!field) ThrowEmptyField(fieldName, Container::DisplayName(std::type_index(typeid(T)), TypeNameOf<T>()));
    container.BindInstance<T>(field.Get(), FieldOrigin(fieldName));
  }

 private:
  std::string FieldOrigin(const char* fieldName) const;
  [[noreturn]] void ThrowEmptyField(const char* fieldName, const std::string& typeName) const;
};

}  // namespace platform
