#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/model/Model.h"

namespace platform {

// Models by file, each read once for the whole run and shared by every object that shows it.
class ModelLibrary {
 public:
  // A model named as designer data names it: "models/Jeep" is assets/models/Jeep.gltf (or
  // .glb). Throws ModelError naming the file.
  static std::shared_ptr<const Model> Load(const std::string& assetsDir, const std::string& path);
  // A model by its file path. Throws ModelError naming the file.
  static std::shared_ptr<const Model> LoadFile(const std::string& file);
  // The asset path a model was loaded under ("models/Jeep"), or "" for one loaded by file.
  static std::string AssetPathOf(const Model& model);
  // The loaded model a mesh was made from (MergedMesh or SubtreeMesh), or null.
  static std::shared_ptr<const Model> ModelOf(const MeshData& mesh);
  // Every model loaded so far, in file order.
  static std::vector<std::shared_ptr<const Model>> Loaded();
};

}  // namespace platform
