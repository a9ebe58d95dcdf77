/*
 * Turns a compiler's mangled type name into one fit for messages, by demangling it and then
 * cutting out two namespace prefixes.
 */
#include "platform/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace platform {

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  for (const char* prefix : {"fortfire::", "platform::"}) {
    // Searches again after each cut because template arguments may carry the prefix too.
    for (size_t at = name.find(prefix); at != std::string::npos; at = name.find(prefix))
      name.erase(at, std::char_traits<char>::length(prefix));
  }
  return name;
}

}  // namespace platform
