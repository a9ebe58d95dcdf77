/*
 * Binds the fields declared in reflection before calling InstallBindings, where binding the same
 * type again replaces the earlier entry.
 */
#include "platform/di/Installer.h"

#include "platform/data/Reflect.h"

namespace platform {

void MonoInstaller::Install(Container& container) {
  if (const TypeInfo* info = ComponentRegistry::Of(*this)) {
    void* object = info->fromComponent(this);
    for (const BoundFieldInfo& field : info->boundFields) field.bind(object, container);
  }
  InstallBindings(container);
}

}  // namespace platform
