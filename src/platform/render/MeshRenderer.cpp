/*
 * Holds what one object is drawn with: a primitive, or a run-time mesh that takes its place while
 * set, and the materials for its parts. `_materials` points at materials owned elsewhere or at
 * this renderer's copies in `_instances`; MaterialInstance makes those copies and SetMaterials
 * frees the ones no longer listed. Both raise `_materialsRevision` when they change the list, so a
 * cache can compare numbers instead of lists.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/data/Reflect.h"
#include "platform/model/ModelMeshCodec.h"
#include "platform/render/RenderRegistry.h"

namespace platform {

PLATFORM_COMPONENT(MeshRenderer);

void MeshRenderer::Describe(Reflect<MeshRenderer>& r) {
  r.Field("_mesh", &MeshRenderer::_mesh);
  r.Field("_model", &MeshRenderer::_runtimeMesh);
  r.Field("_materials", &MeshRenderer::_materials);
}

MeshRenderer::MeshRenderer() { RenderRegistry<MeshRenderer>::Add(this); }
MeshRenderer::~MeshRenderer() { RenderRegistry<MeshRenderer>::Remove(this); }

void MeshRenderer::SetRuntimeMesh(std::shared_ptr<const MeshData> mesh) {
  _runtimeMesh = std::move(mesh);
  // Comparing addresses alone would not do: a new mesh may be allocated where a freed one stood,
  // and the old box would then be kept for it.
  _boundsOf = nullptr;
}

size_t MeshRenderer::SlotCount() const {
  return _runtimeMesh ? _runtimeMesh->SlotCount() : PrimitiveMesh::Get(_mesh).subMeshes().size();
}

void MeshRenderer::SetMaterials(std::vector<Material*> list) {
  // The new list must be in place before the clean-up below, which searches it. A pointer got
  // earlier from MaterialInstance dangles once its material has left the list.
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
  // Setting index 3 on a list of one leaves null at 1 and 2, so those slots stop reusing the last
  // material.
  if (static_cast<size_t>(index) >= list.size()) list.resize(static_cast<size_t>(index) + 1, nullptr);
  list[static_cast<size_t>(index)] = material;
  SetMaterials(std::move(list));
}

Material* MeshRenderer::SlotMaterial(size_t slot) const {
  // With two materials, slots 2 and up all get entry 1. A null entry is returned as it is; the
  // mesh's own materials count only when this list is empty.
  if (!_materials.empty()) return _materials[std::min(slot, _materials.size() - 1)];
  if (_runtimeMesh && !_runtimeMesh->materials.empty()) {
    const auto& own = _runtimeMesh->materials;
    return own[std::min(slot, own.size() - 1)];
  }
  return nullptr;
}

Material* MeshRenderer::MaterialInstance(int index) {
  if (index < 0) return nullptr;
  // A model mesh drawn in its own colours: those become this renderer's list first, so the
  // copy starts from the colour on screen.
  if (_materials.empty() && _runtimeMesh && !_runtimeMesh->materials.empty()) {
    _materials = _runtimeMesh->materials;
    ++_materialsRevision;
  }
  const auto wanted = static_cast<size_t>(index);
  // The list may be longer or shorter than the mesh has parts; an index within either is accepted.
  if (wanted >= std::max(_materials.size(), SlotCount())) return nullptr;
  // A later slot drawn with the list's last material gets its own entry first.
  if (wanted >= _materials.size()) {
    // Slots in between are filled too and keep their look: list {A} with index 2 becomes {A, A,
    // A}. This has to come before `slot` is taken below, as growing the vector can move its
    // elements.
    _materials.resize(wanted + 1, _materials.empty() ? nullptr : _materials.back());
    ++_materialsRevision;
  }
  Material*& slot = _materials[static_cast<size_t>(index)];
  for (auto& own : _instances)
    if (own.get() == slot) return slot;
  // A null slot starts from a default Material, which is white, the colour it was drawn in before.
  _instances.push_back(slot ? slot->Clone() : std::make_unique<Material>());
  slot = _instances.back().get();
  ++_materialsRevision;
  return slot;
}

void MeshRenderer::SetColor(int index, const Color& color) {
  if (Material* m = MaterialInstance(index)) m->SetColor(color);
}

Bounds MeshRenderer::localBounds() const {
  if (_runtimeMesh) {
    if (_boundsOf != _runtimeMesh.get()) {
      _meshBounds = Bounds::FromMinMax(_runtimeMesh->BoundsMin(), _runtimeMesh->BoundsMax());
      _boundsOf = _runtimeMesh.get();
    }
    return _meshBounds;
  }
  return Bounds{Vector3(0.0f), PrimitiveMesh::Get(_mesh).extents()};
}

Bounds MeshRenderer::bounds() const { return localBounds().Transformed(transform().localToWorldMatrix()); }

}  // namespace platform
