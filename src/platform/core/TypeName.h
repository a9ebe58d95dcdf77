#pragma once
#include <string>
#include <typeinfo>

namespace platform {

// A readable type name for messages ("LevelsManager", not "N8fortfire13LevelsManagerE").
std::string ReadableTypeName(const std::type_info& type);
template <class T> std::string TypeNameOf() { return ReadableTypeName(typeid(T)); }

}  // namespace platform
