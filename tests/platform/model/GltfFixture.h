#pragma once
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::testing {

// Writes small glTF files the way a modelling tool would: one buffer, an accessor per
// attribute, meshes, materials and nodes. Tests then spoil single parts to check the errors.
class GltfBuilder {
 public:
  GltfBuilder() {
    doc["asset"] = {{"version", "2.0"}};
    for (const char* key : {"buffers", "bufferViews", "accessors", "meshes", "materials", "nodes"})
      doc[key] = nlohmann::json::array();
  }

  int Floats(const std::vector<float>& values, const char* type) {
    return Accessor(values.data(), values.size() * 4, 5126, values.size() / Components(type), type);
  }
  int Indices(const std::vector<uint16_t>& values) {
    return Accessor(values.data(), values.size() * 2, 5123, values.size(), "SCALAR");
  }
  int Material(const std::string& name, std::vector<double> baseColor, const std::string& alphaMode = "OPAQUE") {
    doc["materials"].push_back({{"name", name}, {"alphaMode", alphaMode},
                                {"pbrMetallicRoughness", {{"baseColorFactor", baseColor}}}});
    return static_cast<int>(doc["materials"].size()) - 1;
  }
  // One primitive: {"attributes": {...}, "indices": i, "material": m}.
  int Mesh(const std::string& name, nlohmann::json primitives) {
    doc["meshes"].push_back({{"name", name}, {"primitives", std::move(primitives)}});
    return static_cast<int>(doc["meshes"].size()) - 1;
  }
  int Node(nlohmann::json node) {
    doc["nodes"].push_back(std::move(node));
    return static_cast<int>(doc["nodes"].size()) - 1;
  }
  void Scene(std::vector<int> roots) {
    doc["scenes"] = {{{"nodes", roots}}};
    doc["scene"] = 0;
  }

  // The buffer inside the file as base64, or beside it as `<stem>.bin`.
  void Write(const std::string& path, bool embedded = true) {
    nlohmann::json out = doc;
    if (embedded) {
      out["buffers"] = {{{"byteLength", bin.size()}, {"uri", "data:application/octet-stream;base64," + Base64(bin)}}};
    } else {
      const std::string stem = path.substr(path.find_last_of('/') + 1, path.rfind('.') - path.find_last_of('/') - 1);
      std::ofstream(path.substr(0, path.find_last_of('/') + 1) + stem + ".bin", std::ios::binary)
          .write(reinterpret_cast<const char*>(bin.data()), static_cast<std::streamsize>(bin.size()));
      out["buffers"] = {{{"byteLength", bin.size()}, {"uri", stem + ".bin"}}};
    }
    std::ofstream(path) << out.dump(1);
  }

  nlohmann::json doc;
  std::vector<uint8_t> bin;

 private:
  static size_t Components(const std::string& type) {
    return type == "VEC4" ? 4 : type == "VEC3" ? 3 : type == "VEC2" ? 2 : 1;
  }

  int Accessor(const void* data, size_t bytes, int componentType, size_t count, const char* type) {
    while (bin.size() % 4) bin.push_back(0);
    const size_t offset = bin.size();
    bin.resize(offset + bytes);
    std::memcpy(bin.data() + offset, data, bytes);
    doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}});
    doc["accessors"].push_back({{"bufferView", doc["bufferViews"].size() - 1}, {"componentType", componentType},
                                {"count", count}, {"type", type}});
    return static_cast<int>(doc["accessors"].size()) - 1;
  }

  static std::string Base64(const std::vector<uint8_t>& in) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
      uint32_t n = static_cast<uint32_t>(in[i]) << 16;
      if (i + 1 < in.size()) n |= static_cast<uint32_t>(in[i + 1]) << 8;
      if (i + 2 < in.size()) n |= in[i + 2];
      out += table[(n >> 18) & 63];
      out += table[(n >> 12) & 63];
      out += i + 1 < in.size() ? table[(n >> 6) & 63] : '=';
      out += i + 2 < in.size() ? table[n & 63] : '=';
    }
    return out;
  }
};

// A toy tank: a "Hull" node with a two-part mesh (a painted red-and-yellow body in one material
// and a blue see-through canopy in another) and a "Turret" child lifted and turned, whose mesh
// has no normals (the loader makes flat ones). Both meshes are single triangles.
inline GltfBuilder ToyTank() {
  GltfBuilder b;
  const int body = b.Material("Body", {1, 1, 1, 1});
  const int canopy = b.Material("Canopy", {0, 0, 0.5, 0.5}, "BLEND");
  const int turretPaint = b.Material("Paint", {0.5, 0.5, 0.5, 0.25});  // opaque: alpha is ignored
  // A triangle in the z = 0 plane, counter-clockwise seen from +z in the file's axes.
  const int pos = b.Floats({1, 0, 0, 0, 1, 0, 0, 0, 0}, "VEC3");
  const int nrm = b.Floats({0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3");
  const int col = b.Floats({1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1}, "VEC4");
  const int idx = b.Indices({0, 1, 2});
  const int hull = b.Mesh("HullMesh", {{{"attributes", {{"POSITION", pos}, {"NORMAL", nrm}, {"COLOR_0", col}}},
                                        {"indices", idx}, {"material", body}},
                                       {{"attributes", {{"POSITION", pos}, {"NORMAL", nrm}}}, {"indices", idx},
                                        {"material", canopy}}});
  const int turret = b.Mesh("TurretMesh", {{{"attributes", {{"POSITION", pos}}}, {"material", turretPaint}}});
  // Turret: 2 up and 1 along the file's +x (the tank's left), turned 90 degrees about y.
  const int top = b.Node({{"name", "Turret"}, {"mesh", turret}, {"translation", {1, 2, 0}},
                          {"rotation", {0, 0.70710678, 0, 0.70710678}}});
  const int root = b.Node({{"name", "Hull"}, {"mesh", hull}, {"children", {top}}});
  b.Scene({root});
  return b;
}

}  // namespace platform::testing
