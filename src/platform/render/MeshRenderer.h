#pragma once
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/data/Reflect.h"
#include "platform/render/Material.h"
#include "platform/render/MeshData.h"
#include "platform/render/PrimitiveMesh.h"

namespace platform {

// Draws one of the built-in meshes with a material per slot. Slot i colours the mesh's part i;
// a mesh with more parts than materials reuses the last material. Disabled renderers and
// renderers of inactive objects are not drawn.
class MeshRenderer : public Behaviour {
 public:
  MeshRenderer();
  ~MeshRenderer() override;

  PrimitiveType mesh() const { return _mesh; }
  void SetMesh(PrimitiveType type) { _mesh = type; }
  // A mesh built at run time (a loaded model, a fracture piece) drawn in place of the primitive;
  // null goes back to the primitive. Shared, so many pieces or copies can draw one mesh.
  const std::shared_ptr<const MeshData>& runtimeMesh() const { return _runtimeMesh; }
  void SetRuntimeMesh(std::shared_ptr<const MeshData> mesh) { _runtimeMesh = std::move(mesh); }

  // The shared materials, one per slot (entries may be null: drawn white).
  const std::vector<Material*>& materials() const { return _materials; }
  void SetMaterials(std::vector<Material*> list);
  // Replaces one slot, keeping the others; an index past the end grows the list.
  void SetMaterial(int index, Material* material);
  Material* sharedMaterial() const { return _materials.empty() ? nullptr : _materials[0]; }
  // This renderer's own copy of the slot's material, made on first use, so changing its colour
  // (a fade, a tween) touches no other renderer. Null when the slot does not exist.
  Material* MaterialInstance(int index = 0);
  // Shorthand for MaterialInstance(index)->SetColor(color).
  void SetColor(int index, const Color& color);
  // Counts every change of the material list (tests and caches read it).
  int materialsRevision() const { return _materialsRevision; }

  static void Describe(Reflect<MeshRenderer>& r) {
    r.Field("_mesh", &MeshRenderer::_mesh);
    r.Field("_materials", &MeshRenderer::_materials);
  }

 private:
  PrimitiveType _mesh = PrimitiveType::Box;
  std::shared_ptr<const MeshData> _runtimeMesh;
  std::vector<Material*> _materials;
  std::vector<std::unique_ptr<Material>> _instances;  // the copies this renderer owns
  int _materialsRevision = 0;
};

}  // namespace platform
