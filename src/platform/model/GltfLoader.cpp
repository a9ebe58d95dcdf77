/*
 * Loads a glTF file into a Model, changing its right-handed axes to the engine's by mirroring x.
 * The file is parsed first, then a Reader turns accessors into plain arrays after checking their
 * bounds, primitives become slots of merged meshes, and nodes become poses in a checked hierarchy.
 * Mesh slots hold plain pointers to materials that MaterialTable owns until they are handed to the
 * Model. Bad data found on the way ends the load with a ModelError that names the file and the
 * place.
 */
#include "platform/model/GltfLoader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>

namespace platform {

namespace {

// Textures play no part in the look, so their pictures are never decoded.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  // True reports success, so parsing goes on without the picture.
  return true;
}

// The sRGB curve: a straight piece near black, then a power. Linear 0.5 becomes about 0.735, and
// values outside 0 to 1 are clamped first.
float ToDisplay(double linear) {
  const double v = std::clamp(linear, 0.0, 1.0);
  return static_cast<float>(v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055);
}

// Reads accessors as flat arrays for the functions below. Indices found in the file are checked
// before use, since tinygltf's parsed model may still point at things that do not exist.
class Reader {
 public:
  Reader(const std::string& file, const tinygltf::Model& gltf) : _file(file), _gltf(gltf) {}

  // Marked noreturn so that functions with a result may end in a call to it.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw ModelError(_file + ": " + where + ": " + what);
  }

  // Every element of an accessor as floats (normalised integers become 0..1).
  std::vector<float> Floats(int index, int wantComponents, const std::string& where) const {
    const tinygltf::Accessor& a = Accessor(index, where);
    const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    // Zero for wantComponents accepts any number, which COLOR_0 needs as it may have three or
    // four.
    if (wantComponents > 0 && components != wantComponents)
      Fail(where, "expected " + std::to_string(wantComponents) + " components, found " + std::to_string(components));
    std::vector<float> out;
    out.reserve(a.count * static_cast<size_t>(components));
    ForEach(a, where, [&](const unsigned char* p) {
      for (int c = 0; c < components; ++c) out.push_back(Component(a, p, c, where));
    });
    return out;
  }

  std::vector<uint32_t> Indices(int index, const std::string& where) const {
    const tinygltf::Accessor& a = Accessor(index, where);
    if (a.type != TINYGLTF_TYPE_SCALAR) Fail(where, "indices must be scalars");
    std::vector<uint32_t> out;
    out.reserve(a.count);
    ForEach(a, where, [&](const unsigned char* p) {
      switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out.push_back(*p); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          uint16_t v;
          // Copied byte by byte, since p may not be aligned for a direct read.
          std::memcpy(&v, p, 2);
          out.push_back(v);
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
          uint32_t v;
          std::memcpy(&v, p, 4);
          out.push_back(v);
          break;
        }
        default: Fail(where, "indices must be unsigned bytes, shorts or ints");
      }
    });
    return out;
  }

  size_t Count(int index, const std::string& where) const { return Accessor(index, where).count; }

 private:
  const tinygltf::Accessor& Accessor(int index, const std::string& where) const {
    if (index < 0 || static_cast<size_t>(index) >= _gltf.accessors.size())
      Fail(where, "accessor " + std::to_string(index) + " does not exist");
    const tinygltf::Accessor& a = _gltf.accessors[static_cast<size_t>(index)];
    // A sparse accessor keeps replacement values elsewhere, which ForEach would not see.
    if (a.sparse.isSparse) Fail(where, "sparse accessors are not supported");
    return a;
  }

  // Calls f with the address of each element, after checking the whole range once. Accessor, view
  // and buffer are followed in turn, and f may rely on a full element being readable at its
  // pointer.
  template <class F>
  void ForEach(const tinygltf::Accessor& a, const std::string& where, F&& f) const {
    if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= _gltf.bufferViews.size())
      Fail(where, "the accessor has no buffer view");
    const tinygltf::BufferView& view = _gltf.bufferViews[static_cast<size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= _gltf.buffers.size())
      Fail(where, "the buffer view has no buffer");
    const std::vector<unsigned char>& data = _gltf.buffers[static_cast<size_t>(view.buffer)].data;
    // The view's own spacing when vertex data is interleaved, else the packed element size; not
    // positive when the layout is invalid.
    const int stride = a.ByteStride(view);
    const int elementSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType)) *
                            tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    if (stride <= 0 || elementSize <= 0) Fail(where, "the accessor's element layout is invalid");
    // Must come before the next lines, where count - 1 would wrap round for zero.
    if (a.count == 0) return;
    const size_t start = view.byteOffset + a.byteOffset;
    // The last element needs no padding after it: three elements of 12 bytes at a stride of 16 end
    // at 2 * 16 + 12 = 44, not 48.
    const size_t last = start + (a.count - 1) * static_cast<size_t>(stride) + static_cast<size_t>(elementSize);
    // Both limits are needed, because the view's length is itself a number from the file and may
    // exceed the data.
    if (last > view.byteOffset + view.byteLength || last > data.size())
      Fail(where, "the accessor reads past the end of its buffer");
    for (size_t i = 0; i < a.count; ++i) f(data.data() + start + i * static_cast<size_t>(stride));
  }

  float Component(const tinygltf::Accessor& a, const unsigned char* p, int c, const std::string& where) const {
    switch (a.componentType) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float v;
        std::memcpy(&v, p + c * 4, 4);
        return v;
      }
      // A normalised 255 becomes 1.0; without the flag it stays 255.0.
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return a.normalized ? p[c] / 255.0f : p[c];
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t v;
        std::memcpy(&v, p + c * 2, 2);
        return a.normalized ? v / 65535.0f : v;
      }
      default: Fail(where, "values must be floats or normalised unsigned bytes or shorts");
    }
  }

  // References only: the file name and the parsed model must outlive the Reader.
  const std::string& _file;
  const tinygltf::Model& _gltf;
};

