#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/render/RenderRegistry.h"

namespace platform {

PLATFORM_COMPONENT(MeshRenderer);

MeshRenderer::MeshRenderer() { RenderRegistry<MeshRenderer>::Add(this); }
MeshRenderer::~MeshRenderer() { RenderRegistry<MeshRenderer>::Remove(this); }

void MeshRenderer::SetMaterials(std::vector<Material*> list) {
  _materials = std::move(list);
  ++_materialsRevision;
  // Copies no slot uses any more are dropped (nobody else may hold them).
  std::erase_if(_instances, [this](const std::unique_ptr<Material>& m) {
    return std::find(_materials.begin(), _materials.end(), m.get()) == _materials.end();
  });
}

void MeshRenderer::SetMaterial(int index, Material* material) {
  if (index < 0) return;
  auto list = _materials;
  if (static_cast<size_t>(index) >= list.size()) list.resize(static_cast<size_t>(index) + 1, nullptr);
  list[static_cast<size_t>(index)] = material;
  SetMaterials(std::move(list));
}

Material* MeshRenderer::MaterialInstance(int index) {
  if (index < 0 || static_cast<size_t>(index) >= _materials.size()) return nullptr;
  Material*& slot = _materials[static_cast<size_t>(index)];
  for (auto& own : _instances)
    if (own.get() == slot) return slot;
  _instances.push_back(slot ? slot->Clone() : std::make_unique<Material>());
  slot = _instances.back().get();
  ++_materialsRevision;
  return slot;
}

void MeshRenderer::SetColor(int index, const Color& color) {
  if (Material* m = MaterialInstance(index)) m->SetColor(color);
}

}  // namespace platform
