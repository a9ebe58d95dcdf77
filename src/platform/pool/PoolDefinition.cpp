/*
 * Ties the keys of a pool's data to its members; `template` is a C++ keyword, so that key fills
 * `prefab`.
 */
#include "platform/pool/PoolDefinition.h"

#include "platform/data/Reflect.h"

namespace platform {

void PoolDefinition::Describe(Reflect<PoolDefinition>& r) {
  r.Field("name", &PoolDefinition::name);
  r.Field("template", &PoolDefinition::prefab);
  r.Field("preload", &PoolDefinition::preload);
}

}  // namespace platform