// glTF gives the base colour in linear light, so r, g and b are converted for display. Alpha is a
// coverage and not a light value, so it is only clamped.
std::unique_ptr<Material> MakeMaterial(const tinygltf::Material& m) {
  const auto& f = m.pbrMetallicRoughness.baseColorFactor;
  Color c(1, 1, 1, 1);
  if (f.size() == 4)
    c = {ToDisplay(f[0]), ToDisplay(f[1]), ToDisplay(f[2]), static_cast<float>(std::clamp(f[3], 0.0, 1.0))};
  if (m.alphaMode != "BLEND") c.a = 1.0f;  // opaque and cut-out materials ignore alpha
  auto out = std::make_unique<Material>(c, m.extensions.count("KHR_materials_unlit") > 0);
  out->SetIdentity(m.name, "");
  return out;
}

// Flat normals for a mesh that has none: every triangle gets its own corners.
void MakeFlat(MeshData& mesh, size_t firstIndex) {
  // A shared vertex can hold just one normal, so corners are copied: a quad of four vertices and
  // six indices becomes six vertices. The mesh's arrays are replaced whole, so only triangles from
  // firstIndex on remain.
  MeshData flat;
  for (size_t k = firstIndex; k + 2 < mesh.indices.size(); k += 3) {
    const uint32_t i[3] = {mesh.indices[k], mesh.indices[k + 1], mesh.indices[k + 2]};
    const Vector3 a = mesh.positions[i[0]], b = mesh.positions[i[1]], c = mesh.positions[i[2]];
    Vector3 n = glm::cross(b - a, c - a);
    // A triangle without area has no direction, and normalising a zero vector would give NaN; it
    // gets an upward normal.
    n = glm::length(n) > 0 ? glm::normalize(n) : Vector3(0, 1, 0);
    for (uint32_t v : i) {
      flat.indices.push_back(static_cast<uint32_t>(flat.positions.size()));
      flat.positions.push_back(mesh.positions[v]);
      flat.normals.push_back(n);
      if (!mesh.colors.empty()) flat.colors.push_back(mesh.colors[v]);
    }
  }
  mesh.positions = std::move(flat.positions);
  mesh.normals = std::move(flat.normals);
  mesh.colors = std::move(flat.colors);
  mesh.indices = std::move(flat.indices);
}

// The file parsed by tinygltf (pictures skipped), or a ModelError saying why it cannot be read.
tinygltf::Model ParseFile(const std::string& file) {
  tinygltf::TinyGLTF gltfLoader;
  gltfLoader.SetImageLoader(&SkipImage, nullptr);
  tinygltf::Model gltf;
  std::string error, warning;
  // Checked ahead of parsing so that a missing file gets its own message.
  if (!std::filesystem::is_regular_file(file)) throw ModelError(file + ": the model file does not exist");
  // An exact match: any other ending is read as JSON text.
  const bool binary = std::filesystem::path(file).extension() == ".glb";
  const bool ok = binary ? gltfLoader.LoadBinaryFromFile(&gltf, &error, &warning, file)
                         : gltfLoader.LoadASCIIFromFile(&gltf, &error, &warning, file);
  if (!ok) {
    std::string why = error.empty() ? warning : error;
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    throw ModelError(file + ": not a readable glTF 2.0 model: " + (why.empty() ? "unknown reason" : why));
  }
  return gltf;
}

