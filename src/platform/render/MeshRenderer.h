#pragma once
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/MeshData.h"
#include "platform/render/PrimitiveMesh.h"

namespace platform {

template <class T> class Reflect;

// Draws one of the built-in meshes, or a mesh built at run time, with a material per slot.
// Slot i colours the mesh's part i; a mesh with more parts than materials reuses the last
// material. Disabled renderers and renderers of inactive objects are not drawn.
//
// Designer data names a primitive ("_mesh": "Cylinder") or a model's mesh: "_model":
// "models/Jeep" (the whole model as one mesh) or {"path": "models/Jeep", "node": "Turret"}.
// Without "_materials" a model mesh draws in the model's own colours.
class MeshRenderer : public Behaviour {
 public:
  MeshRenderer();
  ~MeshRenderer() override;

  PrimitiveType mesh() const { return _mesh; }
  void SetMesh(PrimitiveType type) { _mesh = type; }
  // A mesh built at run time (a loaded model, a fracture piece) drawn in place of the primitive;
  // null goes back to the primitive. Shared, so many pieces or copies can draw one mesh.
  const std::shared_ptr<const MeshData>& runtimeMesh() const { return _runtimeMesh; }
  void SetRuntimeMesh(std::shared_ptr<const MeshData> mesh);
  // Parts of the mesh drawn (the run-time mesh's slots, else the primitive's parts).
  size_t SlotCount() const;

  // The shared materials, one per slot (entries may be null: drawn white).
  const std::vector<Material*>& materials() const { return _materials; }
  void SetMaterials(std::vector<Material*> list);
  // Replaces one slot, keeping the others; an index past the end grows the list.
  void SetMaterial(int index, Material* material);
  Material* sharedMaterial() const { return _materials.empty() ? nullptr : _materials[0]; }
  // What draws a slot: the renderer's own list (the last entry for later slots), else the
  // materials the run-time mesh came with; null draws white.
  Material* SlotMaterial(size_t slot) const;
  // This renderer's own copy of the slot's material, made on first use, so changing its colour
  // (a fade, a tween) touches no other renderer. The copies die with the renderer. Null when
  // the slot is neither in the list nor a part of the mesh. A model mesh's own colours count
  // as the renderer's list here.
  Material* MaterialInstance(int index = 0);
  // Shorthand for MaterialInstance(index)->SetColor(color).
  void SetColor(int index, const Color& color);
  // Counts every change of the material list (tests and caches read it).
  int materialsRevision() const { return _materialsRevision; }

  // The box around the mesh in its own units, and in the world (from the transform now).
  Bounds localBounds() const;
  Bounds bounds() const;

  static void Describe(Reflect<MeshRenderer>& r);

 private:
  PrimitiveType _mesh = PrimitiveType::Box;
  std::shared_ptr<const MeshData> _runtimeMesh;
  std::vector<Material*> _materials;
  std::vector<std::unique_ptr<Material>> _instances;  // the copies this renderer owns
  int _materialsRevision = 0;
  // The run-time mesh's box, worked out once per mesh.
  mutable const MeshData* _boundsOf = nullptr;
  mutable Bounds _meshBounds;
};

}  // namespace platform
