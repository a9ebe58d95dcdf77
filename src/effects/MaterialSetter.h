#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/Reflect.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace fortfire {

// Swaps one material slot of the mesh on its object (a unit's side colour on a part that is
// not slot 0).
class MaterialSetter : public platform::Behaviour {
 public:
  // Puts `material` into the slot unless it is already there.
  void TrySetMaterial(platform::Material* material);

  static void Describe(platform::Reflect<MaterialSetter>& r) {
    r.Field("_targetMaterialIndex", &MaterialSetter::_targetMaterialIndex);
  }

 private:
  platform::MeshRenderer* MeshRenderer();

  int _targetMaterialIndex = 0;
  platform::Ref<platform::MeshRenderer> _meshRenderer;
};

}  // namespace fortfire
