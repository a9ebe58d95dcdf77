/*
 * Shows or hides the display model and puts a skin's material on the meshes below this object.
 */
#include "ui/SkinPreview.h"

#include "effects/Extensions.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace fortfire {

PLATFORM_COMPONENT(SkinPreview);

void SkinPreview::SetShown(bool shown) {
  if (auto* model = _model.Get()) model->SetActive(shown);
}

bool SkinPreview::IsShown() const {
  auto* model = _model.Get();
  return model && model->activeSelf();
}

void SkinPreview::SetSkinMaterial(platform::Material* material) {
  _material = material;
  // Null is remembered for SkinMaterial(), but the meshes keep what they wear.
  if (!material) return;
  for (auto* renderer : gameObject().GetComponentsInChildren<platform::MeshRenderer>(true))
    Extensions::SetMaterial(*renderer, 0, material);
}

}  // namespace fortfire
