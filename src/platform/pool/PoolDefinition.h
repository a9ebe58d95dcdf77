#pragma once
#include <string>

#include "platform/data/Prefab.h"

namespace platform {

template <class T> class Reflect;

// One pool as the designers define it: a name, the template and how many to make up front.
// In data: {"name": "Shells", "template": "projectiles/Shell", "preload": 20}.
struct PoolDefinition {
  std::string name;
  Prefab prefab;
  int preload = 0;
  static void Describe(Reflect<PoolDefinition>& r);
};

}  // namespace platform
