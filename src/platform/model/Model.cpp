/*
 * Answers lookups on a node tree and turns it into either baked meshes or scene objects. Nodes
 * refer to one another by index into one vector, so placements and paths come from following
 * parent links, and searches from following child lists. MergedMesh and SubtreeMesh both go
 * through Merge and keep the result, which lets SourceOf recognise a mesh later by its address.
 * Instantiate instead keeps the nodes apart: it resolves the start nodes, then Build recurses
 * through their children.
 */
#include "platform/model/Model.h"

#include <map>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

Model::Model(std::string file, std::vector<ModelNode> nodes, std::vector<int> roots,
             std::vector<std::shared_ptr<const MeshData>> meshes, std::vector<std::unique_ptr<Material>> materials)
    : _file(std::move(file)), _nodes(std::move(nodes)), _roots(std::move(roots)), _meshes(std::move(meshes)),
      _materials(std::move(materials)) {}

int Model::FindNode(const std::string& path) const {
  if (path.empty()) return -1;
  if (path.find('/') != std::string::npos) {
    // With a slash in the path, each part is matched only among the children of the node found
    // before it. The first sibling with the name wins. "Jeep/Turret" gives "Jeep" from the roots,
    // then "Turret" from Jeep's children.
    const std::vector<int>* level = &_roots;
    int found = -1;
    size_t start = 0;
    while (start <= path.size()) {
      const size_t end = std::min(path.find('/', start), path.size());
      const std::string part = path.substr(start, end - start);
      found = -1;
      for (int n : *level)
        if (_nodes[static_cast<size_t>(n)].name == part) {
          found = n;
          break;
        }
      if (found < 0) return -1;
      level = &_nodes[static_cast<size_t>(found)].children;
      start = end + 1;
    }
    return found;
  }
  // A stack pops its last entry first, so roots and children are pushed in reverse to be visited
  // in file order, parents before children.
  std::vector<int> stack(_roots.rbegin(), _roots.rend());
  while (!stack.empty()) {
    const int n = stack.back();
    stack.pop_back();
    if (_nodes[static_cast<size_t>(n)].name == path) return n;
    const auto& kids = _nodes[static_cast<size_t>(n)].children;
    stack.insert(stack.end(), kids.rbegin(), kids.rend());
  }
  return -1;
}

std::string Model::NodePath(int node) const {
  std::string path;
  for (int n = node; n >= 0; n = _nodes[static_cast<size_t>(n)].parent)
    path = path.empty() ? _nodes[static_cast<size_t>(n)].name : _nodes[static_cast<size_t>(n)].name + "/" + path;
  return path;
}

namespace {

// Applied to a point from right to left: scale, then rotation, then translation. In another order
// the node's offset would itself be scaled or turned.
Matrix4 LocalMatrix(const ModelNode& n) {
  return glm::translate(Matrix4(1.0f), n.position) * glm::mat4_cast(n.rotation) * glm::scale(Matrix4(1.0f), n.scale);
}

}  // namespace

// Each parent's matrix is multiplied on the left, so the node's own placement acts first and its
// root's last. A negative index gives the identity.
Matrix4 Model::NodeToModelMatrix(int node) const {
  Matrix4 m(1.0f);
  for (int n = node; n >= 0; n = _nodes[static_cast<size_t>(n)].parent)
    m = LocalMatrix(_nodes[static_cast<size_t>(n)]) * m;
  return m;
}

std::shared_ptr<const MeshData> Model::MergedMesh() const {
  if (!_merged) _merged = Merge(_roots, Matrix4(1.0f));
  return _merged;
}

std::shared_ptr<const MeshData> Model::SubtreeMesh(int node) const {
  if (node < 0 || static_cast<size_t>(node) >= _nodes.size()) return nullptr;
  // Relative to the node itself, so a renderer on an object placed like the node draws it there.
  auto& mesh = _subtrees[node];
  // The inverse cancels the node's own placement and everything above it, so the node itself ends
  // up at the identity and its children keep their offsets from it.
  if (!mesh) mesh = Merge({node}, glm::inverse(NodeToModelMatrix(node)));
  return mesh;
}

// Compares addresses, not contents, and makes nothing: a subtree mesh is recognised only once
// SubtreeMesh has made it.
int Model::SourceOf(const MeshData& mesh) const {
  if (_merged.get() == &mesh) return -2;
  for (auto& [node, m] : _subtrees)
    if (m.get() == &mesh) return node;
  return -1;
}

