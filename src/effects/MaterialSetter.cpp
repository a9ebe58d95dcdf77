#include "effects/Extensions.h"
#include "effects/MaterialSetter.h"

#include "platform/core/GameObject.h"

namespace fortfire {

PLATFORM_COMPONENT(MaterialSetter);

platform::MeshRenderer* MaterialSetter::MeshRenderer() {
  if (!_meshRenderer) _meshRenderer = GetComponent<platform::MeshRenderer>();
  return _meshRenderer.Get();
}

void MaterialSetter::TrySetMaterial(platform::Material* material) {
  auto* mesh = MeshRenderer();
  if (!mesh) return;
  const auto& slots = mesh->materials();
  const auto index = static_cast<size_t>(_targetMaterialIndex);
  if (_targetMaterialIndex >= 0 && index < slots.size() && slots[index] == material) return;
  // The renderer copies the list, puts the material into the slot and takes the list back.
  Extensions::SetMaterial(*mesh, _targetMaterialIndex, material);
}

}  // namespace fortfire