// The file's materials, and glTF's default one (plain white) added the first time a primitive
// names none.
class MaterialTable {
 public:
  // Keeps the file's order, so a primitive's material index is also the position in the list.
  explicit MaterialTable(const tinygltf::Model& gltf) {
    for (const auto& m : gltf.materials) _materials.push_back(MakeMaterial(m));
  }

  Material* For(int index, const Reader& read, const std::string& where) {
    if (index >= 0) {
      if (static_cast<size_t>(index) >= _materials.size())
        read.Fail(where, "material " + std::to_string(index) + " does not exist");
      return _materials[static_cast<size_t>(index)].get();
    }
    // Added behind the file's own materials, which keeps their indices valid. The pointers given
    // out earlier survive the growth of the list, since only the unique_ptrs move.
    if (!_fallback) {
      _materials.push_back(std::make_unique<Material>());
      _fallback = _materials.back().get();
    }
    return _fallback;
  }

  // Leaves the table empty, so it comes after the last call to For. The materials keep their
  // addresses.
  std::vector<std::unique_ptr<Material>> Take() { return std::move(_materials); }

 private:
  std::vector<std::unique_ptr<Material>> _materials;
  Material* _fallback = nullptr;
};

// One triangle primitive in the game's axes: mirrored in x, its winding turned back, colours
// made display values, and flat normals when it has none.
MeshData ReadPrimitive(const Reader& read, const tinygltf::Primitive& p, const std::string& where) {
  // -1 is a mode left unset, and glTF's default is triangles.
  if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1)
    read.Fail(where, "only triangle lists are supported (mode " + std::to_string(p.mode) + ")");
  const auto pos = p.attributes.find("POSITION");
  if (pos == p.attributes.end()) read.Fail(where, "it has no POSITION attribute");
  const std::vector<float> positions = read.Floats(pos->second, 3, where + " POSITION");
  const size_t count = positions.size() / 3;
  std::vector<float> normals, colors;
  int colorComponents = 0;
  if (auto it = p.attributes.find("NORMAL"); it != p.attributes.end()) {
    normals = read.Floats(it->second, 3, where + " NORMAL");
    if (normals.size() != positions.size()) read.Fail(where, "NORMAL and POSITION counts differ");
  }
  if (auto it = p.attributes.find("COLOR_0"); it != p.attributes.end()) {
    colors = read.Floats(it->second, 0, where + " COLOR_0");
    // Derived from the totals. The product is compared as well because the division drops a
    // remainder: four vertices with five RGB colours give 15 / 4 = 3, but 3 * 4 is not 15.
    colorComponents = count ? static_cast<int>(colors.size() / count) : 0;
    if ((colorComponents != 3 && colorComponents != 4) ||
        colors.size() != count * static_cast<size_t>(colorComponents))
      read.Fail(where, "COLOR_0 must hold three or four components per vertex");
  }
  std::vector<uint32_t> indices;
  if (p.indices >= 0) {
    indices = read.Indices(p.indices, where + " indices");
  } else {
    // Without indices the vertices form triangles in the order they stand.
    for (uint32_t i = 0; i < count; ++i) indices.push_back(i);
  }
  // Both index checks come before the loops below, which read three indices at a time and use them
  // on the vertex arrays unchecked.
  if (indices.size() % 3 != 0) read.Fail(where, "the index count is not a multiple of three");
  for (uint32_t i : indices)
    if (i >= count)
      read.Fail(where, "index " + std::to_string(i) + " is past the " + std::to_string(count) + " vertices");

  MeshData part;
  for (size_t v = 0; v < count; ++v) {
    part.positions.push_back({-positions[v * 3], positions[v * 3 + 1], positions[v * 3 + 2]});
    if (!normals.empty()) part.normals.push_back({-normals[v * 3], normals[v * 3 + 1], normals[v * 3 + 2]});
    if (!colors.empty()) {
      const float* c = &colors[v * static_cast<size_t>(colorComponents)];
      // Only r, g and b are converted; alpha is passed on as read, or 1 when the colour has three
      // components.
      part.colors.push_back({ToDisplay(c[0]), ToDisplay(c[1]), ToDisplay(c[2]), colorComponents == 4 ? c[3] : 1.0f});
    }
  }
  // Mirroring x turns the winding round; swapping two corners keeps faces facing out.
  for (size_t k = 0; k < indices.size(); k += 3)
    part.indices.insert(part.indices.end(), {indices[k], indices[k + 2], indices[k + 1]});
  // Has to follow the mirroring and the corner swap: MakeFlat takes the normal from the corner
  // order, and the old order on mirrored positions would point it inwards.
  if (normals.empty()) MakeFlat(part, 0);
  return part;
}