std::shared_ptr<const MeshData> Model::Merge(const std::vector<int>& starts, const Matrix4& base) const {
  struct Slot {
    Material* material;
    std::vector<uint32_t> indices;
  };
  // Indices are gathered per material first, because several nodes can share a material while each
  // slot must be one unbroken run in the final index list.
  std::vector<Slot> slots;
  std::map<Material*, size_t> slotOf;
  auto out = std::make_shared<MeshData>();
  bool anyColors = false;
  std::vector<int> stack(starts.rbegin(), starts.rend());
  while (!stack.empty()) {
    const int n = stack.back();
    stack.pop_back();
    const ModelNode& node = _nodes[static_cast<size_t>(n)];
    // Children are pushed before the mesh check, so an empty node still passes the walk on to the
    // nodes below it.
    stack.insert(stack.end(), node.children.rbegin(), node.children.rend());
    if (node.mesh < 0) continue;
    const MeshData& mesh = *_meshes[static_cast<size_t>(node.mesh)];
    const Matrix4 m = base * NodeToModelMatrix(n);
    // The inverse transpose keeps normals perpendicular under uneven scale. Scaling x by 2 turns
    // the normal (1,1,0) into (0.5,1,0), which still meets the stretched tangent (2,-1,0) at a
    // right angle.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
    const auto first = static_cast<uint32_t>(out->positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
      out->positions.push_back(Vector3(m * Vector4(mesh.positions[i], 1.0f)));
      const Vector3 normal = normalMatrix * mesh.normals[i];
      // A zero normal is kept as it is, since normalizing it would divide by zero.
      out->normals.push_back(glm::length(normal) > 0 ? glm::normalize(normal) : normal);
      // Meshes without colours are filled with white so that colours stay in step with positions;
      // the list is dropped at the end if no mesh had any.
      out->colors.push_back(mesh.colors.empty() ? Color(1, 1, 1, 1) : mesh.colors[i]);
    }
    anyColors = anyColors || !mesh.colors.empty();
    for (size_t s = 0; s < mesh.SlotCount(); ++s) {
      Material* material = s < mesh.materials.size() ? mesh.materials[s] : nullptr;
      auto [it, added] = slotOf.try_emplace(material, slots.size());
      if (added) slots.push_back({material, {}});
      auto& target = slots[it->second].indices;
      const auto [start, count] = mesh.SlotRange(s);
      // Only whole triangles are copied: a slot of 7 indices yields two and leaves the last index
      // out.
      for (uint32_t k = start; k + 3 <= start + count; k += 3) {
        const uint32_t a = first + mesh.indices[k], b = first + mesh.indices[k + 1], c = first + mesh.indices[k + 2];
        // A mirroring placement turns the faces inside out; swapping two corners turns them back.
        if (mirrored) target.insert(target.end(), {a, c, b});
        else target.insert(target.end(), {a, b, c});
      }
    }
  }
  if (!anyColors) out->colors.clear();
  // Joins the slots end to end. Slots of 36 and 12 indices get the starts 0 and 36; a lone slot
  // covers the whole list and needs no start.
  for (Slot& slot : slots) {
    out->slotStarts.push_back(static_cast<uint32_t>(out->indices.size()));
    out->indices.insert(out->indices.end(), slot.indices.begin(), slot.indices.end());
    out->materials.push_back(slot.material);
  }
  if (out->slotStarts.size() <= 1) out->slotStarts.clear();
  return out;
}

std::vector<GameObject*> Model::Instantiate(Transform& parent, const std::string& nodePath) const {
  std::vector<int> starts = _roots;
  if (!nodePath.empty()) {
    const int n = FindNode(nodePath);
    if (n < 0) throw ModelError(_file + ": the model has no node \"" + nodePath + "\"");
    starts = {n};
  }
  std::vector<GameObject*> made;
  for (int n : starts) made.push_back(&Build(n, parent));
  return made;
}

GameObject& Model::Build(int index, Transform& parent) const {
  const ModelNode& node = _nodes[static_cast<size_t>(index)];
  GameObject& go = Engine::Get().CreateObject(node.name, &parent);
  // Set before the recursion below, because each child reads its layer from this object.
  go.SetLayer(parent.gameObject().layer());
  go.transform().SetLocalPosition(node.position);
  go.transform().SetLocalRotation(node.rotation);
  go.transform().SetLocalScale(node.scale);
  if (node.mesh >= 0) go.AddComponent<MeshRenderer>().SetRuntimeMesh(_meshes[static_cast<size_t>(node.mesh)]);
  for (int child : node.children) Build(child, go.transform());
  return go;
}

}  // namespace platform
