#pragma once
#include <string>

namespace platform {

class GameObject;

// Calls the handler named `name` (declared with Reflect::Handler) on every component of the
// object that has one. Returns how many were called.
int InvokeNamedHandler(GameObject& object, const std::string& name);

}  // namespace platform