// Adds a primitive to its mesh as the next slot; its vertices follow the ones already there.
void AppendSlot(MeshData& mesh, MeshData& part, Material* material) {
  // The base and the slot start are taken before anything is appended. With 24 vertices already
  // there, the part's index 0 becomes 24.
  const auto base = static_cast<uint32_t>(mesh.positions.size());
  mesh.slotStarts.push_back(static_cast<uint32_t>(mesh.indices.size()));
  for (uint32_t i : part.indices) mesh.indices.push_back(base + i);
  mesh.positions.insert(mesh.positions.end(), part.positions.begin(), part.positions.end());
  mesh.normals.insert(mesh.normals.end(), part.normals.begin(), part.normals.end());
  if (!part.colors.empty() || !mesh.colors.empty()) {
    // Colours are kept for all vertices or for none. When one side has them, the earlier vertices
    // or the new part are filled with white, which keeps colours in step with positions.
    mesh.colors.resize(base, Color(1, 1, 1, 1));
    if (part.colors.empty()) part.colors.assign(part.positions.size(), Color(1, 1, 1, 1));
    mesh.colors.insert(mesh.colors.end(), part.colors.begin(), part.colors.end());
  }
  // One material per slot, in the order of slotStarts.
  mesh.materials.push_back(material);
}

// A glTF mesh: one slot per primitive (a mesh of one primitive keeps no slot list).
std::shared_ptr<const MeshData> ReadMesh(const Reader& read, const tinygltf::Mesh& gm, size_t index,
                                         MaterialTable& materials) {
  auto mesh = std::make_shared<MeshData>();
  for (size_t pi = 0; pi < gm.primitives.size(); ++pi) {
    const tinygltf::Primitive& p = gm.primitives[pi];
    const std::string where =
        "mesh \"" + gm.name + "\" (" + std::to_string(index) + ") primitive " + std::to_string(pi);
    MeshData part = ReadPrimitive(read, p, where);
    AppendSlot(*mesh, part, materials.For(p.material, read, where));
  }
  // A single slot starts at index 0 and covers the whole mesh, so its start says nothing; its
  // material stays in the list.
  if (mesh->slotStarts.size() <= 1) mesh->slotStarts.clear();
  return mesh;
}

// A node's pose in the game's axes, from its matrix or its translation, rotation and scale.
void ReadPose(const Reader& read, const tinygltf::Node& g, const std::string& where, ModelNode& n) {
  Vector3 t(0.0f), s(1.0f);
  glm::dquat r(1, 0, 0, 0);
  if (g.matrix.size() == 16) {
    glm::dmat4 m;
    // glTF stores the matrix column by column, as glm does: element 12 is column 3, row 0, the x
    // of the translation.
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) m[c][row] = g.matrix[static_cast<size_t>(c * 4 + row)];
    glm::dvec3 scale, translation, skew;
    glm::dvec4 perspective;
    // Skew and perspective are split off and dropped, since the node keeps only position, rotation
    // and scale.
    if (!glm::decompose(m, scale, r, translation, skew, perspective))
      read.Fail(where, "its matrix cannot be taken apart");
    t = Vector3(translation);
    s = Vector3(scale);
  } else {
    if (g.translation.size() == 3) t = Vector3(g.translation[0], g.translation[1], g.translation[2]);
    // glTF writes x, y, z, w, while the glm constructor takes w first.
    if (g.rotation.size() == 4) r = glm::dquat(g.rotation[3], g.rotation[0], g.rotation[1], g.rotation[2]);
    if (g.scale.size() == 3) s = Vector3(g.scale[0], g.scale[1], g.scale[2]);
  }
  // The mirror of x: positions flip x; rotations keep x and turn y and z round.
  n.position = {-t.x, t.y, t.z};
  // A turn of 90 degrees about y thus becomes -90 about y, while a turn about x is unchanged.
  n.rotation = glm::normalize(Quaternion(static_cast<float>(r.w), static_cast<float>(r.x), static_cast<float>(-r.y),
                                         static_cast<float>(-r.z)));
  // Mirroring along an axis does not alter scale along the axes.
  n.scale = s;
}

