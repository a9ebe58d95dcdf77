#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/render/MeshData.h"

namespace platform {

class GameObject;
class Transform;

// A model file that cannot be used; the message names the file and what is wrong.
class ModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One node of a model's hierarchy, in the game's axes (x right, y up, z forward).
struct ModelNode {
  std::string name;
  Vector3 position{0.0f};
  Quaternion rotation = kIdentityRotation;
  Vector3 scale{1.0f};
  int mesh = -1;              // index into meshes(), -1 for an empty node
  std::vector<int> children;  // indices into nodes()
  int parent = -1;
};

// A unit or a piece of scenery made in a modelling tool: meshes with a material per slot and
// the node hierarchy that places them. Loaded once per file (ModelLibrary) and shared; its
// meshes and materials live as long as any renderer draws them.
class Model {
 public:
  Model(std::string file, std::vector<ModelNode> nodes, std::vector<int> roots,
        std::vector<std::shared_ptr<const MeshData>> meshes, std::vector<std::unique_ptr<Material>> materials);

  const std::string& file() const { return _file; }
  const std::vector<ModelNode>& nodes() const { return _nodes; }
  const std::vector<int>& roots() const { return _roots; }
  const std::vector<std::shared_ptr<const MeshData>>& meshes() const { return _meshes; }
  const std::vector<std::unique_ptr<Material>>& materials() const { return _materials; }

  // A node by its path of names from a root ("Jeep/Turret"), or by a bare name anywhere in
  // the hierarchy (the first in depth-first order); -1 when there is none.
  int FindNode(const std::string& path) const;
  // The node's names from its root, "Jeep/Turret".
  std::string NodePath(int node) const;
  // The node's placement relative to its root's parent.
  Matrix4 NodeToModelMatrix(int node) const;

  // The whole model as one mesh in model units (every node's placement baked in), one slot
  // per material; made on first use.
  std::shared_ptr<const MeshData> MergedMesh() const;
  // The mesh of one node and the nodes below it, placed relative to that node; made once.
  std::shared_ptr<const MeshData> SubtreeMesh(int node) const;
  // The node whose SubtreeMesh this is, -2 for MergedMesh, -1 for a mesh not made here.
  int SourceOf(const MeshData& mesh) const;

  // Builds the hierarchy as scene objects under `parent`, named after the nodes, each node with
  // a mesh getting a MeshRenderer drawing it. With a node path, only that node and the ones
  // below it. Objects take the parent's layer. Returns the objects made for the root nodes.
  // Throws ModelError for a node path the model does not have.
  std::vector<GameObject*> Instantiate(Transform& parent, const std::string& nodePath = "") const;

 private:
  std::shared_ptr<const MeshData> Merge(const std::vector<int>& starts, const Matrix4& base) const;
  GameObject& Build(int node, Transform& parent) const;

  std::string _file;
  std::vector<ModelNode> _nodes;
  std::vector<int> _roots;
  std::vector<std::shared_ptr<const MeshData>> _meshes;
  std::vector<std::unique_ptr<Material>> _materials;
  mutable std::shared_ptr<const MeshData> _merged;
  mutable std::map<int, std::shared_ptr<const MeshData>> _subtrees;
};

// A model, or one node of it with the nodes below (node -1: the whole model).
struct ModelPart {
  std::shared_ptr<const Model> model;
  int node = -1;
};

}  // namespace platform
