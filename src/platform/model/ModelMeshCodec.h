#pragma once
#include <memory>

#include "platform/data/FieldCodec.h"
#include "platform/render/MeshData.h"

namespace platform {

class Model;
struct ModelPart;

// A model field names a model under assets/ without extension: "models/Jeep".
template <>
struct FieldCodec<std::shared_ptr<const Model>> {
  static void Read(const nlohmann::json& j, std::shared_ptr<const Model>& out, LoadContext& ctx);
  static nlohmann::json Write(const std::shared_ptr<const Model>& m);
};

// A model part field: "models/Jeep" (the whole model) or {"path": "models/Jeep", "node":
// "Turret"} (that node with the ones below it); null for none.
template <>
struct FieldCodec<ModelPart> {
  static void Read(const nlohmann::json& j, ModelPart& out, LoadContext& ctx);
  static nlohmann::json Write(const ModelPart& part);
};

// A model mesh field, written as a model part: "models/Jeep" (the whole model as one mesh) or {"path": "models/Jeep",
// "node": "Turret"} (that node with the ones below it); null for none.
template <>
struct FieldCodec<std::shared_ptr<const MeshData>> {
  static void Read(const nlohmann::json& j, std::shared_ptr<const MeshData>& out, LoadContext& ctx);
  static nlohmann::json Write(const std::shared_ptr<const MeshData>& m);
};

}  // namespace platform
