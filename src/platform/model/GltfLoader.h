#pragma once
#include <memory>
#include <string>

#include "platform/model/Model.h"

namespace platform {

// Reads a glTF 2.0 model (.gltf with embedded or side .bin buffers, or .glb): triangle meshes,
// base colours, vertex colours and the node hierarchy. The file's right-handed axes (+x to the
// model's left) become the game's (+x right) by mirroring x. Colours are turned from the
// file's linear values into the display values our materials hold. Textures are ignored: the
// look is flat colours. Throws ModelError naming the file.
class GltfLoader {
 public:
  [[nodiscard]] static std::unique_ptr<Model> Load(const std::string& file);
};

}  // namespace platform