// The node hierarchy: names, meshes, poses and children, each node with one parent at most.
std::vector<ModelNode> ReadNodes(const Reader& read, const tinygltf::Model& gltf, size_t meshCount) {
  // Created at full size at once, because a node sets the parent of its children, which may come
  // later in the list.
  std::vector<ModelNode> nodes(gltf.nodes.size());
  for (size_t i = 0; i < gltf.nodes.size(); ++i) {
    const tinygltf::Node& g = gltf.nodes[i];
    ModelNode& n = nodes[i];
    const std::string where = "node " + std::to_string(i);
    n.name = g.name.empty() ? "Node" + std::to_string(i) : g.name;
    if (g.mesh >= 0 && static_cast<size_t>(g.mesh) >= meshCount)
      read.Fail(where, "mesh " + std::to_string(g.mesh) + " does not exist");
    n.mesh = g.mesh;
    ReadPose(read, g, where, n);
    for (int child : g.children) {
      if (child < 0 || static_cast<size_t>(child) >= gltf.nodes.size())
        read.Fail(where, "child " + std::to_string(child) + " does not exist");
      // A parent already set means that another node, or this one, has listed the child before. A
      // node listing itself is refused here too.
      if (nodes[static_cast<size_t>(child)].parent >= 0 || static_cast<size_t>(child) == i)
        read.Fail(where, "node " + std::to_string(child) + " has more than one parent");
      nodes[static_cast<size_t>(child)].parent = static_cast<int>(i);
      n.children.push_back(child);
    }
  }
  return nodes;
}

// The shown scene's roots, else every node without a parent.
std::vector<int> SceneRoots(const Reader& read, const tinygltf::Model& gltf, const std::vector<ModelNode>& nodes) {
  std::vector<int> roots;
  // The file's default scene, else the first one, else -1. With -1 or a number past the end, the
  // roots are the nodes without a parent.
  const int scene = gltf.defaultScene >= 0 ? gltf.defaultScene : (gltf.scenes.empty() ? -1 : 0);
  if (scene >= 0 && static_cast<size_t>(scene) < gltf.scenes.size()) {
    for (int n : gltf.scenes[static_cast<size_t>(scene)].nodes) {
      if (n < 0 || static_cast<size_t>(n) >= nodes.size())
        read.Fail("scene " + std::to_string(scene), "node " + std::to_string(n) + " does not exist");
      roots.push_back(n);
    }
  } else {
    for (size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].parent < 0) roots.push_back(static_cast<int>(i));
  }
  return roots;
}

// A cycle leaves nodes that no root reaches and makes walks endless: refuse it.
void RefuseCycles(const Reader& read, const std::vector<ModelNode>& nodes) {
  for (size_t i = 0; i < nodes.size(); ++i) {
    size_t steps = 0;
    // Without a cycle, a chain of parents has fewer steps than there are nodes. Among three nodes
    // it has two at most, so reaching a fourth step proves a loop.
    for (int p = nodes[i].parent; p >= 0; p = nodes[static_cast<size_t>(p)].parent)
      if (++steps > nodes.size()) read.Fail("node " + std::to_string(i), "the hierarchy has a cycle");
  }
}

}  // namespace

// The order matters: meshes are read first because the node check needs their number, parents must
// be set before roots and cycles are looked at, and materials are taken last, once every primitive
// has asked for its own.
std::unique_ptr<Model> GltfLoader::Load(const std::string& file) {
  const tinygltf::Model gltf = ParseFile(file);
  const Reader read(file, gltf);
  MaterialTable materials(gltf);
  std::vector<std::shared_ptr<const MeshData>> meshes;
  for (size_t i = 0; i < gltf.meshes.size(); ++i) meshes.push_back(ReadMesh(read, gltf.meshes[i], i, materials));
  std::vector<ModelNode> nodes = ReadNodes(read, gltf, meshes.size());
  std::vector<int> roots = SceneRoots(read, gltf, nodes);
  RefuseCycles(read, nodes);
  // Reached only when all checks have passed, so no half-built model leaves this function. Take
  // moves the owners and not the materials, so the pointers in the mesh slots still hold.
  return std::make_unique<Model>(file, std::move(nodes), std::move(roots), std::move(meshes), materials.Take());
}

}  // namespace platform
