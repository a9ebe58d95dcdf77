#include "platform/di/Installer.h"

#include "platform/core/GameObject.h"

namespace platform {

std::string MonoInstaller::FieldOrigin(const char* fieldName) const {
  const std::string& type = TypeName().empty() ? std::string("installer") : TypeName();
  return type + " on \"" + gameObject().Path() + "\" (field " + fieldName + ")";
}

void MonoInstaller::ThrowEmptyField(const char* fieldName, const std::string& typeName) const {
  throw CompositionError(FieldOrigin(fieldName) + " is empty: it must name the " + typeName + " to bind");
}

}  // namespace platform
